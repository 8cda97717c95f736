#pragma once

#include <ReplyJson.h>
#include <StationListReply.h>

#include <QByteArrayView>

// The station list read by the whole-document reader that the other replies use: the measure
// the station list's own reader must agree with, body for body.
inline StationListReply wholeDocumentStationList(QByteArrayView body) {
    StationListReply reply;
    const ReplyJson::ReplyDocument document(body);
    reply.readerError = document.readerError();
    const auto& root = document.root();
    simdjson::dom::array entries;
    if (!root || root->get_array().get(entries) != simdjson::SUCCESS) {
        return reply;
    }
    ReplyJson::walkObjects(*root, [&](simdjson::dom::element element) {
        const auto info = ReplyJson::member(element, "ssinfo");
        if (!info || !info->is_object()) {
            return;
        }
        auto station = std::make_shared<StationListStructure>();
        station->setShortID(ReplyJson::memberText(*info, "kortnr"));
        station->setStreetName(ReplyJson::memberText(*info, "vejnavn"));
        station->setCityName(ReplyJson::memberText(*info, "bynavn"));
        station->setSegment(ReplyJson::memberText(*info, "segment"));
        reply.stations.push_back(std::move(station));
    });
    reply.usable = entries.size() == 0 || !reply.stations.empty();
    reply.stationCount = reply.stations.size();
    return reply;
}
