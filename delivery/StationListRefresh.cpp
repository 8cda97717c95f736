#include "StationListRefresh.h"

#include "FreedMemory.h"

#include <Installed.h>
#include <RESTDataController.h>
#include <ReplyReaderLog.h>

#include <QPointer>
#include <QtDebug>

StationListRefresh& StationListRefresh::shared() {
    StationListRefresh* const installed = Installed<StationListRefresh>::current();
    if (!installed) {
        // Only the program can get this wrong: its owner installs the refresh before any screen.
        qFatal("StationListRefresh: no refresh is installed");
    }
    return *installed;
}

StationListRefresh::StationListRefresh(const QString& documentsDirectory)
    : _worker(documentsDirectory) {
    giveFreedMemoryBack();
}

StationListRefresh::~StationListRefresh() = default;

void StationListRefresh::start() {
    start(RESTDataController::dataControllor());
}

void StationListRefresh::start(RESTDataController& client) {
    _job = client.InitiateStationList();
    connect(_job.get(), &ServiceJob::finished, this, &StationListRefresh::fetched);
}

void StationListRefresh::fetched() {
    StationListJob* const job = _job.release();
    job->deleteLater();
    if (job->status() != ServiceJob::Status::Done) {
        qWarning().noquote() << QStringLiteral(
                                    "station list not refreshed (%1); the stored list is kept")
                                    .arg(job->failure());
        return;
    }
    // Handed over, not shared: the body is freed as soon as it has been read.
    process(job->takeBody(), this, [this](const std::shared_ptr<const StationListReply>& reply) {
        if (logDecoded(*reply)) {
            emit stationListStored();
        }
    });
}

bool StationListRefresh::logDecoded(const StationListReply& reply) {
    logReaderError(reply.readerError);
    if (!reply.usable) {
        // Storing an empty list would empty the stored station list.
        qWarning().noquote() << QStringLiteral("station list reply is not a JSON array of "
                                               "stations%1; the stored list is kept")
                                    .arg(reply.badEntry.isEmpty()
                                             ? QString()
                                             : QStringLiteral(" (%1)").arg(reply.badEntry));
    }
    return reply.usable;
}

void StationListRefresh::process(ReplyBody body, QObject* context, Done done) {
    _worker.post([this, body = std::move(body), context = QPointer<QObject>(context),
                  done = std::move(done)](SQLDataController&) mutable {
        // Read into the stations' texts alone, which take about half the body: records of a
        // large list would take several times it.
        auto decoded =
            std::make_shared<PackedStationListReply>(decodePackedStationList(body.take()));
        // Storing goes to the back of the queue: writes posted while the list was decoded (a
        // sign-in's) need not wait for the whole list to be stored.
        _worker.post([this, decoded = std::move(decoded), context = std::move(context),
                      done = std::move(done)](SQLDataController& store) mutable {
            if (decoded->usable) {
                store.PersistStationList(decoded->stations);
            }
            auto reply = std::make_shared<StationListReply>();
            reply->usable = decoded->usable;
            reply->stationCount = decoded->stations.size();
            reply->readerError = decoded->readerError;
            reply->badEntry = decoded->badEntry;
            decoded.reset();
            // One list a run: the parser's buffers and what the decoding freed go back now.
            releaseStationListParser();
            returnFreedMemory();
            _answers.answer(std::move(context),
                            [done = std::move(done), reply = std::move(reply)]() mutable {
                                done(std::move(reply));
                            });
        });
    });
}

void StationListRefresh::storeWrites(std::function<void(SQLDataController& store)> writes,
                                     QObject* context, std::function<void()> done) {
    _worker.post([this, writes = std::move(writes), context = QPointer<QObject>(context),
                  done = std::move(done)](SQLDataController& store) mutable {
        store.inOneTransaction([&] { writes(store); });
        _answers.answer(std::move(context), std::move(done));
    });
}
