#include "AppLayouts.h"

// The toolkit's layout registry; its header shares this folder's header name.
#include <Layouts.h>

#include "ReportHistoryViewController.h"
#include "ToolbarItems.h"
#include "UIBarButtonItem.h"
#include "UINavigationBar.h"
#include "UIScreen.h"
#include "UITableView.h"
#include "UIToolbar.h"

namespace {

constexpr double toolbarHeight = 44;

// The employee's history under the navigation bar (its back control "Tilbage" goes to the
// reporting screen): the table of reports, and the toolbar with the sign-out control and
// "Send nu" at the foot.
UIView* buildReportHistoryView(UIViewController* owner) {
    auto* screen = qobject_cast<ReportHistoryViewController*>(owner);
    const CGRect frame = UIScreen::mainScreen().applicationFrame();
    const double height = frame.height - UINavigationBar::height;
    auto* view = new UIView({0, 0, frame.width, height});
    view->setBackgroundColor(UIColor::whiteColor());

    const double toolbarY = height - toolbarHeight;
    auto* tableViewReports = new UITableView({0, 0, frame.width, toolbarY});
    tableViewReports->setAccessibilityIdentifier(QStringLiteral("tableViewReports"));
    // Read by the screen's title, as the other screens' tables are by theirs.
    tableViewReports->setAccessibilityLabel(QStringLiteral("Mine indberetninger"));
    tableViewReports->setBackgroundColor(UIColor::whiteColor());
    view->addSubview(tableViewReports);

    auto* toolbar = new UIToolbar({0, toolbarY, frame.width, toolbarHeight});
    toolbar->setAccessibilityIdentifier(QStringLiteral("reportHistoryToolbar"));
    auto* btnLogUd = new UIBarButtonItem(QStringLiteral("Log ud"), UIBarButtonItemStyleBordered);
    auto* btnSendNow = new UIBarButtonItem(QStringLiteral("Send nu"), UIBarButtonItemStyleDone);
    btnSendNow->setEnabled(false);
    toolbar->setItems(
        {btnLogUd, new UIBarButtonItem(UIBarButtonSystemItemFlexibleSpace), btnSendNow});
    view->addSubview(toolbar);
    identifyToolbarItems(toolbar, {{btnLogUd, QStringLiteral("btnHistoryLogUd")},
                                   {btnSendNow, QStringLiteral("btnSendNow")}});

    if (screen) {
        screen->setTitle(QStringLiteral("Mine indberetninger"));
        screen->setTableViewReports(tableViewReports);
        screen->setBtnSendNow(btnSendNow);
        tableViewReports->setDataSource(screen);
        tableViewReports->setDelegate(screen);
        btnLogUd->setAction(screen, &ReportHistoryViewController::signOut);
        btnSendNow->setAction(screen, &ReportHistoryViewController::sendNow);
    }
    return view;
}

} // namespace

void registerReportHistoryLayout() {
    Layouts::registerView(QStringLiteral("ReportHistoryViewController"), buildReportHistoryView);
}
