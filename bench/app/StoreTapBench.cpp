// Taps that touch the store while a refresh stores its list, against the same taps with no
// refresh (the floor). A heartbeat timer of 1 ms runs on the main thread and a tap comes every
// 3 ms, from the moment the body is handed to the refresh until the screen would hear of the
// stored list and of every tap's write, and 20 ms more; the figure is the heartbeat's longest gap.
// Each tap makes the calls on the main thread that the screen's own tap makes: a favourite added
// or removed on the station list (handed to the screens' writer; at its answer the employee's
// favourites read again), a report (its durable commit handed to the writer; at its answer the
// outbox counted, as the sender does before it posts), a sign-in (its first-login read, its
// writes handed to the refresh's worker), the station list opened (a new snapshot, its sections
// and the first screen of rows). Beside the gap, the longest wait from a tap to its answer. One run
// of a benchmark is three refreshes, each on a real SQLite file, and its time is the longest gap of
// all three: a person feels the worst.

#include <Heartbeat.h>
#include <RatioReporter.h>
#include <ReportOutbox.h>
#include <SQLDataController.h>
#include <StationListRefresh.h>
#include <StationListReplyBody.h>
#include <StationListSnapshot.h>
#include <StoreWriter.h>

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
// The favourites a tap removes: each of many employees holds about ten, as on a station's
// handheld, so the screen's read of one employee's favourites after a tap is as long as there.
constexpr int favoritesToRemove = 5000;
constexpr int employeesWithFavorites = 500;
constexpr int refreshesPerRun = 3;
constexpr int tapEveryMilliseconds = 3;
// Rows the station list screen reads when it opens.
constexpr std::size_t rowsOnAScreen = 12;

EmployeeNumber favoriteHolder(int removed) {
    return EmployeeNumber(QString::number(1000 + removed % employeesWithFavorites));
}

struct Fixture {
    QTemporaryDir documents;
    StationListRefresh refresh{documents.path()};
    // The main thread's store, as the screens use it.
    SQLDataController store{documents.path()};
    // The screens' writer, as the app installs it.
    StoreWriter writer{documents.path()};
    // Lives on the main thread: the worker's answers come back to it.
    QObject context;
    std::map<int, QByteArray> bodies;
    int taps = 0;
    // Sign-ins handed to the worker and not yet stored, and the longest wait for one.
    int signInsPending = 0;
    qint64 longestSignInWait = 0;
    // Taps handed to the writer and not yet answered, and the longest wait for an answer.
    int writesPending = 0;
    qint64 longestWriteWait = 0;

    const QByteArray& body(int size) {
        if (bodies.count(size) == 0) {
            bodies[size] = stationListReplyBody(size);
        }
        return bodies[size];
    }

    // Hands `writes` to the writer as the screen does; `answered` is the screen's work once the
    // write is committed.
    void write(std::function<void(SQLDataController&)> writes, std::function<void()> answered) {
        auto handed = std::make_shared<QElapsedTimer>();
        handed->start();
        ++writesPending;
        writer.write(std::move(writes), &context, [this, handed, answered = std::move(answered)] {
            answered();
            --writesPending;
            longestWriteWait = std::max(longestWriteWait, handed->nsecsElapsed());
        });
    }

    void tap(Tap kind) {
        // A favourite removed is one of those added before the refresh; one added is new.
        const int removed = taps % favoritesToRemove;
        const QString station = QString::number(100000 + removed);
        const EmployeeNumber holder = favoriteHolder(removed);
        ++taps;
        switch (kind) {
        case Tap::FavoriteAdded:
            write([added = QString::number(200000 + taps),
                   holder](SQLDataController& writes) { writes.AddFavorite(added, holder); },
                  [this, holder] { store.GetFavorites(holder); });
            break;
        case Tap::FavoriteRemoved:
            write([station, holder](
                      SQLDataController& writes) { writes.DeleteFavorite(station, 0, holder); },
                  [this, holder] { store.GetFavorites(holder); });
            break;
        case Tap::Report:
            write(
                [station](SQLDataController& writes) {
                    writes.outbox().Add(QStringLiteral("ss_kortnr=%1&pris=1234").arg(station),
                                        employee.text(), QDateTime::currentDateTimeUtc());
                },
                [this] { store.outbox().Count(); });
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

// Made by the first benchmark that runs; gone, with its folder, before the application.
std::unique_ptr<Fixture> made;

Fixture& fixture() {
    if (!made) {
        made = std::make_unique<Fixture>();
    }
    return *made;
}

// The longest gap between two beats of a 1 ms timer while `kind` is tapped every few ms, until
// `done` holds and no sign-in or write waits, and 20 ms more.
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
    const double longest = longestGapWhile(
        [&] { return finished = done() && f.signInsPending == 0 && f.writesPending == 0; }, 20);
    return static_cast<qint64>(longest * 1e9);
}

// Favourites to remove are there before each refresh, whatever the tap.
void addFavoritesToRemove() {
    Fixture& f = fixture();
    f.store.inOneTransaction([&f] {
        for (int station = 0; station < favoritesToRemove; ++station) {
            f.store.AddFavorite(QString::number(100000 + station), favoriteHolder(station));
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
        f.longestWriteWait = 0;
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
        if (f.longestWriteWait > 0) {
            state.counters["answered_ms"] = static_cast<double>(f.longestWriteWait) / 1e6;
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
    const int status = runBenchmarksWithRatios(argc, argv, pairs);
    // Its folder holds the stored lists, hundreds of megabytes.
    made.reset();
    return status;
}
