#include "RatioReporter.h"
#include "StationListReply.h"
#include "StationListReplyBody.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <charconv>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A station-list reply as the service sends it, about 90 bytes per entry, with Danish letters.
const QByteArray& stationListReply(int entries) {
    static std::map<int, QByteArray> replies;
    QByteArray& reply = replies[entries];
    if (reply.isEmpty()) {
        reply = stationListReplyBody(entries);
        // With the room the service client reserves when the reply announces its length.
        reserveForReading(reply, reply.size());
    }
    return reply;
}

void setBytes(benchmark::State& state, const QByteArray& reply) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * reply.size());
    state.counters["bytes_per_entry"] =
        static_cast<double>(reply.size()) / static_cast<double>(state.range(0));
}

// The app's decoding, by every rule of the reply, into the stations' texts that the refresh
// hands to the store (which is not part of decoding).
void BM_DecodeStationList(benchmark::State& state) {
    const QByteArray& reply = stationListReply(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        PackedStationListReply decoded = decodePackedStationList(reply);
        benchmark::DoNotOptimize(decoded.stations.size());
    }
    setBytes(state, reply);
}

// For reference: the same decoding into StationListStructure records, as the service client
// decodes on the main thread where no refresh takes the list.
void BM_DecodeStationListRecords(benchmark::State& state) {
    const QByteArray& reply = stationListReply(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        StationListReply decoded = decodeStationList(reply);
        benchmark::DoNotOptimize(decoded.stations.data());
    }
    setBytes(state, reply);
}

std::string_view floorText(simdjson::dom::element value, char (&digits)[32]) {
    std::string_view text;
    if (value.get_string().get(text) == simdjson::SUCCESS) {
        return text;
    }
    const auto written =
        std::to_chars(digits, digits + sizeof digits, value.get_int64().value_unsafe());
    return std::string_view(digits, static_cast<size_t>(written.ptr - digits));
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
        PackedStationList texts;
        texts.reserveTexts(static_cast<size_t>(reply.size()));
        const simdjson::dom::array entries = root.get_array().value_unsafe();
        for (simdjson::dom::element entry : entries) {
            const simdjson::dom::element info = entry["ssinfo"].value_unsafe();
            char digits[4][32];
            texts.append({floorText(info["kortnr"].value_unsafe(), digits[0]),
                          floorText(info["vejnavn"].value_unsafe(), digits[1]),
                          floorText(info["bynavn"].value_unsafe(), digits[2]),
                          floorText(info["segment"].value_unsafe(), digits[3])});
        }
        benchmark::DoNotOptimize(texts.size());
    }
    setBytes(state, reply);
}

// The floor: one simdjson parse, with one parser kept from reply to reply, and a walk that
// copies the same four texts into the same packed list, with no type checks.
void BM_FloorSimdjsonWalk(benchmark::State& state) {
    simdjson::dom::parser kept;
    floorWalk(state, &kept);
}

// For reference: the floor with a new parser per reply. Its buffers are many times the body, and
// with the allocator's default trimming they are faulted in again every time.
void BM_FloorSimdjsonWalkNewParser(benchmark::State& state) {
    floorWalk(state, nullptr);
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
BENCHMARK(BM_DecodeStationListRecords)->Apply(sizes);
BENCHMARK(BM_FloorSimdjsonWalk)->Apply(sizes);
BENCHMARK(BM_FloorSimdjsonWalkNewParser)->Apply(sizes);
BENCHMARK(BM_DecodeQJsonDocument)->Apply(sizes);

} // namespace

int main(int argc, char** argv) {
    // The allocator keeps its default settings, as in the app.
    std::vector<RatioPair> pairs;
    for (const std::string size : {"2000", "20000", "200000"}) {
        const std::string floor = "BM_FloorSimdjsonWalk/" + size + "/repeats:5";
        pairs.push_back({"BM_DecodeStationList/" + size + "/repeats:5", floor, "<= 1.5"});
        pairs.push_back({"BM_DecodeStationListRecords/" + size + "/repeats:5", floor, "reference"});
        pairs.push_back(
            {"BM_FloorSimdjsonWalkNewParser/" + size + "/repeats:5", floor, "reference"});
        pairs.push_back({"BM_DecodeQJsonDocument/" + size + "/repeats:5",
                         "BM_DecodeStationListRecords/" + size + "/repeats:5", "reference"});
    }
    return runInterleavedBenchmarksWithRatios(argc, argv, pairs);
}
