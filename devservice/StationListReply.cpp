#include "StationListReply.h"

#include "ExtraStations.h"
#include "JsonText.h"

#include <algorithm>
#include <charconv>

namespace {

// About what an entry takes, so the buffer is seldom grown: a made-up one takes 90 to 100 bytes.
constexpr qsizetype bytesPerEntry = 100;

void appendNumber(QByteArray& json, qint64 number) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    json.append(digits, written.ptr - digits);
}

void appendEntry(QByteArray& json, const StationListEntry& entry) {
    json.append(R"({"ssinfo":{"bynavn":)");
    appendJsonText(json, entry.bynavn);
    json.append(R"(,"kortnr":)");
    appendNumber(json, entry.kortnr);
    json.append(R"(,"segment":)");
    appendJsonText(json, entry.segment);
    json.append(R"(,"vejnavn":)");
    appendJsonText(json, entry.vejnavn);
    json.append("}}");
}

} // namespace

QByteArray stationListReply(const QList<StationListEntry>& stored, int size) {
    const qsizetype extra = std::max<qsizetype>(0, size - stored.size());
    QByteArray json;
    json.reserve((stored.size() + extra) * bytesPerEntry + 2);
    json.append('[');
    bool first = true;
    const auto append = [&json, &first](const StationListEntry& entry) {
        if (!first) {
            json.append(',');
        }
        first = false;
        appendEntry(json, entry);
    };
    for (const StationListEntry& entry : stored) {
        append(entry);
    }
    forEachExtraStation(static_cast<int>(extra), append);
    json.append(']');
    return json;
}
