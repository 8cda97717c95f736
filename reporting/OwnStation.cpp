#include "OwnStation.h"

bool isStationAttached(const ServiceStationStructure& station) {
    return !station.company().isEmpty();
}

const ServiceStationStructure&
ownStationOrEmpty(const std::shared_ptr<ServiceStationStructure>& station) {
    static const ServiceStationStructure noStation;
    return station ? *station : noStation;
}
