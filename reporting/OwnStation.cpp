#include "OwnStation.h"

bool isStationAttached(const ServiceStationStructure& station) {
    return !station.company().isEmpty();
}
