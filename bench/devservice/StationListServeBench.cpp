// The development service's station list as a test or a demo meets it: the program started on a
// fresh data folder with 2,000, 20,000, 200,000 and 480,000 stations in its list, until the whole
// reply to the first request has been read. One request, made as the app makes it (offering gzip,
// deflate and br). The floor: a bare server of the same HTTP library, started on a thread of this
// process with the same bytes in memory, sending them uncompressed to the same request. Arms are
// interleaved over repetitions of two iterations each and their medians compared. Aim: the
// 200,000-station list within 1 s of the start.

#include <RatioReporter.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

const std::string listPath = "/tolvavaldor/restful/service/ssChunk";

// The body of one request as the app makes it; empty when it failed.
std::string fetch(int port) {
    httplib::Client client("127.0.0.1", port);
    client.set_decompress(true);
    client.set_read_timeout(60, 0);
    const auto result = client.Get(listPath, {{"Accept-Encoding", "gzip, deflate, br"}});
    return result && result->status == 200 ? result->body : std::string();
}

// The service program, started on a data folder that does not exist yet; stopped when it goes.
class ServiceProcess {
public:
    explicit ServiceProcess(int stations) {
        _process.start(QStringLiteral(PRICE_SERVICE_PROGRAM),
                       {QStringLiteral("serve"), QStringLiteral("--data"),
                        _folder.filePath(QStringLiteral("service")), QStringLiteral("--port"),
                        QStringLiteral("0"), QStringLiteral("--stations"),
                        QString::number(stations)});
    }
    ~ServiceProcess() {
        _process.terminate();
        if (!_process.waitForFinished(10000)) {
            _process.kill();
            _process.waitForFinished();
        }
    }
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    // The port from the line the service prints once it listens; none when it did not start.
    std::optional<int> port() {
        static const QRegularExpression ready(
            QStringLiteral("^listening on http://127\\.0\\.0\\.1:(\\d+)/"));
        QDeadlineTimer started(60000);
        while (!started.hasExpired() && _process.state() != QProcess::NotRunning) {
            _process.waitForReadyRead(100);
            while (_process.canReadLine()) {
                const QRegularExpressionMatch match =
                    ready.match(QString::fromUtf8(_process.readLine()));
                if (match.hasMatch()) {
                    return match.captured(1).toInt();
                }
            }
        }
        return std::nullopt;
    }

private:
    QTemporaryDir _folder;
    QProcess _process;
};

// The service's reply to the first request, from a fresh start; empty when it failed.
std::string firstReply(int stations) {
    ServiceProcess service(stations);
    const std::optional<int> port = service.port();
    return port ? fetch(*port) : std::string();
}

const std::string& keptReply(int stations) {
    static std::map<int, std::string> replies;
    std::string& reply = replies[stations];
    if (reply.empty()) {
        reply = firstReply(stations);
    }
    return reply;
}

// A bare server sending `body`, running on a thread of its own.
struct BareServer {
    explicit BareServer(const std::string& replyBody) : body(replyBody) {
        server.Get(listPath, [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(
                body.size(), "application/json",
                [this](size_t offset, size_t length, httplib::DataSink& sink) {
                    sink.write(body.data() + offset, std::min(length, body.size() - offset));
                    return true;
                });
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    ~BareServer() {
        server.stop();
        thread.join();
    }
    BareServer(const BareServer&) = delete;
    BareServer& operator=(const BareServer&) = delete;

    const std::string& body;
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

void BM_ServiceFirstStationList(benchmark::State& state) {
    const int stations = static_cast<int>(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto service = std::make_unique<ServiceProcess>(stations);
        const std::optional<int> port = service->port();
        bytes = port ? fetch(*port).size() : 0;
        // The service's stop is not part of the figure, nor the bare server's of the floor.
        state.PauseTiming();
        service.reset();
        state.ResumeTiming();
        if (bytes == 0) {
            state.SkipWithError("the service gave no station list");
            break;
        }
    }
    state.counters["body_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_BareServerFloor(benchmark::State& state) {
    const std::string& body = keptReply(static_cast<int>(state.range(0)));
    if (body.empty()) {
        state.SkipWithError("the service gave no station list");
        return;
    }
    for (auto _ : state) {
        auto server = std::make_unique<BareServer>(body);
        benchmark::DoNotOptimize(fetch(server->port).size());
        state.PauseTiming();
        server.reset();
        state.ResumeTiming();
    }
}

void sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(2000)
        ->Arg(20000)
        ->Arg(200000)
        ->Arg(480000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2)
        ->Repetitions(5);
}

BENCHMARK(BM_ServiceFirstStationList)->Apply(sizes);
BENCHMARK(BM_BareServerFloor)->Apply(sizes);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    std::vector<RatioPair> pairs;
    for (const std::string size : {"2000", "20000", "200000", "480000"}) {
        pairs.push_back({"BM_ServiceFirstStationList/" + size + "/iterations:2/repeats:5",
                         "BM_BareServerFloor/" + size + "/iterations:2/repeats:5",
                         "<= 1 s at 200000"});
    }
    return runInterleavedBenchmarksWithRatios(argc, argv, pairs);
}
