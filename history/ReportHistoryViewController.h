#pragma once

#include <OutboxReport.h>
#include <UIBarButtonItem.h>
#include <UITableView.h>
#include <UITableViewDataSource.h>
#include <UIViewController.h>

#include <QMetaObject>
#include <QPointer>

#include <vector>

class NSNotification;
class ReportSender;

// "Mine indberetninger": the reports of the employee on screen from the last seven days, newest
// first, each with when it was made, for which station, the prices sent and where it stands.
// "Send nu" asks the sender to try the waiting ones at once. The rows follow the sender: a report
// that is answered or fails again shows so while the screen is on display. Signs out on the idle
// time-out like the other screens of a signed-in employee.
class ReportHistoryViewController : public UIViewController,
                                    public UITableViewDataSource,
                                    public UITableViewDelegate {
    Q_OBJECT
public:
    explicit ReportHistoryViewController(const QString& nibName = {});
    ~ReportHistoryViewController() override;

    static constexpr int shownDays = 7;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidUnload() override;
    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) override;

    int numberOfRowsInSection(UITableView* table, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* table,
                                           const NSIndexPath& indexPath) override;

    // The actions the layout binds to its controls.
    void sendNow(QObject* sender);
    void signOut(QObject* sender);
    void signOutWithAlert(const NSNotification& notification);

    // Reads the reports again and shows them.
    void reload();
    const std::vector<OutboxReport>& reports() const { return _reports; }

    // The outlets the layout fills.
    UITableView* tableViewReports() const { return _tableViewReports; }
    void setTableViewReports(UITableView* table) { _tableViewReports = table; }
    UIBarButtonItem* btnSendNow() const { return _btnSendNow; }
    void setBtnSendNow(UIBarButtonItem* item) { _btnSendNow = item; }

private:
    void watchSender();
    void stopWatchingSender();

    QPointer<ReportSender> _sender;
    std::vector<QMetaObject::Connection> _senderConnections;
    std::vector<OutboxReport> _reports;

    // The widgets belong to the view; these go null when the view is dropped.
    QPointer<UITableView> _tableViewReports;
    QPointer<UIBarButtonItem> _btnSendNow;
};
