#pragma once

#include <MainThreadAnswers.h>
#include <StationListJob.h>
#include <StationListReply.h>
#include <StoreWorker.h>

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class RESTDataController;

// The station list refresh, the one owner of it: it fetches the list through its own job, and a
// worker thread with its own store decodes the list and stores it whole while the screens go on
// reading the old one; then it announces that a new list is stored. Nobody asked for it, so a
// failure shows nothing: the stored list stays, and a log line says why. Sign-in's own writes
// take the same worker, in order with the list; the screens shown after the sign-in, which wait
// for them, write through the screens' writer (StoreWriter).
class StationListRefresh : public QObject {
    Q_OBJECT
public:
    // The installed refresh (see Installed): the app delegate's, or a test's.
    static StationListRefresh& shared();

    explicit StationListRefresh(const QString& documentsDirectory);
    ~StationListRefresh() override;
    StationListRefresh(const StationListRefresh&) = delete;
    StationListRefresh& operator=(const StationListRefresh&) = delete;

    // Fetches the station list from the installed client, or from `client`; a refresh under way
    // is abandoned for the new one.
    void start();
    void start(RESTDataController& client);

    // Decodes `body` and stores a usable list on the worker; then `done` on the main thread with
    // the decoded reply, which holds no records of the list (the store has it) but their count,
    // unless `context` is gone by then.
    using Done = std::function<void(std::shared_ptr<const StationListReply>)>;
    void process(ReplyBody body, QObject* context, Done done);

    // Runs `writes` on the worker's store in one transaction, after the jobs posted before;
    // then `done` on the main thread, unless `context` is gone by then.
    void storeWrites(std::function<void(SQLDataController& store)> writes, QObject* context,
                     std::function<void()> done);

signals:
    // A usable list has been through the store: the screens that show the list read it again.
    void stationListStored();

private:
    void fetched();
    // What the log says of a decoded reply; whether it was a list that went to the store.
    static bool logDecoded(const StationListReply& reply);

    std::unique_ptr<StationListJob> _job;
    // The worker's results come back through it.
    MainThreadAnswers _answers;
    // Last, so it is stopped before the members its jobs use are gone.
    StoreWorker _worker;
};
