// The longest block of the main loop after the first picture of a start, against the idle loop
// of the same process (the floor): the app is started whole (startup-stall-probe, the app with a
// probe on its loop) against the development price service, on a new device (a fresh data folder)
// and on a known one (its folder made by an earlier start), a few times each. The worst start is
// the figure, since a person feels the worst one. Aim: no block over 16 ms.
// `bench_startup_stall` (other arguments are ignored).

#include <Aim.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Start {
    double blockMs = 0;
    double floorMs = 0;
};

// The development service's base URL once it listens; empty when it does not.
QString startService(QProcess& service, const QString& dataFolder) {
    service.setProcessChannelMode(QProcess::MergedChannels);
    service.start(QStringLiteral(PRICE_SERVICE_PROGRAM),
                  {QStringLiteral("serve"), QStringLiteral("--data"), dataFolder,
                   QStringLiteral("--port"), QStringLiteral("0")});
    QByteArray output;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000 && service.state() != QProcess::NotRunning) {
        service.waitForReadyRead(100);
        output += service.readAll();
        const qsizetype at = output.indexOf("listening on ");
        const qsizetype end = output.indexOf('\n', at);
        if (at >= 0 && end > at) {
            return QString::fromUtf8(output.mid(at + 13, end - at - 13)).trimmed();
        }
    }
    return QString();
}

std::optional<Start> startOnce(const QString& url, const QString& dataFolder) {
    QProcess app;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    app.setProcessEnvironment(environment);
    app.start(QStringLiteral(PROBE_PROGRAM),
              {QStringLiteral("--service-url"), url, QStringLiteral("--data-dir"), dataFolder});
    Start start;
    if (!app.waitForFinished(60000) || app.exitCode() != 0 ||
        std::sscanf(app.readAllStandardOutput().constData(), "%lf %lf", &start.blockMs,
                    &start.floorMs) != 2) {
        return std::nullopt;
    }
    return start;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    QProcess service;
    const QString url =
        startService(service, QDir(folder.path()).filePath(QStringLiteral("service")));
    if (url.isEmpty()) {
        std::fprintf(stderr, "bench_startup_stall: the development price service did not start\n");
        return 1;
    }
    constexpr int starts = 7;
    std::printf("longest main-loop block after the first picture (worst of %d starts) beside the "
                "idle loop's:\n",
                starts);
    int failures = 0;
    const QString knownDevice = QDir(folder.path()).filePath(QStringLiteral("known-device"));
    for (const bool newDevice : {true, false}) {
        std::vector<double> blocks;
        double worstFloor = 0;
        for (int run = 0; run < starts; ++run) {
            QTemporaryDir fresh(QDir(folder.path()).filePath(QStringLiteral("device-XXXXXX")));
            const std::optional<Start> start =
                startOnce(url, newDevice ? fresh.path() : knownDevice);
            if (!start) {
                ++failures;
                continue;
            }
            blocks.push_back(start->blockMs);
            worstFloor = std::max(worstFloor, start->floorMs);
        }
        std::sort(blocks.begin(), blocks.end());
        const double worst = blocks.empty() ? 0 : blocks.back();
        const double median = blocks.empty() ? 0 : blocks[blocks.size() / 2];
        std::printf("  %-12s %6.2f ms (median %5.2f ms) / idle %5.2f ms   (aim <= 16 ms)%s\n",
                    newDevice ? "new device" : "known device", worst, median, worstFloor,
                    failures > 0 ? "  some starts FAILED" : "");
        printAimLine(std::string("longest block after the first picture, ") +
                         (newDevice ? "new device" : "known device"),
                     worst, worstFloor, "ms", Aim::figureAtMost(16, "ms"));
        std::fflush(stdout);
    }
    service.terminate();
    service.waitForFinished(5000);
    return failures == 0 ? 0 : 1;
}
