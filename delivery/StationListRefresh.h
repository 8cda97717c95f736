#pragma once

#include <SignInScreen.h>
#include <StationListProcessing.h>
#include <StoreWorker.h>

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

// The station list refresh: the sign-in screen starts it, the service client hands it the
// reply's body, and a worker thread with its own store decodes the list and stores it whole
// while the screens go on reading the old one. Sign-in's own writes take the same worker, so
// every write of the store from the screens' side is made in order on one connection.
class StationListRefresh : public StationListProcessing {
public:
    // The installed refresh (see Installed): the app delegate's, or a test's.
    static StationListRefresh& shared();

    explicit StationListRefresh(const QString& documentsDirectory);
    ~StationListRefresh() override;
    StationListRefresh(const StationListRefresh&) = delete;
    StationListRefresh& operator=(const StationListRefresh&) = delete;

    // Asks the shared service client for the station list; `screen` hears of the stored list
    // through RetrieveStations.
    void start(SignInScreen* screen);

    void process(ReplyBody body, QObject* context, Done done) override;

    // Runs `writes` on the worker's store in one transaction, after the jobs posted before;
    // then `done` on the main thread, unless `context` is gone by then.
    void storeWrites(std::function<void(SQLDataController& store)> writes, QObject* context,
                     std::function<void()> done);

    // Called on the main thread after each usable list has been through the store and the
    // screen has heard of it.
    void whenStored(std::function<void()> call) { _whenStored = std::move(call); }

private:
    // Runs `call` on the main thread if `context` still lives then.
    void onMainThread(QPointer<QObject> context, std::function<void()> call);

    // Lives in the main thread: the worker's results come back through it.
    QObject _mainThread;
    std::function<void()> _whenStored;
    // Last, so it is stopped before the members its jobs use are gone.
    StoreWorker _worker;
};
