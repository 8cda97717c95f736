#pragma once

#include "LogCapture.h"
#include "StationListStructure.h"
#include "StationListViewController.h"
#include "TestClock.h"
#include "TouchDriver.h"
#include "UIWindow.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class UINavigationController;
class UITableView;

// A station-list entry as the price service lists it.
std::shared_ptr<StationListStructure> makeEntry(const char* shortID, const char* street,
                                                const char* city, const char* segment = "Tolva");

// A screen pushed over a root screen of a navigation stack in the key window (a LogOutWindow, so
// the idle time-out is the app's own), on a fresh documents directory. The store is the app's
// shared one, so each case runs in its own process (as ctest runs them).
class StationScreenTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores `stations` as the full station list.
    void storeStations(const StationList& stations);
    // The station list screen for employee 4711, pushed as the reporting screen's segue does.
    StationListViewController* openStationList();
    UINavigationController* navigation() const;
    UITableView* table() const;
    // The station numbers of the rows in view, top to bottom.
    QStringList visibleNumbers() const;
    // The row showing that station number, when it is in view.
    std::optional<NSIndexPath> rowOf(const QString& shortID) const;
    bool isTicked(const QString& shortID) const;
    // The station numbers of employee 4711's stored favourites.
    QStringList favoriteNumbers() const;
    QStringList alertTitles() const;
    void grab(const QString& name) const;

    TestClock clock;
    LogCapture log{LogCapture::Trace::on};
    QTemporaryDir documents;
    std::unique_ptr<UIWindow> window;
    std::unique_ptr<TouchDriver> driver;
};
