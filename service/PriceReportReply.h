#pragma once

#include <QByteArrayView>
#include <QString>

// The service's verdict on a price report ("indberetning").
struct PriceReportReply {
    bool received = false; // the first element's "resultat" is exactly "OK"
    QString readerError;   // the JSON reader's complaint, empty when it read the body
    // Why the body holds no verdict, empty when it does: it is not JSON (a captive portal's
    // page, a body cut short, bytes that are not UTF-8), or its first element has no
    // "resultat" text. Such a reply did not come from the service: the report was not
    // delivered, neither received nor refused.
    QString unreadable;
};

PriceReportReply decodePriceReport(QByteArrayView body);
