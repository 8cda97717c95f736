#pragma once

#include "StationListStructure.h"

#include <QByteArrayView>
#include <QString>

// The decoded full station list ("ssChunk").
struct StationListReply {
    // False when the body is not JSON, its root is not an array, or none of its entries names a
    // station: such a reply must not reach the station store, which would otherwise replace the
    // stored list by nothing.
    bool usable = false;
    StationList stations; // in reply order
    QString readerError;  // the JSON reader's complaint, empty when it read the body
};

StationListReply decodeStationList(QByteArrayView body);
