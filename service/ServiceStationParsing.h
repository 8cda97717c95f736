#pragma once

#include "ServiceStationStructure.h"

#include <simdjson.h>

#include <memory>
#include <optional>

// A station object of a sign-in or station-data reply, member by member, by the text rule.
// Limits, tags and flags stay at their defaults.
std::shared_ptr<ServiceStationStructure>
ParseServiceStationStructure(simdjson::dom::element station);

// Appends the stations of a "stationer" value: one per station object of an array, in order, or
// the one station object given. Absent, null and other values add nothing.
void appendStations(const std::optional<simdjson::dom::element>& stationer,
                    ServiceStationList& stations);
