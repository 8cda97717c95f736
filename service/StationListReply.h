#pragma once

#include "PackedStationList.h"
#include "StationListStructure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>

// The decoded full station list ("ssChunk").
struct StationListReply {
    // False when the body is not JSON, its root is not an array, or an entry is no station (see
    // StationListRule): such a reply must not reach the station store, which would otherwise
    // replace the stored list by nothing or by junk.
    bool usable = false;
    // In reply order; empty when the list went to the store without records being made of it.
    StationList stations;
    std::size_t stationCount = 0; // the stations the reply names
    QString readerError;          // the JSON reader's complaint, empty when it read the body
    QString badEntry;             // the first entry that is no station, empty when none is
};

StationListReply decodeStationList(QByteArrayView body);

// The same reading into the stations' texts alone, for storing a large list with little memory.
struct PackedStationListReply {
    bool usable = false;
    PackedStationList stations;
    QString readerError;
    QString badEntry;
};

// A body with the room that reserveForReading makes is read where it lies; another one is made
// that room first, which moves it when nothing follows it in memory. The body is let go when
// the reading is done, unless the caller keeps a copy.
PackedStationListReply decodePackedStationList(QByteArray body);

// Lets go of the buffers of the parser that this thread keeps for the lists it reads (which
// spares a thread that reads list after list from taking them afresh each time); the next list
// read on this thread takes new ones.
void releaseStationListParser();

// Reserves room for a body of `size` bytes and the bytes the reader may look at past its end.
void reserveForReading(QByteArray& body, qsizetype size);
