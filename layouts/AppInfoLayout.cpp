/*
 * Builds the information screen's view in code and registers the builder under the screen's name.
 * The builder creates the controls from top to bottom, then hands three of them to the owning
 * controller as outlets and binds the close button to it. The version label is left without text
 * here, because the controller writes it in viewDidLoad.
 */
#include "AppLayouts.h"

// The toolkit's layout registry; its header shares this folder's header name.
#include <Layouts.h>

#include "AppInfoViewController.h"
#include "UIButton.h"
#include "UIImage.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIScreen.h"
#include "UITextView.h"
#include "Utils.h"

namespace {

// The button's name and the four hours are plain text, so a change to either elsewhere has to be
// repeated here.
const QString appInfoText = QStringLiteral(
    "Med Tolva Valdor indberetter du dagens priser hos konkurrenterne omkring din station.\n\n"
    "Sådan gør du:\n"
    "1. Kontroller stationen øverst på skærmen.\n"
    "2. Skriv priserne for BF92 og diesel.\n"
    "3. Tryk på \"Indberet\" for at sende dem.\n\n"
    "En pris langt fra listeprisen bliver afvist, så du kan rette den.\n\n"
    "Du bliver logget ud automatisk, når appen ikke har været brugt i 4 timer. Log ind igen med "
    "dit medarbejdernummer og din adgangskode.");

// The information screen on the light grey the screen sets: a dark blue band with the logo, the
// welcome line under it, the text on white, and the close button at the foot.
UIView* buildAppInfoView(UIViewController* owner) {
    // The cast gives null for an owner of another class; the view is then still built, but without
    // outlets or a working close button.
    auto* screen = qobject_cast<AppInfoViewController*>(owner);
    const CGRect frame = UIScreen::mainScreen().applicationFrame();
    auto* view = new UIView({0, 0, frame.width, frame.height});
    const UIColor blue = Utils::colorWithHexString(QStringLiteral("03142F"));

    auto* band = new UIView({0, 0, frame.width, 64});
    band->setBackgroundColor(blue);
    // The 36-point logo at y 14 is centred in the 64-point band, with 14 points above and below.
    auto* logo = new UIImageView(UIImage::imageNamed(QStringLiteral("signInLogo.argb")));
    logo->setFrame({16, 14, 36, 36});
    logo->setContentMode(UIViewContentModeScaleAspectFit);
    logo->setAccessibilityLabel(QStringLiteral("Tolva"));
    band->addSubview(logo);
    // Starts 10 points right of the logo, which ends at x 52, and shares its top and height so
    // that the two line up.
    auto* heading = new UILabel({62, 14, 242, 36});
    heading->setText(QStringLiteral("Information"));
    heading->setFont(UIFont::boldSystemFontOfSize(22));
    heading->setTextColor(UIColor::whiteColor());
    band->addSubview(heading);
    view->addSubview(band);

    // From here on the widths are fixed: 12 + 296 leaves an equal margin of 12 only on a screen
    // 320 points wide, while the band follows the frame.
    auto* lblAppVersion = new UILabel({12, 70, 296, 42});
    lblAppVersion->setAccessibilityIdentifier(QStringLiteral("lblAppVersion"));
    lblAppVersion->setNumberOfLines(2);
    lblAppVersion->setFont(UIFont::boldSystemFontOfSize(15));
    lblAppVersion->setTextColor(blue);
    view->addSubview(lblAppVersion);

    // Ends at y 404, 6 points above the close button at 410; a taller text box has to move the
    // button too.
    auto* txtAppInfo = new UITextView({12, 114, 296, 290});
    txtAppInfo->setAccessibilityIdentifier(QStringLiteral("txtAppInfo"));
    txtAppInfo->setBackgroundColor(UIColor::whiteColor());
    txtAppInfo->setFont(UIFont::systemFontOfSize(13));
    txtAppInfo->setTextColor(UIColor::darkTextColor());
    txtAppInfo->setText(appInfoText);
    view->addSubview(txtAppInfo);

    auto* btnDismiss = new UIButton(UIButtonTypeCustom, {12, 410, 296, 40});
    btnDismiss->setAccessibilityIdentifier(QStringLiteral("btnDismiss"));
    btnDismiss->setBackgroundColor(blue);
    btnDismiss->setTitle(QStringLiteral("Luk"), UIControlStateNormal);
    btnDismiss->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    btnDismiss->setTitleColor(UIColor::lightGrayColor(), UIControlStateHighlighted);
    btnDismiss->setTitleFont(UIFont::boldSystemFontOfSize(18));
    view->addSubview(btnDismiss);

    if (screen) {
        screen->setLblAppVersion(lblAppVersion);
        screen->setTxtAppInfo(txtAppInfo);
        screen->setBtnDismiss(btnDismiss);
        btnDismiss->addTarget(screen, &AppInfoViewController::dismissView,
                              UIControlEventTouchUpInside);
    }
    return view;
}

} // namespace

void registerAppInfoLayout() {
    // Hands over the function only; no view is created at this point.
    Layouts::registerView(QStringLiteral("AppInfoViewController"), buildAppInfoView);
}
