// The development service's station-list reply on loopback with 2,000, 20,000 and 200,000
// stations in its store, against the floor: a bare server of the same HTTP library sending the
// same bytes, uncompressed. One iteration is one request, made as the app makes it (offering
// gzip, deflate and br), until the whole body is read. Arms are interleaved over repetitions and
// their medians compared. Aim: the 200,000-station list within 1 s.

#include <Faults.h>
#include <PriceServer.h>
#include <PriceStore.h>
#include <RatioReporter.h>
#include <Seed.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string listPath = std::string(servicePath) + "/ssChunk";

DemoData stations(int count) {
    DemoData data;
    static const char* const cities[] = {"Ærøskøbing", "Øster Assels", "Åbenrå", "Nordby"};
    for (int index = 0; index < count; ++index) {
        OwnStation station;
        station.kortnr = 10000 + index;
        station.id = station.kortnr;
        station.bkonto = QString::number(50000 + index);
        station.firma = QStringLiteral("Tolva");
        station.segment = index % 3 ? QStringLiteral("Tolva") : QStringLiteral("Merro");
        station.adresse = QStringLiteral("Søndergade %1").arg(index % 200 + 1);
        station.postnr = QStringLiteral("6000");
        station.by = QString::fromUtf8(cities[index % 4]);
        station.listPriceBF92 = QStringLiteral("11.39");
        station.listPriceDiesel = QStringLiteral("10.19");
        station.pumpPriceBF92 = QStringLiteral("11.09");
        station.pumpPriceDiesel = QStringLiteral("9.89");
        data.stations.append(station);
    }
    return data;
}

// A development service with `count` stations, running on a thread of its own.
struct Service {
    explicit Service(int count) {
        QString error;
        store = PriceStore::open(folder.filePath(QStringLiteral("store.sqlite3")), true, &error);
        if (!store || !seedStore(*store, stations(count), &error)) {
            return;
        }
        server = std::make_unique<PriceServer>(*store, faults);
        port = server->bind(0).value_or(0);
        thread = std::thread([this] { server->run(); });
        while (!server->isRunning()) {
            std::this_thread::yield();
        }
    }
    ~Service() {
        if (server) {
            server->stop();
            thread.join();
        }
    }
    QTemporaryDir folder;
    std::unique_ptr<PriceStore> store;
    FaultTable faults;
    std::unique_ptr<PriceServer> server;
    int port = 0;
    std::thread thread;
};

// The floor: the same bytes from a bare server.
struct BareServer {
    explicit BareServer(std::string replyBody) : body(std::move(replyBody)) {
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
    std::string body;
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

// The body of one request as the app makes it; empty when it failed.
std::string fetch(int port) {
    httplib::Client client("127.0.0.1", port);
    client.set_decompress(true);
    client.set_read_timeout(60, 0);
    const auto result = client.Get(listPath, {{"Accept-Encoding", "gzip, deflate, br"}});
    return result && result->status == 200 ? result->body : std::string();
}

Service& serviceWith(int count) {
    static std::map<int, std::unique_ptr<Service>> services;
    auto& service = services[count];
    if (!service) {
        service = std::make_unique<Service>(count);
    }
    return *service;
}

BareServer& bareServerWith(int count) {
    static std::map<int, std::unique_ptr<BareServer>> servers;
    auto& server = servers[count];
    if (!server) {
        server = std::make_unique<BareServer>(fetch(serviceWith(count).port));
    }
    return *server;
}

void BM_ServiceStationList(benchmark::State& state) {
    const int port = serviceWith(static_cast<int>(state.range(0))).port;
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = fetch(port).size();
        if (bytes == 0) {
            state.SkipWithError("the service gave no station list");
            break;
        }
    }
    state.counters["body_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_BareServerFloor(benchmark::State& state) {
    const int port = bareServerWith(static_cast<int>(state.range(0))).port;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fetch(port).size());
    }
}

void sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Repetitions(5);
}

BENCHMARK(BM_ServiceStationList)->Apply(sizes);
BENCHMARK(BM_BareServerFloor)->Apply(sizes);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    std::vector<RatioPair> pairs;
    for (const std::string size : {"2000", "20000", "200000"}) {
        pairs.push_back({"BM_ServiceStationList/" + size + "/repeats:5",
                         "BM_BareServerFloor/" + size + "/repeats:5",
                         size == "200000" ? "the reply within 1 s" : "figure"});
    }
    return runInterleavedBenchmarksWithRatios(argc, argv, pairs);
}
