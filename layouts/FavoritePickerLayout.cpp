/*
 * Builds the screen on which the employee picks a favourite station, and registers the builder
 * under the controller's name. The wheel sits in a container of its own, and both are handed to
 * the controller. The controller also becomes the wheel's data source and delegate, so the layout
 * itself holds no stations.
 */
#include "AppLayouts.h"

// The toolkit's layout registry; its header shares this folder's header name.
#include <Layouts.h>

#include "FavoritePickerViewController.h"
#include "UIImage.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIPickerView.h"
#include "UIScreen.h"
#include "Utils.h"

namespace {

// Used for the container, the wheel and the hint's position, so a new height moves the hint along.
constexpr double pickerHeight = 216;

// The favourite picker over the whole screen on the company's dark blue: a heading with the
// logo, the wheel on white in the middle, and a line that says how to choose.
UIView* buildFavoritePickerView(UIViewController* owner) {
    // Null for an owner of another class, in which case the wheel is left without rows.
    auto* screen = qobject_cast<FavoritePickerViewController*>(owner);
    const CGRect frame = UIScreen::mainScreen().applicationFrame();
    auto* view = new UIView({0, 0, frame.width, frame.height});
    view->setBackgroundColor(Utils::colorWithHexString(QStringLiteral("03142F")));

    auto* logo = new UIImageView(UIImage::imageNamed(QStringLiteral("signInLogo.argb")));
    logo->setFrame({16, 24, 36, 36});
    logo->setContentMode(UIViewContentModeScaleAspectFit);
    logo->setAccessibilityLabel(QStringLiteral("Tolva"));
    view->addSubview(logo);
    auto* heading = new UILabel({62, 24, 242, 36});
    heading->setText(QStringLiteral("Vælg station"));
    heading->setFont(UIFont::boldSystemFontOfSize(22));
    heading->setTextColor(UIColor::whiteColor());
    view->addSubview(heading);

    auto* favoritePickerView = new UIView({0, 100, frame.width, pickerHeight});
    favoritePickerView->setAccessibilityIdentifier(QStringLiteral("favoritePickerView"));
    favoritePickerView->setBackgroundColor(UIColor::whiteColor());
    // The frame is relative to the white container, hence y 0 rather than 100.
    auto* favoritePicker = new UIPickerView({0, 0, frame.width, pickerHeight});
    favoritePicker->setAccessibilityIdentifier(QStringLiteral("favoritePicker"));
    favoritePicker->setAccessibilityLabel(QStringLiteral("Favoritstationer"));
    favoritePickerView->addSubview(favoritePicker);
    view->addSubview(favoritePickerView);

    // The 100 repeats the container's top: 100 + 216 + 20 puts the hint at y 336, 20 points below
    // the wheel. On a 320-point screen it is 280 wide, with 20 points free on each side.
    auto* hint = new UILabel({20, 100 + pickerHeight + 20, frame.width - 40, 44});
    hint->setText(QStringLiteral("Drej hjulet til stationen, og tryk for at vælge den."));
    hint->setNumberOfLines(2);
    hint->setTextAlignment(NSTextAlignmentCenter);
    hint->setFont(UIFont::systemFontOfSize(15));
    hint->setTextColor(Utils::colorWithHexString(QStringLiteral("A9B8D0")));
    view->addSubview(hint);

    if (screen) {
        screen->setFavoritePickerView(favoritePickerView);
        screen->setFavoritePicker(favoritePicker);
        // The data source supplies the wheel's counts and the delegate its row contents and the
        // handling of a selection, so the controller has to take both roles.
        favoritePicker->setDataSource(screen);
        favoritePicker->setDelegate(screen);
    }
    return view;
}

} // namespace

void registerFavoritePickerLayout() {
    Layouts::registerView(QStringLiteral("FavoritePickerViewController"), buildFavoritePickerView);
}
