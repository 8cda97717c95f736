#pragma once

#include "StatementUse.h"

#include <StationListStructure.h>

#include <memory>

// The station on the row that `row` stands on, from its first four columns: shortID, streetName,
// cityName and segment, as every query of a stored station selects them.
std::shared_ptr<StationListStructure> stationOfRow(const StatementUse& row);
