#include "StationRow.h"

std::shared_ptr<StationListStructure> stationOfRow(const StatementUse& row) {
    auto station = std::make_shared<StationListStructure>();
    station->setShortID(row.text(0));
    station->setStreetName(row.text(1));
    station->setCityName(row.text(2));
    station->setSegment(row.text(3));
    return station;
}
