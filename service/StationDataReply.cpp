#include "StationDataReply.h"

#include "ReplyJson.h"
#include "ServiceStationParsing.h"

StationDataReply decodeStationData(QByteArrayView body) {
    StationDataReply reply;
    const ReplyJson::ReplyDocument document(body);
    reply.readerError = document.readerError();
    const auto& root = document.root();
    if (!root) {
        reply.unreadable = QStringLiteral("the body is not JSON: %1").arg(reply.readerError);
        return reply;
    }
    ReplyJson::walkObjects(root, [&](simdjson::dom::element element) {
        if (reply.unreadable.isEmpty() &&
            !appendStations(ReplyJson::member(element, "stationer"), reply.stations)) {
            reply.unreadable = QStringLiteral("a \"stationer\" holds no station objects");
        }
    });
    if (!reply.unreadable.isEmpty()) {
        reply.stations.clear();
    }
    return reply;
}
