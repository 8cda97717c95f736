#include "FavoritePickerViewController.h"

#include "FavoriteRowText.h"

#include <UIGestureRecognizer.h>

FavoritePickerViewController::FavoritePickerViewController(const QString& nibName)
    : UIViewController(nibName) {}

void FavoritePickerViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    auto* tap =
        new UITapGestureRecognizer(this, &FavoritePickerViewController::favoritePickerPicked);
    tap->setDelegate(this);
    view()->addGestureRecognizer(tap);
}

int FavoritePickerViewController::numberOfComponentsInPickerView(UIPickerView*) {
    return 1;
}

int FavoritePickerViewController::numberOfRowsInComponent(UIPickerView*, int) {
    return static_cast<int>(_favorites.size());
}

QString FavoritePickerViewController::titleForRow(UIPickerView*, int row, int) {
    return favoriteRowText(*_favorites.at(static_cast<std::size_t>(row)));
}

void FavoritePickerViewController::didSelectRow(UIPickerView*, int row, int) {
    _currentSelectedRow = row;
}

bool FavoritePickerViewController::gestureRecognizerShouldRecognizeSimultaneously(
    UIGestureRecognizer*, UIGestureRecognizer*) {
    return true;
}

void FavoritePickerViewController::favoritePickerPicked(QObject*) {
    // The opener presents the picker only with favourites; a tap on an empty wheel reports none.
    if (!_delegate || _currentSelectedRow < 0 ||
        _currentSelectedRow >= static_cast<std::int64_t>(_favorites.size())) {
        return;
    }
    _delegate->favoritePickerPicked(_favorites[static_cast<std::size_t>(_currentSelectedRow)]);
}
