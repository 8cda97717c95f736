#pragma once

#include "ServiceStationStructure.h"

#include <QByteArrayView>
#include <QString>

// The decoded data of one station ("ssData"): the station reported for, then its competitors.
struct StationDataReply {
    ServiceStationList stations;
    QString readerError; // the JSON reader's complaint, empty when it read the body
};

StationDataReply decodeStationData(QByteArrayView body);
