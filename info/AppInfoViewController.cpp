/*
 * Fills in the version line when the view has loaded, lets go of the outlets when the view is
 * dropped, and dismisses the screen on request. The layout sets the outlets and binds the close
 * button to dismissView.
 */
#include "AppInfoViewController.h"

#include "Info.h"
#include "Utils.h"

#include <UIView.h>

AppInfoViewController::AppInfoViewController(const QString& nibName) : UIViewController(nibName) {}

void AppInfoViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(Utils::colorWithHexString(QStringLiteral("F0F0F0")));
    if (_lblAppVersion) {
        // Version 2.1 with build 57 would read "Velkommen til Tolva Valdor V. 2.1 (build 57)".
        _lblAppVersion->setText(QStringLiteral("Velkommen til Tolva Valdor V. %1 (build %2)")
                                    .arg(infoValue(QStringLiteral("CFBundleShortVersionString")),
                                         infoValue(QStringLiteral("CFBundleVersion"))));
    }
}

void AppInfoViewController::viewDidUnload() {
    _lblAppVersion = nullptr;
    _btnDismiss = nullptr;
    _txtAppInfo = nullptr;
    UIViewController::viewDidUnload();
}

bool AppInfoViewController::shouldAutorotateToInterfaceOrientation(
    UIInterfaceOrientation orientation) {
    return orientation == UIInterfaceOrientationPortrait;
}

void AppInfoViewController::dismissView(QObject*) {
    dismissViewControllerAnimated(true);
}
