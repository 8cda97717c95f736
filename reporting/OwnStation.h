#pragma once

#include "ServiceStationStructure.h"

#include <memory>

// The station reported for, as the reporting screen reads it. A station is attached when it
// names its company; without one the screen shows the no-station state and reports nothing.
bool isStationAttached(const ServiceStationStructure& station);

// The station, or one with empty fields when there is none: its prices and limits read as empty.
const ServiceStationStructure&
ownStationOrEmpty(const std::shared_ptr<ServiceStationStructure>& station);
