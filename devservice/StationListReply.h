#pragma once

#include "PriceStore.h"

#include <QByteArray>
#include <QList>

// The station list's reply, [{"ssinfo":{"bynavn":…,"kortnr":…,"segment":…,"vejnavn":…}},…]:
// the stored stations and, after them, made-up ones up to `size` entries (see ExtraStations.h).
// It is written entry by entry into one buffer, byte for byte as Qt's compact JSON writer would
// write the same list (keys in its sorted order), without building the list or a document first:
// at 200,000 stations that took most of the service's start.
QByteArray stationListReply(const QList<StationListEntry>& stored, int size = 0);
