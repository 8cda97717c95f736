#pragma once

class UISearchBar;

// What a search bar tells, or asks, its delegate.
class UISearchBarDelegate {
public:
    virtual ~UISearchBarDelegate() = default;

    // Answering false keeps the bar from being edited.
    virtual bool searchBarShouldBeginEditing(UISearchBar*) { return true; }
    virtual void searchBarTextDidBeginEditing(UISearchBar*) {}
    // The Search key of the keyboard (Return). The bar stays edited unless the delegate resigns it.
    virtual void searchBarSearchButtonClicked(UISearchBar*) {}
    // The cancel button ("Annuller"); the text stays.
    virtual void searchBarCancelButtonClicked(UISearchBar*) {}
};
