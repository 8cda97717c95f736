#pragma once

#include <QByteArrayView>
#include <QString>

// The service's verdict on a price report ("indberetning").
struct PriceReportReply {
    bool received = false; // the first element's "resultat" is exactly "OK"
    QString readerError;   // the JSON reader's complaint, empty when it read the body
};

PriceReportReply decodePriceReport(QByteArrayView body);
