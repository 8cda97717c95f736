#pragma once

#include <ReplyJson.h>
#include <StationListReply.h>
#include <StationListRule.h>

#include <QByteArrayView>

// The station list read by the whole-document reader that the other replies use: the measure
// the station list's own reader must agree with, body for body.
namespace WholeDocument {

// Why `element` is no station, or null when it is one; its station in `station` when it is.
inline const char* readEntry(simdjson::dom::element element, StationListStructure& station) {
    simdjson::dom::object object;
    if (element.get_object().get(object) != simdjson::SUCCESS) {
        return StationListRule::notAnObject;
    }
    // The first member of a name counts, as the reader's lookup finds it.
    simdjson::dom::element info;
    if (object.at_key("ssinfo").get(info) != simdjson::SUCCESS) {
        return StationListRule::noInfo;
    }
    if (!info.is_object()) {
        return StationListRule::infoNotAnObject;
    }
    QString texts[4];
    bool seen[4] = {false, false, false, false};
    for (simdjson::dom::key_value_pair member : simdjson::dom::object(info)) {
        for (std::size_t index = 0; index < 4; ++index) {
            if (member.key != StationListRule::fields[index] || seen[index]) {
                continue;
            }
            seen[index] = true;
            switch (member.value.type()) {
            case simdjson::dom::element_type::ARRAY:
            case simdjson::dom::element_type::OBJECT:
            case simdjson::dom::element_type::BOOL:
                // The first that is no text, in the order the members come.
                return StationListRule::wrongType[index];
            default:
                texts[index] = ReplyJson::text(member.value);
            }
        }
    }
    station.setShortID(texts[0]);
    station.setStreetName(texts[1]);
    station.setCityName(texts[2]);
    station.setSegment(texts[3]);
    return nullptr;
}

} // namespace WholeDocument

inline StationListReply wholeDocumentStationList(QByteArrayView body) {
    StationListReply reply;
    const ReplyJson::ReplyDocument document(body);
    reply.readerError = document.readerError();
    const auto& root = document.root();
    simdjson::dom::array entries;
    if (!root || root->get_array().get(entries) != simdjson::SUCCESS) {
        return reply;
    }
    std::size_t index = 0;
    for (simdjson::dom::element element : entries) {
        auto station = std::make_shared<StationListStructure>();
        if (const char* bad = WholeDocument::readEntry(element, *station)) {
            reply.badEntry = StationListRule::describe(index, bad);
            reply.stations.clear();
            return reply;
        }
        reply.stations.push_back(std::move(station));
        ++index;
    }
    reply.usable = true;
    reply.stationCount = reply.stations.size();
    return reply;
}
