#pragma once

#include "FavoritePickerDelegate.h"

#include <Favorite.h>
#include <UIGestureRecognizerDelegate.h>
#include <UIPickerView.h>
#include <UIPickerViewDataSource.h>
#include <UIViewController.h>

#include <QPointer>

#include <cstdint>

// A small modal screen with a one-column wheel of the employee's favourites: a tap anywhere on
// it reports the favourite under the wheel's selection to the delegate. It never closes itself;
// the screen that presented it dismisses it.
class FavoritePickerViewController : public UIViewController,
                                     public UIPickerViewDataSource,
                                     public UIPickerViewDelegate,
                                     public UIGestureRecognizerDelegate {
    Q_OBJECT
public:
    explicit FavoritePickerViewController(const QString& nibName = {});

    void viewDidLoad() override;

    int numberOfComponentsInPickerView(UIPickerView* picker) override;
    int numberOfRowsInComponent(UIPickerView* picker, int component) override;
    QString titleForRow(UIPickerView* picker, int row, int component) override;
    void didSelectRow(UIPickerView* picker, int row, int component) override;

    // The tap is recognised together with the wheel's own touch handling.
    bool gestureRecognizerShouldRecognizeSimultaneously(UIGestureRecognizer* recognizer,
                                                        UIGestureRecognizer* other) override;

    // The tap recogniser's action: reports the favourite under the selection.
    void favoritePickerPicked(QObject* sender);

    // Set by the opener before the screen is shown.
    const FavoriteList& favorites() const { return _favorites; }
    void setFavorites(FavoriteList favorites) { _favorites = std::move(favorites); }
    FavoritePickerDelegate* delegate() const { return _delegate; }
    void setDelegate(FavoritePickerDelegate* delegate) { _delegate = delegate; }

    std::int64_t currentSelectedRow() const { return _currentSelectedRow; }

    // The outlets the layout fills.
    UIView* favoritePickerView() const { return _favoritePickerView; }
    void setFavoritePickerView(UIView* view) { _favoritePickerView = view; }
    UIPickerView* favoritePicker() const { return _favoritePicker; }
    void setFavoritePicker(UIPickerView* picker) { _favoritePicker = picker; }

private:
    std::int64_t _currentSelectedRow = 0;
    FavoriteList _favorites;
    FavoritePickerDelegate* _delegate = nullptr;
    // The widgets belong to the view.
    QPointer<UIView> _favoritePickerView;
    QPointer<UIPickerView> _favoritePicker;
};
