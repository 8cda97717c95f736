#pragma once

#include "PriceStore.h"

#include <functional>

// Made-up stations after the demo ones, so the station list can be as long as the real one
// (about 20,000) and longer for tests of a large refresh: numbers from 900000 on, streets
// "Testvej 1", "Testvej 2" and on, towns with Æ, Ø and Å among them. The same count always gives
// the same stations. Each is handed to `visit` in turn, in one entry that is then reused: a list
// of hundreds of thousands is never made.
void forEachExtraStation(int count, const std::function<void(const StationListEntry&)>& visit);
