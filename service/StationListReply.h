#pragma once

#include "PackedStationList.h"
#include "StationListStructure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>

// The decoded full station list ("ssChunk").
struct StationListReply {
    // False when the body is not JSON, its root is not an array, or none of its entries names a
    // station: such a reply must not reach the station store, which would otherwise replace the
    // stored list by nothing.
    bool usable = false;
    // In reply order; empty when the list went to the store without records being made of it.
    StationList stations;
    std::size_t stationCount = 0; // the stations the reply names
    QString readerError;          // the JSON reader's complaint, empty when it read the body
};

StationListReply decodeStationList(QByteArrayView body);

// The same reading into the stations' texts alone, for storing a large list with little memory.
struct PackedStationListReply {
    bool usable = false;
    PackedStationList stations;
    QString readerError;
};

// A body padded by padForReading is read where it lies; another one is copied first. The body
// is let go when the reading is done, unless the caller keeps a copy.
PackedStationListReply decodePackedStationList(QByteArray body);

// Makes room after the body for the bytes the reader may look at past its end, so that it needs
// no padded copy of the body.
void padForReading(QByteArray& body);
