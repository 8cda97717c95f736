#include "StationDataReply.h"

#include "ReplyJson.h"
#include "ServiceStationParsing.h"

StationDataReply decodeStationData(QByteArrayView body) {
    StationDataReply reply;
    const ReplyJson::ReplyDocument document(body);
    reply.readerError = document.readerError();
    const auto& root = document.root();
    ReplyJson::walkObjects(root, [&](simdjson::dom::element element) {
        appendStations(ReplyJson::member(element, "stationer"), reply.stations);
    });
    return reply;
}
