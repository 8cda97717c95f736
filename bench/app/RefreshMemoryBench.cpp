// The memory the station list refresh takes, as the app makes it: the request to a loopback
// service, the body received by the service client, then decoded and stored by the refresh's
// worker. Measured in a process of its own for each size and reply kind (the length announced, or
// chunks without one), as the app refreshes once at its start, from before the request goes (the
// network stack and the worker's store already started, the body not yet anywhere in the process:
// the service is another process). Figures: the resident memory's peak growth as a multiple of the
// body (aim <= 3), and what stays resident once the refresh is done (aim <= 20 MB over the list's
// own need, which is on disk: SQLite keeps at most 2 MB of pages per connection).
// `bench_refresh_memory` (other arguments are ignored).

#include <Aim.h>
#include <Login.h>
#include <LoopbackListService.h>
#include <RESTDataController.h>
#include <SignInJob.h>
#include <StationListRefresh.h>
#include <StationListReply.h>
#include <StationListReplyBody.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace {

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

bool waitFor(const std::function<bool()>& done) {
    QDeadlineTimer deadline(120000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    return done();
}

// One refresh of this process from the service at `url`; prints the peak growth and what stays,
// in bytes.
int refreshChild(const QString& url) {
    QTemporaryDir documents;
    QObject context;
    RESTDataController client(url);
    StationListRefresh refresh(documents.path());
    // The worker's store opened with a stored list, and the network stack started (the loopback
    // service answers a sign-in with 404), before anything is measured.
    std::shared_ptr<const StationListReply> warmed;
    refresh.process(stationListReplyBody(2000), &context,
                    [&](std::shared_ptr<const StationListReply> reply) { warmed = reply; });
    const std::unique_ptr<SignInJob> warming = client.InitiateLogin(Login());
    if (!waitFor([&] { return warmed && !warming->isRunning(); }) || !warmed->usable) {
        std::fprintf(stderr, "bench_refresh_memory: the worker or the network did not start\n");
        return 1;
    }
    const std::optional<double> before = statusBytes("VmRSS");
    if (!before || !resetPeak()) {
        std::fprintf(stderr, "bench_refresh_memory: no resident memory figures here\n");
        return 1;
    }
    bool stored = false;
    QObject::connect(&refresh, &StationListRefresh::stationListStored, [&] { stored = true; });
    refresh.start(client);
    if (!waitFor([&] { return stored; })) {
        std::fprintf(stderr, "bench_refresh_memory: the refresh did not end\n");
        return 1;
    }
    const double peak = statusBytes("VmHWM").value_or(0) - *before;
    const double after = statusBytes("VmRSS").value_or(0) - *before;
    std::printf("%.0f %.0f\n", peak, after);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // The refresh's log lines are not what is measured here.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    if (argc == 3 && std::strcmp(argv[1], "--refresh-child") == 0) {
        return refreshChild(QString::fromLocal8Bit(argv[2]));
    }
    ListService service;
    std::printf("memory of the first refresh of a process, from before its request\n");
    int failures = 0;
    for (const int entries : {200000, 480000}) {
        for (const bool chunked : {false, true}) {
            service.serve(entries, chunked);
            const double bodyBytes = static_cast<double>(stationListReplyBody(entries).size());
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--refresh-child"), service.url()});
            double peak = 0;
            double after = 0;
            if (!child.waitForFinished(300000) || child.exitCode() != 0 ||
                std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf", &peak, &after) !=
                    2) {
                std::fprintf(stderr, "bench_refresh_memory: the refresh of %d stations failed\n",
                             entries);
                ++failures;
                continue;
            }
            std::printf("  %6d stations, %-17s body %5.1f MB: peak growth %6.1f MB = %4.2f x the "
                        "body (aim <= 3); resident after %5.1f MB (aim <= 20 MB)\n",
                        entries, chunked ? "no length, chunks" : "length announced",
                        bodyBytes / 1e6, peak / 1e6, peak / bodyBytes, after / 1e6);
            const std::string what = std::to_string(entries) + " stations, " +
                                     (chunked ? "no length" : "length announced");
            printAimLine(what + ": first refresh's peak growth over the body", peak / 1e6,
                         bodyBytes / 1e6, "MB", Aim::ratioAtMost(3));
            printAimLine(what + ": resident after the first refresh", after / 1e6, std::nullopt,
                         "MB", Aim::figureAtMost(20, "MB"));
            std::fflush(stdout);
        }
    }
    return failures == 0 ? 0 : 1;
}
