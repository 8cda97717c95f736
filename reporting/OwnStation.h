#pragma once

#include "ServiceStationStructure.h"

// The station reported for, as the reporting screen reads it. A station is attached when it
// names its company; without one the screen shows the no-station state and reports nothing.
bool isStationAttached(const ServiceStationStructure& station);
