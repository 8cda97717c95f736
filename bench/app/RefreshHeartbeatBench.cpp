// The main loop during the station list refresh, against the same loop idle (the floor): a
// heartbeat timer of 1 ms runs on the main thread, and the figure is its longest gap. One
// repetition is one whole refresh as the app makes it: the request to a loopback service that
// answers with the list, the body read on the main thread, then decoded and stored by the
// refresh's worker on a real SQLite file, until the sign-in screen hears of it and 20 ms more
// (for whatever is freed afterwards). The idle arm runs the heartbeat as long, with nothing else.
// Arms are interleaved repetitions; their medians are compared.

#include <RESTDataController.h>
#include <RatioReporter.h>
#include <SQLDataController.h>
#include <StationListRefresh.h>
#include <StationListReplyBody.h>
#include <StationListSnapshot.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <map>
#include <memory>
#include <thread>

namespace {

constexpr const char* servicePath = "/tolvavaldor/restful/service/ssChunk";

// A loopback service that answers the station-list request with the list of the current size,
// uncompressed, so that the figure is the app's and not the service's.
class ListService {
public:
    ListService() {
        _server.Get(servicePath, [this](const httplib::Request&, httplib::Response& response) {
            const std::string& body = _bodies[_size];
            response.set_content_provider(
                body.size(), "application/json",
                [&body](size_t offset, size_t length, httplib::DataSink& sink) {
                    sink.write(body.data() + offset, std::min(length, body.size() - offset));
                    return true;
                });
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }
    ~ListService() {
        _server.stop();
        _thread.join();
    }
    void serve(int size) {
        if (_bodies.count(size) == 0) {
            _bodies[size] = stationListReplyBody(size).toStdString();
        }
        _size = size;
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(_port); }

private:
    httplib::Server _server;
    std::map<int, std::string> _bodies;
    int _size = 0;
    int _port = 0;
    std::thread _thread;
};

// The longest gap between two beats of a 1 ms timer while the loop runs until `done` holds,
// then `tail` milliseconds more.
double longestGapWhile(const std::function<bool()>& done, int tailMilliseconds) {
    QEventLoop loop;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    qint64 doneAt = -1;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    beat.setInterval(1);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
        if (doneAt < 0 && done()) {
            doneAt = now;
        }
        if (doneAt >= 0 && now - doneAt >= tailMilliseconds * 1000000LL) {
            loop.quit();
        }
    });
    clock.start();
    beat.start();
    loop.exec();
    return static_cast<double>(longest) / 1e9;
}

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
    std::vector<RatioPair> pairs;
    for (const char* size : {"2000", "20000", "200000"}) {
        pairs.push_back(
            {std::string("BM_RefreshHeartbeat/") + size + "/iterations:1/repeats:5/manual_time",
             std::string("BM_IdleHeartbeat/") + size + "/iterations:1/repeats:5/manual_time",
             "longest gap <= 16 ms"});
    }
    return runInterleavedBenchmarksWithRatios(argc, argv, pairs);
}
