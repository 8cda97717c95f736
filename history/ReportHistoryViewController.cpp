/*
 * Shows the recent reports in a table and keeps it in step with the sender. Everything goes
 * through reload(), which replaces the list, sets the send button and makes the table ask for its
 * rows again; the sender's signals, a tap on the button and the screen's appearance all lead
 * there. Observers and connections are made when the screen appears and dropped when it
 * disappears, so a hidden screen neither reloads on signals nor signs out.
 */
#include "ReportHistoryViewController.h"

#include "ReportHistoryCell.h"
#include "ReportHistoryTexts.h"

#include <Clock.h>
#include <IdleNotification.h>
#include <LogOutWindow.h>
#include <NSNotificationCenter.h>
#include <ReportSender.h>
#include <TraceLog.h>
#include <UINavigationController.h>

#include <algorithm>

namespace {

// Three competitors' prices fit, and five rows show at once above the toolbar.
constexpr double rowHeight = 74;

} // namespace

ReportHistoryViewController::ReportHistoryViewController(const QString& nibName)
    : UIViewController(nibName) {}

ReportHistoryViewController::~ReportHistoryViewController() {
    stopWatchingSender();
}

void ReportHistoryViewController::viewDidLoad() {
    qCDebug(traceLog, "%s", Q_FUNC_INFO);
    UIViewController::viewDidLoad();
    if (_tableViewReports) {
        _tableViewReports->setRowHeight(rowHeight);
    }
    reload();
}

void ReportHistoryViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    if (UINavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, false);
    }
    // Paired with the removal in viewWillDisappear, so the idle time-out is handled here only
    // between the two calls.
    NSNotificationCenter::defaultCenter().addObserver(
        this, &ReportHistoryViewController::signOutWithAlert, IdleTimeDidExceed);
    watchSender();
    reload();
}

void ReportHistoryViewController::viewWillDisappear(bool animated) {
    NSNotificationCenter::defaultCenter().removeObserver(this, IdleTimeDidExceed);
    stopWatchingSender();
    UIViewController::viewWillDisappear(animated);
}

void ReportHistoryViewController::watchSender() {
    // Old connections go first: appearing twice in a row would otherwise connect twice and reload
    // twice for each signal.
    stopWatchingSender();
    _sender = ReportSender::installed();
    if (!_sender) {
        return;
    }
    // The signals' details are ignored, and any change reads the whole list again.
    const auto renew = [this] { reload(); };
    _senderConnections = {
        connect(_sender, &ReportSender::waitingCountChanged, this, renew),
        connect(_sender, &ReportSender::reportAnswered, this, renew),
        connect(_sender, &ReportSender::reportWaiting, this, renew),
    };
}

void ReportHistoryViewController::stopWatchingSender() {
    for (const QMetaObject::Connection& connection : _senderConnections) {
        disconnect(connection);
    }
    _senderConnections.clear();
}

void ReportHistoryViewController::reload() {
    ReportSender* sender = ReportSender::installed();
    // The period runs back from the present moment, not from midnight: at 14:00 on the 10th it
    // starts at 14:00 on the 3rd.
    const QDateTime since = Clock::now().addDays(-shownDays);
    // Without a sender the list becomes empty, which also disables the button, since any_of over
    // an empty range is false.
    _reports = sender ? sender->sessionReportsSince(since) : std::vector<OutboxReport>();
    if (_btnSendNow) {
        _btnSendNow->setEnabled(std::any_of(_reports.begin(), _reports.end(), [](const auto& r) {
            return r.status == ReportStatus::Waiting;
        }));
    }
    if (_tableViewReports) {
        // Comes after the new list is in place, because the table takes its row count and cells
        // from _reports.
        _tableViewReports->reloadData();
    }
}

int ReportHistoryViewController::numberOfRowsInSection(UITableView*, int) {
    return static_cast<int>(_reports.size());
}

UITableViewCell* ReportHistoryViewController::cellForRowAtIndexPath(UITableView* table,
                                                                    const NSIndexPath& indexPath) {
    auto* cell = new ReportHistoryCell(table->bounds().width, rowHeight);
    const auto row = static_cast<std::size_t>(indexPath.row());
    // A row past the end of the list gets a blank cell instead of a read outside the vector.
    if (row < _reports.size()) {
        const OutboxReport& report = _reports[row];
        const ReportSender* sender = ReportSender::installed();
        // The next attempt belongs to the sender, not to a report, so waiting rows all name the
        // same time.
        cell->show(reportHistoryTexts(report, sender ? sender->nextAttempt() : std::nullopt),
                   report.status == ReportStatus::Waiting);
    }
    return cell;
}

void ReportHistoryViewController::sendNow(QObject*) {
    if (ReportSender* sender = ReportSender::installed()) {
        sender->SendNow();
    }
    // Reads the list at once, without waiting for one of the sender's signals.
    reload();
}

void ReportHistoryViewController::signOutWithAlert(const NSNotification& notification) {
    LogOutWindow::loggedOutAlert();
    signOut(notification.object());
}

void ReportHistoryViewController::signOut(QObject*) {
    if (UINavigationController* navigation = navigationController()) {
        // The root of the stack is the sign-in screen, so popping to it also removes this screen.
        navigation->popToRootViewControllerAnimated(true);
    }
}

void ReportHistoryViewController::viewDidUnload() {
    // With the outlets null, reload() still refreshes the list but skips the button and the table.
    _tableViewReports = nullptr;
    _btnSendNow = nullptr;
    UIViewController::viewDidUnload();
}

bool ReportHistoryViewController::shouldAutorotateToInterfaceOrientation(
    UIInterfaceOrientation orientation) {
    return orientation == UIInterfaceOrientationPortrait;
}
