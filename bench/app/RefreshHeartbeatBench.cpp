// The main loop during the station list refresh, against the same loop idle (the floor): a
// heartbeat timer of 1 ms runs on the main thread, and the figure is its longest gap. One
// repetition is one whole refresh as the app makes it: the request to a loopback service that
// answers with the list, the body read on the main thread, then decoded and stored by the
// refresh's worker on a real SQLite file, until the sign-in screen hears of it and 20 ms more
// (for whatever is freed afterwards). The idle arm runs the heartbeat as long, with nothing else.
// Arms are interleaved repetitions; their medians are compared.
//
// A process refreshes once, at its start, so the first refresh of a process is measured too: the
// benchmark starts itself afresh for each size and reply kind (the length announced, or sent in
// chunks without one), that process makes one refresh against this one's service and then runs
// the idle loop as long, and the worst gap of a few such processes is printed beside the worst
// idle one (`--first-refresh-only` prints these alone).

#include <Aim.h>
#include <Heartbeat.h>
#include <LoopbackListService.h>
#include <RESTDataController.h>
#include <RatioReporter.h>
#include <SQLDataController.h>
#include <StationListRefresh.h>
#include <StationListSnapshot.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct Fixture {
    ListService service;
    QTemporaryDir documents;
    RESTDataController client{service.url()};
    StationListRefresh refresh{documents.path()};
    // The screens' side of the store, where the refreshed list is looked for.
    SQLDataController store{documents.path()};
    double lastRefreshSeconds = 0.2;
};

Fixture& fixture() {
    static Fixture* const made = new Fixture;
    return *made;
}

void BM_RefreshHeartbeat(benchmark::State& state) {
    Fixture& f = fixture();
    f.service.serve(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bool heard = false;
        const QMetaObject::Connection announced = QObject::connect(
            &f.refresh, &StationListRefresh::stationListStored, [&] { heard = true; });
        QElapsedTimer whole;
        whole.start();
        f.refresh.start(f.client);
        state.SetIterationTime(longestGapWhile([&] { return heard; }, 20));
        QObject::disconnect(announced);
        f.lastRefreshSeconds = static_cast<double>(whole.nsecsElapsed()) / 1e9;
        // Counted through the screen's reader: reading every record here would leave the main
        // thread's heap full of freed records, and the next repetition's body would pay for
        // them.
        StationListSnapshot stored(f.store.dbPath());
        stored.renew();
        if (stored.count() != static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("the refresh did not bring the whole list");
        }
        state.counters["refresh_ms"] = f.lastRefreshSeconds * 1000;
    }
}

void BM_IdleHeartbeat(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        QElapsedTimer whole;
        whole.start();
        const auto length = static_cast<qint64>(f.lastRefreshSeconds * 1e9);
        state.SetIterationTime(longestGapWhile([&] { return whole.nsecsElapsed() >= length; }, 20));
    }
}

// The first refresh of this process, from the service at `url`, then the idle loop as long;
// prints both longest gaps and the refresh's length in ms on one line. False when the list did not
// arrive whole.
bool firstRefresh(const QString& url, std::size_t size) {
    QTemporaryDir documents;
    RESTDataController client(url);
    StationListRefresh refresh(documents.path());
    bool heard = false;
    QObject::connect(&refresh, &StationListRefresh::stationListStored, [&] { heard = true; });
    QElapsedTimer whole;
    whole.start();
    refresh.start(client);
    const double gap = longestGapWhile([&] { return heard; }, 20);
    const qint64 length = whole.nsecsElapsed();
    StationListSnapshot stored(SQLDataController(documents.path()).dbPath());
    stored.renew();
    QElapsedTimer idle;
    idle.start();
    const double idleGap = longestGapWhile([&] { return idle.nsecsElapsed() >= length; }, 20);
    std::printf("%.3f %.3f %.1f\n", gap * 1000, idleGap * 1000, static_cast<double>(length) / 1e6);
    return stored.count() == size;
}

struct FirstRefreshFigure {
    double worstGap = 0;
    double worstIdleGap = 0;
    std::vector<double> gaps;
    double longestRefreshMs = 0;
    bool ok = true;
};

// Starts this program `runs` times, each making the first refresh of its process.
FirstRefreshFigure firstRefreshes(const QString& program, ListService& service, int size,
                                  bool chunked, int runs) {
    service.serve(size, chunked);
    FirstRefreshFigure figure;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(program, {QStringLiteral("--first-refresh-child"), service.url(),
                              QString::number(size)});
        double gap = 0;
        double idleGap = 0;
        double refreshMs = 0;
        if (!child.waitForFinished(300000) || child.exitCode() != 0 ||
            std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf %lf", &gap, &idleGap,
                        &refreshMs) != 3) {
            figure.ok = false;
            continue;
        }
        figure.gaps.push_back(gap);
        figure.worstGap = std::max(figure.worstGap, gap);
        figure.worstIdleGap = std::max(figure.worstIdleGap, idleGap);
        figure.longestRefreshMs = std::max(figure.longestRefreshMs, refreshMs);
    }
    return figure;
}

bool printFirstRefreshes(const QString& program) {
    ListService service;
    constexpr int runs = 5;
    std::printf("first refresh of a process, longest main-loop gap (worst of %d processes) "
                "beside the idle loop's:\n",
                runs);
    bool ok = true;
    for (const int size : {200000, 480000}) {
        for (const bool chunked : {false, true}) {
            const FirstRefreshFigure figure = firstRefreshes(program, service, size, chunked, runs);
            ok = ok && figure.ok;
            std::string each;
            for (const double gap : figure.gaps) {
                each += (each.empty() ? "" : ", ") + std::to_string(gap).substr(0, 5);
            }
            std::printf("  %6d stations, %-17s %7.2f ms / idle %6.2f ms   (aim <= 16 ms)   "
                        "runs: %s; refresh <= %.0f ms%s\n",
                        size, chunked ? "no length, chunks" : "length announced", figure.worstGap,
                        figure.worstIdleGap, each.c_str(), figure.longestRefreshMs,
                        figure.ok ? "" : "  FAILED");
            printAimLine("first refresh of a process, " + std::to_string(size) + " stations, " +
                             (chunked ? "no length" : "length announced") + ": longest gap",
                         figure.worstGap, figure.worstIdleGap, "ms", Aim::figureAtMost(16, "ms"));
            std::fflush(stdout);
        }
    }
    return ok;
}

constexpr int repetitions = 5;

BENCHMARK(BM_RefreshHeartbeat)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(200000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(repetitions);
BENCHMARK(BM_IdleHeartbeat)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(200000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(repetitions);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // The refresh's log lines are not what is measured here.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    if (argc == 4 && std::strcmp(argv[1], "--first-refresh-child") == 0) {
        return firstRefresh(QString::fromLocal8Bit(argv[2]), std::stoul(argv[3])) ? 0 : 1;
    }
    const bool firstOnly = argc == 2 && std::strcmp(argv[1], "--first-refresh-only") == 0;
    const bool firstRefreshesOk = printFirstRefreshes(QCoreApplication::applicationFilePath());
    if (firstOnly) {
        return firstRefreshesOk ? 0 : 1;
    }
    std::vector<RatioPair> pairs;
    for (const char* size : {"2000", "20000", "200000"}) {
        pairs.push_back(
            {std::string("BM_RefreshHeartbeat/") + size + "/iterations:1/repeats:5/manual_time",
             std::string("BM_IdleHeartbeat/") + size + "/iterations:1/repeats:5/manual_time",
             "longest gap <= 16 ms"});
    }
    const int result = runInterleavedBenchmarksWithRatios(argc, argv, pairs);
    return firstRefreshesOk ? result : 1;
}
