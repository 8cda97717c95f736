// The memory the station list refresh takes while it decodes and stores a reply: the growth of
// the resident memory's peak over what the process held with the body already received, as a
// multiple of the body, for lists of 200,000 stations and of a 43 MB body. The body is handed
// over as the service client hands it over. Aim: about three times the body at most.
// `bench_refresh_memory` (other arguments are ignored).

#include <Aim.h>
#include <StationListRefresh.h>
#include <StationListReply.h>
#include <StationListReplyBody.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

// A station-list reply with the room the service client reserves when the reply announces its
// length.
QByteArray stationListBody(int entries) {
    QByteArray body = stationListReplyBody(entries);
    reserveForReading(body, body.size());
    return body;
}

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
std::optional<double> statusBytes(const char* name) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray prefix = QByteArray(name) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix)) {
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() * 1024.0;
        }
    }
    return std::nullopt;
}

// Sets the resident memory's peak back to what is resident now.
bool resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

bool processed(StationListRefresh& refresh, QByteArray body, QObject& context) {
    std::shared_ptr<const StationListReply> reply;
    refresh.process(std::move(body), &context,
                    [&](std::shared_ptr<const StationListReply> done) { reply = done; });
    QDeadlineTimer deadline(120000);
    while (!reply && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    return reply && reply->usable;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTemporaryDir documents;
    QObject context;
    StationListRefresh refresh(documents.path());
    // The worker's store is opened and has stored a list before anything is measured.
    if (!processed(refresh, stationListBody(2000), context)) {
        std::fprintf(stderr, "bench_refresh_memory: the first refresh failed\n");
        return 1;
    }
    std::printf("peak memory growth while a station list is decoded and stored, over the body\n");
    int failures = 0;
    for (const int entries : {200000, 480000}) {
        QByteArray body = stationListBody(entries);
        const double bodyBytes = static_cast<double>(body.size());
        const std::optional<double> before = statusBytes("VmRSS");
        if (!before || !resetPeak()) {
            std::fprintf(stderr, "bench_refresh_memory: no resident memory figures here\n");
            return 1;
        }
        if (!processed(refresh, std::move(body), context)) {
            std::fprintf(stderr, "bench_refresh_memory: the refresh of %d stations failed\n",
                         entries);
            ++failures;
            continue;
        }
        const double growth = statusBytes("VmHWM").value_or(0) - *before;
        printAimLine(std::to_string(entries) + " stations: peak growth over the body", growth / 1e6,
                     bodyBytes / 1e6, "MB", Aim::ratioAtMost(3));
    }
    return failures == 0 ? 0 : 1;
}
