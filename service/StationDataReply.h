#pragma once

#include "ServiceStationStructure.h"

#include <QByteArrayView>
#include <QString>

// The decoded data of one station ("ssData"): the station reported for, then its competitors.
struct StationDataReply {
    ServiceStationList stations;
    QString readerError; // the JSON reader's complaint, empty when it read the body
    // Why the body is no answer of the service, empty when it is one: it is not JSON, or a
    // "stationer" holds no stations. Not a station without data: no answer at all.
    QString unreadable;
};

StationDataReply decodeStationData(QByteArrayView body);
