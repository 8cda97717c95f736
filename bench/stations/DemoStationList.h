#pragma once

#include <StationListStructure.h>

// `count` stations spread over Danish towns as the real list is: many stations per town, towns
// with Æ, Ø, Å, lower-case and digit initials among them, in no particular order.
StationList demoStationList(int count);
