#include "RatioReporter.h"
#include "StationListReply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A station-list reply as the service sends it, about 90 bytes per entry, with Danish letters.
const QByteArray& stationListReply(int entries) {
    static std::map<int, QByteArray> replies;
    QByteArray& reply = replies[entries];
    if (reply.isEmpty()) {
        static const char* const cities[] = {"Ærøskøbing",  "Øster Assels", "Åbenrå",
                                             "København Ø", "Nordby",       "Hjørring"};
        static const char* const streets[] = {"Søndergade", "Vestergård Allé", "Havnevej", "Kærvej",
                                              "Strandvejen"};
        reply = "[";
        for (int i = 0; i < entries; ++i) {
            reply += (i ? "," : "");
            reply += R"({"ssinfo":{"kortnr":)" + QByteArray::number(10000 + i) + R"(,"vejnavn":")" +
                     streets[i % 5] + " " + QByteArray::number(i % 200 + 1) + R"(","bynavn":")" +
                     cities[i % 6] + R"(","segment":")" + (i % 3 ? "Tolva" : "Merro") + "\"}}";
        }
        reply += "]";
    }
    return reply;
}

void setBytes(benchmark::State& state, const QByteArray& reply) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * reply.size());
    state.counters["bytes_per_entry"] =
        static_cast<double>(reply.size()) / static_cast<double>(state.range(0));
}

// The app's decoding into StationListStructure records, by every rule of the reply.
void BM_DecodeStationList(benchmark::State& state) {
    const QByteArray& reply = stationListReply(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        StationListReply decoded = decodeStationList(reply);
        benchmark::DoNotOptimize(decoded.stations.data());
    }
    setBytes(state, reply);
}

struct FourTexts {
    QString shortID, streetName, cityName, segment;
};

QString floorText(simdjson::dom::element value) {
    std::string_view text;
    if (value.get_string().get(text) == simdjson::SUCCESS) {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    return QString::number(value.get_int64().value_unsafe());
}

void floorWalk(benchmark::State& state, simdjson::dom::parser* kept) {
    const QByteArray& reply = stationListReply(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        simdjson::dom::parser fresh;
        simdjson::dom::parser& parser = kept ? *kept : fresh;
        simdjson::dom::element root;
        if (parser.parse(reply.constData(), reply.size()).get(root) != simdjson::SUCCESS) {
            state.SkipWithError("parse failed");
            break;
        }
        const simdjson::dom::array entries = root.get_array().value_unsafe();
        std::vector<FourTexts> texts;
        texts.reserve(entries.size());
        for (simdjson::dom::element entry : entries) {
            const simdjson::dom::element info = entry["ssinfo"].value_unsafe();
            texts.push_back({floorText(info["kortnr"].value_unsafe()),
                             floorText(info["vejnavn"].value_unsafe()),
                             floorText(info["bynavn"].value_unsafe()),
                             floorText(info["segment"].value_unsafe())});
        }
        benchmark::DoNotOptimize(texts.data());
    }
    setBytes(state, reply);
}

// The floor: one simdjson parse, with one parser kept from reply to reply as the app keeps it,
// and a walk that copies the same four texts into QString, with no type checks or records.
void BM_FloorSimdjsonWalk(benchmark::State& state) {
    simdjson::dom::parser kept;
    floorWalk(state, &kept);
}

// For reference: the floor with a new parser per reply. Its buffers are many times the body, and
// with the allocator's default trimming they are faulted in again every time.
void BM_FloorSimdjsonWalkNewParser(benchmark::State& state) {
    floorWalk(state, nullptr);
}

// The same floor with simdjson's On-Demand reader, to see what the other reader would give.
void BM_FloorSimdjsonOnDemand(benchmark::State& state) {
    const QByteArray& reply = stationListReply(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        simdjson::ondemand::parser parser;
        const simdjson::padded_string padded(reply.constData(), static_cast<size_t>(reply.size()));
        simdjson::ondemand::document document = parser.iterate(padded);
        std::vector<FourTexts> texts;
        texts.reserve(static_cast<size_t>(state.range(0)));
        for (auto entry : document.get_array()) {
            simdjson::ondemand::object info = entry["ssinfo"].get_object();
            FourTexts row;
            row.shortID = QString::number(info["kortnr"].get_int64().value_unsafe());
            const auto copy = [&](const char* name) {
                std::string_view text = info[name].get_string().value_unsafe();
                return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
            };
            row.streetName = copy("vejnavn");
            row.cityName = copy("bynavn");
            row.segment = copy("segment");
            texts.push_back(std::move(row));
        }
        benchmark::DoNotOptimize(texts.data());
    }
    setBytes(state, reply);
}

// For reference: Qt's own JSON reader decoding into the same records.
void BM_DecodeQJsonDocument(benchmark::State& state) {
    const QByteArray& reply = stationListReply(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const QJsonDocument document = QJsonDocument::fromJson(reply);
        StationList stations;
        const QJsonArray entries = document.array();
        stations.reserve(static_cast<size_t>(entries.size()));
        for (const QJsonValue& entry : entries) {
            const QJsonObject info = entry.toObject().value(QLatin1String("ssinfo")).toObject();
            auto station = std::make_shared<StationListStructure>();
            const QJsonValue number = info.value(QLatin1String("kortnr"));
            station->setShortID(number.isString() ? number.toString()
                                                  : QString::number(number.toInteger()));
            station->setStreetName(info.value(QLatin1String("vejnavn")).toString());
            station->setCityName(info.value(QLatin1String("bynavn")).toString());
            station->setSegment(info.value(QLatin1String("segment")).toString());
            stations.push_back(std::move(station));
        }
        benchmark::DoNotOptimize(stations.data());
    }
    setBytes(state, reply);
}

// Every size the app meets, each arm repeated and interleaved with the others; medians compared.
void sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMicrosecond)->Repetitions(5);
}

BENCHMARK(BM_DecodeStationList)->Apply(sizes);
BENCHMARK(BM_FloorSimdjsonWalk)->Apply(sizes);
BENCHMARK(BM_FloorSimdjsonWalkNewParser)->Apply(sizes);
BENCHMARK(BM_FloorSimdjsonOnDemand)->Apply(sizes);
BENCHMARK(BM_DecodeQJsonDocument)->Apply(sizes);

} // namespace

int main(int argc, char** argv) {
    // The allocator keeps its default settings, as in the app.
    std::vector<RatioPair> pairs;
    for (const std::string size : {"2000", "20000", "200000"}) {
        const std::string floor = "BM_FloorSimdjsonWalk/" + size + "/repeats:5";
        pairs.push_back({"BM_DecodeStationList/" + size + "/repeats:5", floor, "<= 1.5"});
        pairs.push_back(
            {"BM_FloorSimdjsonWalkNewParser/" + size + "/repeats:5", floor, "reference"});
        pairs.push_back({"BM_FloorSimdjsonOnDemand/" + size + "/repeats:5", floor, "reference"});
        pairs.push_back({"BM_DecodeQJsonDocument/" + size + "/repeats:5",
                         "BM_DecodeStationList/" + size + "/repeats:5", "reference"});
    }
    return runInterleavedBenchmarksWithRatios(argc, argv, pairs);
}
