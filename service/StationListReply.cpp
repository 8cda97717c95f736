#include "StationListReply.h"

#include "ReplyJson.h"

using ReplyJson::memberText;

StationListReply decodeStationList(QByteArrayView body) {
    StationListReply reply;
    const ReplyJson::ReplyDocument document(body);
    reply.readerError = document.readerError();
    const auto& root = document.root();
    simdjson::dom::array entries;
    if (!root || root->get_array().get(entries) != simdjson::SUCCESS) {
        return reply;
    }
    reply.stations.reserve(entries.size());
    ReplyJson::walkObjects(*root, [&](simdjson::dom::element element) {
        // An entry without its "ssinfo" object names no station at all.
        const auto info = ReplyJson::member(element, "ssinfo");
        if (!info || !info->is_object()) {
            return;
        }
        auto station = std::make_shared<StationListStructure>();
        station->setShortID(memberText(*info, "kortnr"));
        station->setStreetName(memberText(*info, "vejnavn"));
        station->setCityName(memberText(*info, "bynavn"));
        station->setSegment(memberText(*info, "segment"));
        reply.stations.push_back(std::move(station));
    });
    // An empty array empties the stored list, as the service means it to; entries of which none
    // names a station say nothing about the list and must not wipe it.
    reply.usable = entries.size() == 0 || !reply.stations.empty();
    return reply;
}
