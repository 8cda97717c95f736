#include "StationListFixture.h"

#include "DocumentsDirectory.h"
#include "LogOutWindow.h"
#include "SQLDataController.h"
#include "ServiceConfiguration.h"
#include "StationListCell.h"
#include "UIAlertView.h"
#include "UINavigationController.h"
#include "UIScreen.h"
#include "UITableView.h"
#include "UITableViewCell.h"
// The app's layouts; the toolkit's registry header has the same name.
#include <AppLayouts.h>

#include <QDir>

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
    ASSERT_TRUE(documents.isValid());
    registerLayouts();
    // Nothing here sends a request; no service needs to listen.
    ServiceConfiguration::setServiceURLOverride(QStringLiteral("http://127.0.0.1:9"));
    setDocumentsDirectory(documents.path());
    window = std::make_unique<LogOutWindow>(UIScreen::mainScreen().bounds());
    auto* root = new UINavigationController(new UIViewController);
    root->setNavigationBarHidden(true, false);
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    driver = std::make_unique<TouchDriver>(window.get());
    TouchDriver::settle();
}

void StationScreenTest::TearDown() {
    while (UIAlertView::closeNewest()) {
    }
    driver.reset();
    window.reset();
    TouchDriver::settle();
}

void StationScreenTest::storeStations(const StationList& stations) {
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

UINavigationController* StationScreenTest::navigation() const {
    return qobject_cast<UINavigationController*>(window->rootViewController());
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
    return path &&
           TouchDriver::accessoryTypeOfRow(table(), *path) == UITableViewCellAccessoryCheckmark;
}

QStringList StationScreenTest::favoriteNumbers() const {
    QStringList numbers;
    for (const auto& favorite : SQLDataController::connection().GetFavorites("4711")) {
        numbers.append(favorite->stationID());
    }
    return numbers;
}

QStringList StationScreenTest::alertTitles() const {
    QStringList titles;
    for (const UIAlertView::Showing& alert : UIAlertView::showingAlerts()) {
        titles.append(alert.title);
    }
    return titles;
}

void StationScreenTest::grab(const QString& name) const {
    driver->grab(QDir(QStringLiteral(STATIONS_PNG_DIR)).filePath(name + QStringLiteral(".png")));
}
