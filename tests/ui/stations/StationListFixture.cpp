/*
 * Stores stations in the app's database, opens the station list over the root screen, and reads
 * back what its rows and the stored favourites hold. Stations go in through storeStations before
 * openStationList pushes the screen; the readers then look at the table on display. They see the
 * rows in view, not the whole list, so a test scrolls or searches before asking about a station
 * further down.
 */
#include "StationListFixture.h"

#include "SQLDataController.h"
#include "StationListCell.h"
#include "UINavigationController.h"
#include "UITableView.h"
#include "UITableViewCell.h"

std::shared_ptr<StationListStructure> makeEntry(const char* shortID, const char* street,
                                                const char* city, const char* segment) {
    auto entry = std::make_shared<StationListStructure>();
    entry->setShortID(QString::fromUtf8(shortID));
    entry->setStreetName(QString::fromUtf8(street));
    entry->setCityName(QString::fromUtf8(city));
    entry->setSegment(QString::fromUtf8(segment));
    return entry;
}

void StationScreenTest::SetUp() {
    ScreenTest::SetUp();
    showNavigationOverAPlainRoot(true);
}

void StationScreenTest::storeStations(const StationList& stations) {
    // A failed assertion returns from this helper alone; the calling test goes on.
    ASSERT_TRUE(SQLDataController::connection().PersistStationList(stations));
}

StationListViewController* StationScreenTest::openStationList() {
    auto* screen = new StationListViewController;
    screen->setEmployeeID(QStringLiteral("4711"));
    navigation()->pushViewController(screen, true);
    driver->waitForTransitions();
    TouchDriver::settle();
    return screen;
}

UITableView* StationScreenTest::table() const {
    return driver->find<UITableView>(QStringLiteral("tableViewStationList"));
}

QStringList StationScreenTest::visibleNumbers() const {
    QStringList numbers;
    for (const QStringList& row : TouchDriver::rows(table())) {
        numbers.append(row.value(0));
    }
    return numbers;
}

std::optional<NSIndexPath> StationScreenTest::rowOf(const QString& shortID) const {
    UITableView* stations = table();
    for (const NSIndexPath& path : stations->indexPathsForVisibleRows()) {
        const auto* cell = qobject_cast<StationListCell*>(stations->cellForRowAtIndexPath(path));
        if (cell && cell->lblShortID() && cell->lblShortID()->text() == shortID) {
            return path;
        }
    }
    return std::nullopt;
}

bool StationScreenTest::isTicked(const QString& shortID) const {
    const std::optional<NSIndexPath> path = rowOf(shortID);
    // A station out of view counts as not ticked, so false proves a missing checkmark only when
    // rowOf finds the row.
    return path &&
           TouchDriver::accessoryTypeOfRow(table(), *path) == UITableViewCellAccessoryCheckmark;
}

QStringList StationScreenTest::favoriteNumbers() const {
    QStringList numbers;
    // Must be the employee that openStationList sets on the screen.
    for (const auto& favorite : SQLDataController::connection().GetFavorites("4711")) {
        numbers.append(favorite->stationID());
    }
    return numbers;
}
