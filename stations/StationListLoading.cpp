// The station list screen's loading and its table: the letter sections, their headers and index,
// and one row per station with its logo, number, address and the favourite's checkmark.

#include "StationListViewController.h"

#include "BrandLogo.h"
#include "StationListCell.h"

#include <Installed.h>
#include <Layouts.h>
#include <SQLDataController.h>
#include <StationListRefresh.h>
#include <StationListSnapshot.h>
#include <StoreWriter.h>
#include <TraceLog.h>
#include <UIBarButtonItem.h>
#include <UIImage.h>
#include <UINavigationController.h>

#include <algorithm>

namespace {

const QString cellIdentifier = QStringLiteral("stationListCell");

// The first cell of a fresh "stationListCell" layout, or null when the layout makes none.
StationListCell* loadStationListCell() {
    for (QObject* object : Layouts::loadNibNamed(cellIdentifier, nullptr)) {
        if (auto* cell = qobject_cast<StationListCell*>(object)) {
            return cell;
        }
    }
    return nullptr;
}

} // namespace

StationListViewController::StationListViewController(const QString& nibName)
    : UIViewController(nibName) {}

StationListViewController::~StationListViewController() = default;

void StationListViewController::viewDidLoad() {
    qCDebug(traceLog, "%s", Q_FUNC_INFO);
    UIViewController::viewDidLoad();
    _indexedStations = {};
    _favorites.clear();
    _sqlController = &SQLDataController::connection();
    _storedStations = std::make_unique<StationListSnapshot>(_sqlController->dbPath());
    readFavorites();
    // A favourite tapped here just before the list was left last time may still be on its way to
    // the store: its checkmark shows once it is there.
    if (StoreWriter::shared().writing()) {
        StoreWriter::shared().whenWritten(this, [this] { favoritesChanged(); });
    }
    setupIndexedTableFromTable(everyStoredStation());
    if (StationListRefresh* refresh = Installed<StationListRefresh>::current()) {
        connect(refresh, &StationListRefresh::stationListStored, this,
                &StationListViewController::stationListStored, Qt::UniqueConnection);
    }
    if (UINavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, false);
    }
}

void StationListViewController::setupIndexedTableFromTable(StationListing listing) {
    qCDebug(traceLog, "%s", Q_FUNC_INFO);
    _indexedStations = std::move(listing);
    _indexTitles = sectionIndexTitles(_indexedStations.sections());
}

StationListing StationListViewController::everyStoredStation() {
    _storedStations->renew();
    return StationListing::everyStation(_storedStations->sections());
}

StationListing StationListViewController::storedStationsFound(const QString& text) {
    _storedStations->renew();
    return StationListing::found(_storedStations->sections(), _storedStations->search(text));
}

void StationListViewController::stationListStored() {
    if (!_storedStations) {
        return;
    }
    // The new list as the screen shows the old one: whole, or the stations found.
    const QString searched = _searchBar ? _searchBar->text() : QString();
    showSections(searched.isEmpty() ? everyStoredStation() : storedStationsFound(searched));
}

void StationListViewController::showSections(StationListing listing) {
    setupIndexedTableFromTable(std::move(listing));
    if (_tableViewStationList) {
        _tableViewStationList->reloadData();
    }
}

void StationListViewController::readFavorites() {
    _favorites = _sqlController ? _sqlController->GetFavorites(_employeeID) : FavoriteList();
}

int StationListViewController::numberOfSectionsInTableView(UITableView*) {
    const auto count = static_cast<unsigned long>(_indexedStations.sections().size());
    qCDebug(traceLog, "%lu %s", count, Q_FUNC_INFO);
    return static_cast<int>(count);
}

int StationListViewController::numberOfRowsInSection(UITableView*, int section) {
    return static_cast<int>(
        _indexedStations.sections().at(static_cast<std::size_t>(section)).count);
}

std::optional<QString> StationListViewController::titleForHeaderInSection(UITableView*,
                                                                          int section) {
    return _indexedStations.sections().at(static_cast<std::size_t>(section)).headerTitle;
}

QStringList StationListViewController::sectionIndexTitlesForTableView(UITableView*) {
    qCDebug(traceLog, "%s", Q_FUNC_INFO);
    return sectionIndexTitles(_indexedStations.sections());
}

int StationListViewController::sectionForSectionIndexTitle(UITableView*, const QString& title,
                                                           int) {
    qCDebug(traceLog, "%s", Q_FUNC_INFO);
    return static_cast<int>(_indexTitles.indexOf(title));
}

std::shared_ptr<const StationListStructure>
StationListViewController::stationAt(const NSIndexPath& indexPath) const {
    return _storedStations->stationAt(_indexedStations.placeOf(
        static_cast<std::size_t>(indexPath.section()), static_cast<std::size_t>(indexPath.row())));
}

bool StationListViewController::isFavorite(const StationListStructure& station) const {
    return std::any_of(_favorites.begin(), _favorites.end(), [&station](const auto& favorite) {
        return favorite->stationID() == station.shortID();
    });
}

UITableViewCell* StationListViewController::cellForRowAtIndexPath(UITableView* table,
                                                                  const NSIndexPath& indexPath) {
    UITableViewCell* reusable = table->dequeueReusableCellWithIdentifier(cellIdentifier);
    // Every row starts from a fresh cell as the layout makes it; the reused one only stands in
    // when the layout makes none.
    StationListCell* cell = loadStationListCell();
    if (!cell) {
        cell = qobject_cast<StationListCell*>(reusable);
    }
    if (!cell) {
        cell = new StationListCell(UITableViewCellStyleDefault, cellIdentifier);
    }
    const std::shared_ptr<const StationListStructure> shown = stationAt(indexPath);
    const StationListStructure& station = *shown;
    if (UIImageView* logo = cell->imgLogo()) {
        logo->setImage(UIImage::imageNamed(brandLogoName(station.segment())));
    }
    if (UILabel* number = cell->lblShortID()) {
        number->setText(station.shortID());
    }
    if (UILabel* address = cell->lblAdress()) {
        address->setNumberOfLines(0);
        address->setText(QStringLiteral("%1\n%2").arg(station.streetName(), station.cityName()));
    }
    if (isFavorite(station)) {
        cell->setAccessoryType(UITableViewCellAccessoryCheckmark);
    }
    return cell;
}
