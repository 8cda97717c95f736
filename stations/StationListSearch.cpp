// The station list screen's search: the search button replaces the sections by those of the
// stations found; beginning to edit an empty search text brings the full list back.

#include "StationListViewController.h"

bool StationListViewController::searchBarShouldBeginEditing(UISearchBar*) {
    return true;
}

void StationListViewController::searchBarTextDidBeginEditing(UISearchBar* searchBar) {
    if (searchBar->text().isEmpty() && _storedStations) {
        showSections(everyStoredStation());
    }
}

void StationListViewController::searchBarSearchButtonClicked(UISearchBar* searchBar) {
    if (_storedStations) {
        showSections(storedStationsFound(searchBar->text()));
    }
    searchBar->resignFirstResponder();
}

void StationListViewController::searchBarCancelButtonClicked(UISearchBar* searchBar) {
    searchBar->resignFirstResponder();
}
