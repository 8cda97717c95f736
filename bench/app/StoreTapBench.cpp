// Taps that touch the store while a refresh stores its list, against the same taps with no
// refresh (the floor). A heartbeat timer of 1 ms runs on the main thread and a tap comes every
// 3 ms, from the moment the body is handed to the refresh until the screen would hear of the
// stored list, and 20 ms more; the figure is the heartbeat's longest gap. Each tap makes the calls
// on the main thread that the screen's own tap makes: a favourite added or removed on the station
// list, a report's durable commit to the outbox before it is posted, a sign-in (its first-login
// read, its writes handed to the refresh's worker), the station list opened (a new snapshot, its
// sections and the first screen of rows). One run of a benchmark is three refreshes, each on a
// real SQLite file, and its time is the longest gap of all three: a person feels the worst.

#include <Heartbeat.h>
#include <RatioReporter.h>
#include <ReportOutbox.h>
#include <SQLDataController.h>
#include <StationListRefresh.h>
#include <StationListReplyBody.h>
#include <StationListSnapshot.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

enum class Tap { FavoriteAdded, FavoriteRemoved, Report, SignIn, ListOpened };

const std::map<Tap, const char*> tapNames{{Tap::FavoriteAdded, "FavoriteAdded"},
                                          {Tap::FavoriteRemoved, "FavoriteRemoved"},
                                          {Tap::Report, "Report"},
                                          {Tap::SignIn, "SignIn"},
                                          {Tap::ListOpened, "ListOpened"}};

const EmployeeNumber employee(QStringLiteral("4711"));
constexpr int refreshesPerRun = 3;
constexpr int tapEveryMilliseconds = 3;
// Rows the station list screen reads when it opens.
constexpr std::size_t rowsOnAScreen = 12;

struct Fixture {
    QTemporaryDir documents;
    StationListRefresh refresh{documents.path()};
    // The main thread's store, as the screens use it.
    SQLDataController store{documents.path()};
    // Lives on the main thread: the worker's answers come back to it.
    QObject context;
    std::map<int, QByteArray> bodies;
    int taps = 0;
    // Sign-ins handed to the worker and not yet stored, and the longest wait for one.
    int signInsPending = 0;
    qint64 longestSignInWait = 0;

    const QByteArray& body(int size) {
        if (bodies.count(size) == 0) {
            bodies[size] = stationListReplyBody(size);
        }
        return bodies[size];
    }

    void tap(Tap kind) {
        // A favourite removed is one of those added before the refresh; one added is new.
        const QString station = QString::number(100000 + taps % 5000);
        ++taps;
        switch (kind) {
        case Tap::FavoriteAdded:
            store.AddFavorite(QString::number(200000 + taps), employee);
            break;
        case Tap::FavoriteRemoved:
            store.DeleteFavorite(station, 0, employee);
            break;
        case Tap::Report:
            store.outbox().Add(QStringLiteral("ss_kortnr=%1&pris=1234").arg(station),
                               employee.text(), QDateTime::currentDateTimeUtc());
            break;
        case Tap::SignIn: {
            const bool first = store.isFirstLogin(employee);
            auto handed = std::make_shared<QElapsedTimer>();
            handed->start();
            ++signInsPending;
            refresh.storeWrites(
                [first, station](SQLDataController& worker) {
                    if (first) {
                        worker.setFirstLogin(employee);
                    }
                    worker.AddFavorite(station, employee);
                },
                &context,
                [this, handed] {
                    --signInsPending;
                    longestSignInWait = std::max(longestSignInWait, handed->nsecsElapsed());
                });
            break;
        }
        case Tap::ListOpened: {
            StationListSnapshot snapshot(store.dbPath());
            snapshot.renew();
            for (std::size_t row = 0; row < rowsOnAScreen; ++row) {
                snapshot.stationAt(row);
            }
            break;
        }
        }
    }
};

Fixture& fixture() {
    static Fixture* const made = new Fixture;
    return *made;
}

// The longest gap between two beats of a 1 ms timer while `kind` is tapped every few ms, until
// `done` holds and no sign-in waits, and 20 ms more.
qint64 longestGapWhileTapping(Tap kind, const std::function<bool()>& done) {
    Fixture& f = fixture();
    bool finished = false;
    QTimer taps;
    taps.setTimerType(Qt::PreciseTimer);
    taps.setInterval(tapEveryMilliseconds);
    QObject::connect(&taps, &QTimer::timeout, [&] {
        if (!finished) {
            f.tap(kind);
        }
    });
    taps.start();
    const double longest =
        longestGapWhile([&] { return finished = done() && f.signInsPending == 0; }, 20);
    return static_cast<qint64>(longest * 1e9);
}

// Favourites to remove are there before each refresh, whatever the tap.
void addFavoritesToRemove() {
    Fixture& f = fixture();
    f.store.inOneTransaction([&f] {
        for (int station = 0; station < 5000; ++station) {
            f.store.AddFavorite(QString::number(100000 + station), employee);
        }
    });
}

double lastRefreshSeconds = 1;

void BM_TapWhileStoring(benchmark::State& state) {
    Fixture& f = fixture();
    const auto kind = static_cast<Tap>(state.range(0));
    const int size = static_cast<int>(state.range(1));
    const QByteArray& body = f.body(size);
    for (auto _ : state) {
        qint64 longest = 0;
        qint64 refreshNanoseconds = 0;
        f.longestSignInWait = 0;
        for (int refresh = 0; refresh < refreshesPerRun; ++refresh) {
            addFavoritesToRemove();
            std::shared_ptr<const StationListReply> reply;
            QElapsedTimer whole;
            whole.start();
            f.refresh.process(body, &f.context,
                              [&reply](std::shared_ptr<const StationListReply> stored) {
                                  reply = std::move(stored);
                              });
            longest =
                std::max(longest, longestGapWhileTapping(kind, [&] { return reply != nullptr; }));
            refreshNanoseconds = std::max(refreshNanoseconds, whole.nsecsElapsed());
            if (!reply || reply->stationCount != static_cast<std::size_t>(size)) {
                state.SkipWithError("the refresh did not store the whole list");
            }
        }
        lastRefreshSeconds = static_cast<double>(refreshNanoseconds) / 1e9;
        state.SetIterationTime(static_cast<double>(longest) / 1e9);
        state.counters["refresh_ms"] = static_cast<double>(refreshNanoseconds) / 1e6;
        if (kind == Tap::SignIn) {
            state.counters["signin_stored_ms"] = static_cast<double>(f.longestSignInWait) / 1e6;
        }
    }
}

void BM_TapIdle(benchmark::State& state) {
    const auto kind = static_cast<Tap>(state.range(0));
    for (auto _ : state) {
        qint64 longest = 0;
        for (int refresh = 0; refresh < refreshesPerRun; ++refresh) {
            addFavoritesToRemove();
            QElapsedTimer whole;
            whole.start();
            const auto length = static_cast<qint64>(lastRefreshSeconds * 1e9);
            longest = std::max(longest, longestGapWhileTapping(
                                            kind, [&] { return whole.nsecsElapsed() >= length; }));
        }
        state.SetIterationTime(static_cast<double>(longest) / 1e9);
    }
}

const std::vector<int> sizes{2000, 200000, 480000};

void tapsAndSizes(benchmark::internal::Benchmark* benchmark) {
    for (const int size : sizes) {
        for (const auto& [kind, name] : tapNames) {
            benchmark->Args({static_cast<int>(kind), size});
        }
    }
}

BENCHMARK(BM_TapWhileStoring)
    ->Apply(tapsAndSizes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_TapIdle)
    ->Apply(tapsAndSizes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // The refresh's log lines are not what is measured here.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    std::vector<RatioPair> pairs;
    for (const int size : sizes) {
        for (const auto& [kind, name] : tapNames) {
            const std::string args =
                "/" + std::to_string(static_cast<int>(kind)) + "/" + std::to_string(size);
            pairs.push_back({"BM_TapWhileStoring" + args + "/iterations:1/manual_time",
                             "BM_TapIdle" + args + "/iterations:1/manual_time",
                             "longest gap <= 16 ms", RatioPair::Statistic::Median,
                             std::string(name) + " while " + std::to_string(size) +
                                 " stations are stored: longest gap"});
        }
    }
    return runBenchmarksWithRatios(argc, argv, pairs);
}
