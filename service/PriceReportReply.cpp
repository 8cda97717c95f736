/*
 * Parses a price report's reply, takes the first element of its root array or object and compares
 * that element's "resultat" with "OK".
 */
#include "PriceReportReply.h"

#include "ReplyJson.h"

PriceReportReply decodePriceReport(QByteArrayView body) {
    PriceReportReply reply;
    // Must outlive every element below, since they point into its parser's buffers.
    const ReplyJson::ReplyDocument document(body);
    reply.readerError = document.readerError();
    const auto& root = document.root();
    if (!root) {
        reply.unreadable = QStringLiteral("the body is not JSON: %1").arg(reply.readerError);
        return reply;
    }
    // Only the first element counts, object or not.
    simdjson::dom::array array;
    simdjson::dom::object object;
    std::optional<simdjson::dom::element> first;
    if (root->get_array().get(array) == simdjson::SUCCESS) {
        if (array.begin() != array.end()) {
            first = *array.begin();
        }
    } else if (root->get_object().get(object) == simdjson::SUCCESS) {
        if (object.begin() != object.end()) {
            // The first member's value, not the object itself: {"a":{"resultat":"OK"}} counts as
            // received, while {"resultat":"OK"} yields the bare text "OK" and ends as unreadable.
            first = (*object.begin()).value;
        }
    }
    const std::optional<simdjson::dom::element> result =
        first ? ReplyJson::member(*first, "resultat") : std::nullopt;
    if (!result || !result->is_string()) {
        reply.unreadable = QStringLiteral("the reply's first element has no \"resultat\" text");
        return reply;
    }
    reply.received = ReplyJson::text(*result) == QLatin1String("OK");
    return reply;
}
