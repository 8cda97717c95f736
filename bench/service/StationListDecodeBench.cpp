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

// A text of the floor's walk: a string where it lies, an integer as its digits.
std::string_view floorText(simdjson::ondemand::object& info, std::string_view key,
                           char (&digits)[32]) {
    simdjson::ondemand::value value = info[key].value_unsafe();
    std::string_view text;
    if (value.get_string().get(text) == simdjson::SUCCESS) {
        return text;
    }
    const auto written =
        std::to_chars(digits, digits + sizeof digits, value.get_int64().value_unsafe());
    return std::string_view(digits, static_cast<size_t>(written.ptr - digits));
}

// The floor: the reader the app uses (On-Demand), one parser kept from reply to reply and grown
// to the largest, and a walk that copies the same four texts into the same packed list, in the
// order the service writes them, with no checks of the rest of the body.
void BM_FloorOnDemandWalk(benchmark::State& state) {
    const QByteArray& reply = stationListReply(static_cast<int>(state.range(0)));
    static simdjson::ondemand::parser kept;
    for (auto _ : state) {
        simdjson::ondemand::document document;
        simdjson::ondemand::array entries;
        if (kept.iterate(reply.constData(), static_cast<size_t>(reply.size()),
                         static_cast<size_t>(reply.capacity()))
                    .get(document) != simdjson::SUCCESS ||
            document.get_array().get(entries) != simdjson::SUCCESS) {
            state.SkipWithError("parse failed");
            break;
        }
        PackedStationList texts;
        texts.reserveTexts(static_cast<size_t>(reply.size()));
        for (auto element : entries) {
            simdjson::ondemand::object info = element["ssinfo"].get_object().value_unsafe();
            char digits[4][32];
            const std::string_view number = floorText(info, "kortnr", digits[0]);
            const std::string_view street = floorText(info, "vejnavn", digits[1]);
            const std::string_view city = floorText(info, "bynavn", digits[2]);
            const std::string_view segment = floorText(info, "segment", digits[3]);
            texts.append({number, street, city, segment});
        }
        benchmark::DoNotOptimize(texts.size());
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
    benchmark->Arg(2000)
        ->Arg(20000)
        ->Arg(200000)
        ->Arg(480000)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(5);
}

BENCHMARK(BM_DecodeStationList)->Apply(sizes);
BENCHMARK(BM_DecodeStationListRecords)->Apply(sizes);
BENCHMARK(BM_FloorOnDemandWalk)->Apply(sizes);
BENCHMARK(BM_DecodeQJsonDocument)->Apply(sizes);

} // namespace

int main(int argc, char** argv) {
    // The allocator keeps its default settings, as in the app.
    std::vector<RatioPair> pairs;
    for (const std::string size : {"2000", "20000", "200000", "480000"}) {
        const std::string floor = "BM_FloorOnDemandWalk/" + size + "/repeats:5";
        pairs.push_back({"BM_DecodeStationList/" + size + "/repeats:5", floor, "<= 1.5"});
        pairs.push_back({"BM_DecodeStationListRecords/" + size + "/repeats:5", floor, "reference"});
        pairs.push_back({"BM_DecodeQJsonDocument/" + size + "/repeats:5",
                         "BM_DecodeStationListRecords/" + size + "/repeats:5", "reference"});
    }
    return runInterleavedBenchmarksWithRatios(argc, argv, pairs);
}
