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
// the one station object given; absent and null add nothing. False, adding nothing, when the
// value is of another type or its array holds anything but station objects: such a reply is
// not the service's.
bool appendStations(const std::optional<simdjson::dom::element>& stationer,
                    ServiceStationList& stations);
