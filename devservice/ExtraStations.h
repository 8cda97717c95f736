#pragma once

#include "PriceStore.h"

#include <QList>

// Made-up stations after the demo ones, so the station list can be as long as the real one
// (about 20,000) for tests of a large refresh: numbers from 900000 on, streets numbered, towns
// with Æ, Ø and Å among them. The same count always gives the same stations.
QList<StationListEntry> extraStations(int count);

// `stations` grown with extra stations to `size` entries; a list that long already is kept.
QList<StationListEntry> stationListOfSize(QList<StationListEntry> stations, int size);
