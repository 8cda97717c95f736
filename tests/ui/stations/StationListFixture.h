#pragma once

#include "ScreenTest.h"
#include "StationListStructure.h"
#include "StationListViewController.h"

#include <memory>
#include <optional>

class UITableView;

// A station-list entry as the price service lists it.
std::shared_ptr<StationListStructure> makeEntry(const char* shortID, const char* street,
                                                const char* city, const char* segment = "Tolva");

// A screen pushed over a root screen of a navigation stack in the key window (a LogOutWindow, so
// the idle time-out is the app's own), on a fresh documents directory.
class StationScreenTest : public ScreenTest {
protected:
    void SetUp() override;

    // Stores `stations` as the full station list.
    void storeStations(const StationList& stations);
    // The station list screen for employee 4711, pushed as the reporting screen's segue does.
    StationListViewController* openStationList();
    UITableView* table() const;
    // The station numbers of the rows in view, top to bottom.
    QStringList visibleNumbers() const;
    // The row showing that station number, when it is in view.
    std::optional<NSIndexPath> rowOf(const QString& shortID) const;
    bool isTicked(const QString& shortID) const;
    // The station numbers of employee 4711's stored favourites.
    QStringList favoriteNumbers() const;
};
