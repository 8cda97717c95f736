#pragma once

#include "StationIndex.h"

#include <Favorite.h>
#include <UIBarButtonItem.h>
#include <UISearchBar.h>
#include <UISearchBarDelegate.h>
#include <UITableView.h>
#include <UITableViewDataSource.h>
#include <UIViewController.h>

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class NSNotification;
class SQLDataController;
class StationListSnapshot;

// The station list screen: every station of the local list in letter sections with the letter
// index beside them, the employee's favourites ticked. A tap on a row makes the station a
// favourite, the delete action takes it off again; the search bar narrows the list. The screen
// holds the letter sections and reads the stations from the store as their rows come into view,
// from the list as stored when the sections were made. One class; its operations live in files
// by concern (loading and table, search, favourites, navigation).
class StationListViewController : public UIViewController,
                                  public UITableViewDataSource,
                                  public UITableViewDelegate,
                                  public UISearchBarDelegate {
    Q_OBJECT
public:
    explicit StationListViewController(const QString& nibName = {});
    ~StationListViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidUnload() override;
    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) override;
    void setEditing(bool editing, bool animated) override;

    // Shows the sections of `listing` and renews the index titles; the caller reloads the table.
    void setupIndexedTableFromTable(StationListing listing);

    // The table's sections, index, rows and editing.
    int numberOfSectionsInTableView(UITableView* table) override;
    int numberOfRowsInSection(UITableView* table, int section) override;
    std::optional<QString> titleForHeaderInSection(UITableView* table, int section) override;
    QStringList sectionIndexTitlesForTableView(UITableView* table) override;
    int sectionForSectionIndexTitle(UITableView* table, const QString& title, int index) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* table,
                                           const NSIndexPath& indexPath) override;
    UITableViewCellEditingStyle
    editingStyleForRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath) override;
    void commitEditingStyle(UITableView* table, UITableViewCellEditingStyle editingStyle,
                            const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath) override;

    // The search bar.
    bool searchBarShouldBeginEditing(UISearchBar* searchBar) override;
    void searchBarTextDidBeginEditing(UISearchBar* searchBar) override;
    void searchBarSearchButtonClicked(UISearchBar* searchBar) override;
    void searchBarCancelButtonClicked(UISearchBar* searchBar) override;

    // The actions the layout binds to its controls.
    void toggleEditing(QObject* sender);
    void signOut(QObject* sender);
    void signOutWithAlert(const NSNotification& notification);

    // Set by the reporting screen before the view loads.
    const QString& employeeID() const { return _employeeID; }
    void setEmployeeID(const QString& employeeID) { _employeeID = employeeID; }

    const std::vector<StationSection>& indexedStations() const {
        return _indexedStations.sections();
    }
    const QStringList& indexTitles() const { return _indexTitles; }
    const FavoriteList& favorites() const { return _favorites; }

    // The outlets the layout fills.
    UITableView* tableViewStationList() const { return _tableViewStationList; }
    void setTableViewStationList(UITableView* table) { _tableViewStationList = table; }
    UISearchBar* searchBar() const { return _searchBar; }
    void setSearchBar(UISearchBar* searchBar) { _searchBar = searchBar; }
    UIBarButtonItem* btnEdit() const { return _btnEdit; }
    void setBtnEdit(UIBarButtonItem* item) { _btnEdit = item; }

private:
    std::shared_ptr<const StationListStructure> stationAt(const NSIndexPath& indexPath) const;
    bool isFavorite(const StationListStructure& station) const;
    // The whole list, or the stations found, as stored now.
    StationListing everyStoredStation();
    StationListing storedStationsFound(const QString& text);
    void showSections(StationListing listing);
    // The refresh has stored a new list: it replaces the one shown.
    void stationListStored();
    void readFavorites();
    // A favourite was added or removed and the change committed.
    void favoritesChanged();

    SQLDataController* _sqlController = nullptr;
    FavoriteList _favorites;
    QString _employeeID;
    StationListing _indexedStations;
    QStringList _indexTitles;
    std::unique_ptr<StationListSnapshot> _storedStations;

    // The widgets belong to the view; these go null when the view is dropped.
    QPointer<UITableView> _tableViewStationList;
    QPointer<UISearchBar> _searchBar;
    QPointer<UIBarButtonItem> _btnEdit;
};
