#include <StationListReply.h>
#include <WholeDocumentStationList.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool sameStation(const StationListStructure& station, const PackedStationList::Texts& texts) {
    const auto same = [](const QString& text, std::string_view utf8) {
        return text == QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    };
    return same(station.shortID(), texts[0]) && same(station.streetName(), texts[1]) &&
           same(station.cityName(), texts[2]) && same(station.segment(), texts[3]);
}

bool agree(const StationListReply& expected, const StationListReply& records,
           const PackedStationListReply& packed) {
    // The complaint's wording may differ where a body has more than one fault, not whether
    // there is one.
    const bool failed = !expected.readerError.isEmpty();
    if (records.usable != expected.usable || packed.usable != expected.usable ||
        records.readerError.isEmpty() == failed || packed.readerError.isEmpty() == failed ||
        records.badEntry != expected.badEntry || packed.badEntry != expected.badEntry ||
        records.stations.size() != expected.stations.size() ||
        packed.stations.size() != expected.stations.size()) {
        return false;
    }
    for (std::size_t index = 0; index < expected.stations.size(); ++index) {
        const StationListStructure& station = *expected.stations[index];
        const StationListStructure& record = *records.stations[index];
        if (record.shortID() != station.shortID() || record.streetName() != station.streetName() ||
            record.cityName() != station.cityName() || record.segment() != station.segment() ||
            !sameStation(station, packed.stations.station(index))) {
            return false;
        }
    }
    return true;
}

} // namespace

// The station list reply ("ssChunk"), the app's largest outside input. Its reader must read
// every body as the whole-document reader of the other replies does.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!agree(wholeDocumentStationList(body), decodeStationList(body),
               decodePackedStationList(body))) {
        std::abort();
    }
    return 0;
}
