// The station list screen's navigation: the idle time-out observed while on display, signing
// out by hand or on the time-out, and dropping the view.

#include "StationListViewController.h"

#include <IdleNotification.h>
#include <LogOutWindow.h>
#include <NSNotificationCenter.h>
#include <TraceLog.h>
#include <UINavigationController.h>

void StationListViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    NSNotificationCenter::defaultCenter().addObserver(
        this, &StationListViewController::signOutWithAlert, IdleTimeDidExceed);
}

void StationListViewController::viewWillDisappear(bool animated) {
    NSNotificationCenter::defaultCenter().removeObserver(this, IdleTimeDidExceed);
    UIViewController::viewWillDisappear(animated);
}

void StationListViewController::signOutWithAlert(const NSNotification& notification) {
    LogOutWindow::loggedOutAlert();
    signOut(notification.object());
}

void StationListViewController::signOut(QObject*) {
    if (UINavigationController* navigation = navigationController()) {
        navigation->popToRootViewControllerAnimated(true);
    }
}

void StationListViewController::viewDidUnload() {
    qCDebug(traceLog, "%s", Q_FUNC_INFO);
    _tableViewStationList = nullptr;
    UIViewController::viewDidUnload();
}

bool StationListViewController::shouldAutorotateToInterfaceOrientation(
    UIInterfaceOrientation orientation) {
    return orientation == UIInterfaceOrientationPortrait;
}
