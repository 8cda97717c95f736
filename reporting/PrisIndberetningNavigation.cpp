// The reporting screen's navigation: appearing and leaving, the information screen, the history,
// signing out by hand or on the idle time-out, and dropping the state.

#include "PrisIndberetningViewController.h"

#include "AppInfoViewController.h"
#include "IdleNotification.h"
#include "LogOutWindow.h"
#include "NSNotificationCenter.h"
#include "StationDataJob.h"
#include "UIActivityIndicatorView.h"
#include "UIBarButtonItem.h"
#include "UINavigationController.h"

void PrisIndberetningViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    if (UINavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(true, false);
    }
    // The idle time-out signs out from here while this screen is on display and while a screen it
    // presented covers it (the information screen, the favourite picker: they do not observe it).
    // The station list pushed over it signs out itself. Appearing again registers once.
    NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
    center.removeObserver(this, IdleTimeDidExceed);
    center.addObserver(this, &PrisIndberetningViewController::signOutWithAlert, IdleTimeDidExceed);
}

void PrisIndberetningViewController::viewWillDisappear(bool animated) {
    if (!coveringScreen()) {
        NSNotificationCenter::defaultCenter().removeObserver(this, IdleTimeDidExceed);
    }
    UIViewController::viewWillDisappear(animated);
}

UIViewController* PrisIndberetningViewController::coveringScreen() const {
    const UIViewController* presenter = navigationController();
    return (presenter ? presenter : this)->presentedViewController();
}

void PrisIndberetningViewController::showAppInfo(QObject*) {
    auto* info = new AppInfoViewController();
    info->setModalTransitionStyle(UIModalTransitionStyleCoverVertical);
    presentViewController(info, true);
}

void PrisIndberetningViewController::showReportHistory(QObject*) {
    // Pushed like the station list: it signs out on the idle time-out itself.
    performSegueWithIdentifier(QStringLiteral("segueSendToReportHistory"), nullptr);
}

void PrisIndberetningViewController::signOutWithAlert(const NSNotification& notification) {
    if (UIViewController* covering = coveringScreen()) {
        covering->dismissViewControllerAnimated(false);
    }
    LogOutWindow::loggedOutAlert();
    signOut(notification.object());
}

void PrisIndberetningViewController::signOut(QObject*) {
    // An answer still under way belongs to the employee who leaves: it may not load the screen
    // again during its slide, nor open the station choice over the sign-in screen.
    _stationDataJob.reset();
    _favoritesAwaited = false;
    cleanUp();
    if (UINavigationController* navigation = navigationController()) {
        navigation->popToRootViewControllerAnimated(true);
    }
}

void PrisIndberetningViewController::cleanUp() {
    // An entry being made ends here without its checks, which would run against no limits; it is
    // dropped like one whose list was reloaded.
    _model.cleanUp();
    if (_refTextField) {
        _refTextField->resignFirstResponder();
    }
    _btnMyActualShortID = nullptr;
    _lblMyActualInfo = nullptr;
    _competitorView = nullptr;
    _actualPricesView = nullptr;
    _ssDataActitivtyIndicator = nullptr;
    _sqlController = nullptr;
    _restController = nullptr;
    _favoriteList.reset();
    _valueOnExit = 0;
    _txtValueOnEntry.reset();
    _refTextField = nullptr;
    _isFirstLogin = false;
}

void PrisIndberetningViewController::viewDidUnload() {
    cleanUp();
    _btnIndberet = nullptr;
    UIViewController::viewDidUnload();
}

void PrisIndberetningViewController::didReceiveMemoryWarning() {
    cleanUp();
}

bool PrisIndberetningViewController::shouldAutorotateToInterfaceOrientation(
    UIInterfaceOrientation orientation) {
    return orientation == UIInterfaceOrientationPortrait;
}

void PrisIndberetningViewController::ConnectionFailed() {
    if (_ssDataActitivtyIndicator) {
        _ssDataActitivtyIndicator->stopAnimating();
    }
}
