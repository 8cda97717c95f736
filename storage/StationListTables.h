#pragma once

// The names of one set of the station list's tables: the list and its order beside it (see
// StationListOrderTables.h). Readers read the shown set; a refresh fills the spare set, out of
// their sight, and then swaps the two sets' names in one short transaction.
struct StationListTables {
    const char* list;
    const char* order;
    const char* sections;
};

inline constexpr StationListTables shownStationListTables{"StationList", "StationListOrderParts",
                                                          "StationListSections"};
inline constexpr StationListTables spareStationListTables{
    "StationListIncoming", "StationListOrderPartsIncoming", "StationListSectionsIncoming"};
