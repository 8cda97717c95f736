#include "DevServiceProcess.h"
#include "FileSizeLimit.h"
#include "LaunchedAppTest.h"
#include "LogCapture.h"
#include "LogOutWindow.h"
#include "NSTimer.h"
#include "QtPrinters.h"
#include "ServiceConfiguration.h"
#include "TestClock.h"
#include "TouchDriver.h"
#include "UIApplication.h"
#include "UITableView.h"
#include "UITextField.h"
#include "Wait.h"

#include <AppLayouts.h>

#include <Clock.h>
#include <DocumentsDirectory.h>
#include <SQLDataController.h>

#include <QDir>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The whole app as it starts, against the development price service: the main window's screens
// in the idle-watching window, signed in through the window's event path, and signed out again
// after four idle hours.
namespace {

class WholeAppTest : public LaunchedAppTest {
protected:
    LogOutWindow* window() const { return qobject_cast<LogOutWindow*>(application()->keyWindow()); }

    // Types the demo employee into the fields and taps "Log ind"; waits for the information
    // screen that a first sign-in on the device opens, closes it, and waits for the prices.
    void signInAsDemoEmployee() {
        TouchDriver finger = driver();
        ASSERT_TRUE(finger.tap(QStringLiteral("txtLogin")));
        finger.type(QStringLiteral("4711"));
        ASSERT_TRUE(finger.tap(QStringLiteral("txtPassword")));
        finger.type(QStringLiteral("demo4711"));
        ASSERT_TRUE(finger.tap(QStringLiteral("btnLogin")));
        ASSERT_TRUE(waitUntil([&] { return finger.find(QStringLiteral("lblAppVersion")); }));
        EXPECT_EQ(TouchDriver::textOf(finger.find(QStringLiteral("lblAppVersion"))),
                  QStringLiteral("Velkommen til Tolva Valdor V. " TOLVAVALDOR_TEST_VERSION
                                 " (build " TOLVAVALDOR_TEST_BUILD ")"));
        ASSERT_TRUE(finger.tap(QStringLiteral("btnDismiss")));
        ASSERT_TRUE(waitUntil([&] {
            const auto* table = finger.find<UITableView>(QStringLiteral("competitorView"));
            return table && TouchDriver::rows(table).size() == 3;
        }));
        EXPECT_EQ(finger.find(QStringLiteral("lblAppVersion")), nullptr);
        EXPECT_TRUE(finger.alerts().isEmpty());
    }

    // Signs in as another employee over the number the sign-in screen remembers; a first sign-in
    // on the device, so the information screen is closed first.
    void signInAs(const QString& employee, const QString& password) {
        TouchDriver finger = driver();
        ASSERT_TRUE(finger.tap(QStringLiteral("txtLogin")));
        for (qsizetype count = finger.find<UITextField>(QStringLiteral("txtLogin"))->text().size();
             count > 0; --count) {
            finger.pressKey(Qt::Key_Backspace);
        }
        finger.type(employee);
        ASSERT_TRUE(finger.tap(QStringLiteral("txtPassword")));
        finger.type(password);
        ASSERT_TRUE(finger.tap(QStringLiteral("btnLogin")));
        ASSERT_TRUE(waitUntil([&] { return finger.find(QStringLiteral("btnDismiss")); }));
        ASSERT_TRUE(finger.tap(QStringLiteral("btnDismiss")));
        ASSERT_TRUE(waitUntil([&] {
            return finger.find(QStringLiteral("btnMyActualShortID")) &&
                   !finger.find(QStringLiteral("btnDismiss"));
        }));
        ASSERT_TRUE(finger.waitForTransitions());
    }

    QString outboxLine() const {
        return TouchDriver::textOf(driver().find(QStringLiteral("lblOutbox")));
    }
    ReportSender* sender() const {
        return static_cast<AppDelegate*>(application()->delegate())->reportSender();
    }

    void expectSignedOutByTimeout() {
        TouchDriver finger = driver();
        const QList<UIAlertView::Showing> alerts = finger.alerts();
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts[0].title, QStringLiteral("Timeout"));
        EXPECT_EQ(alerts[0].message, QStringLiteral("Du er logget ud"));
        EXPECT_EQ(alerts[0].buttonTitle, QStringLiteral("OK"));
        EXPECT_NE(finger.find(QStringLiteral("txtLogin")), nullptr);
        EXPECT_EQ(finger.find(QStringLiteral("competitorView")), nullptr);
        EXPECT_EQ(window()->idleTimer(), nullptr);
    }

    void grab(const QString& name) const {
        EXPECT_TRUE(driver().grab(QDir(QStringLiteral(APP_PNG_DIR)).filePath(name)));
    }
};

TEST_F(WholeAppTest, SignedInThroughTheWindowAndSignedOutAfterFourIdleHours) {
    grab(QStringLiteral("app-sign-in.png"));
    signInAsDemoEmployee();
    const QList<QStringList> rows =
        TouchDriver::rows(driver().find<UITableView>(QStringLiteral("competitorView")));
    EXPECT_TRUE(rows[0].join(QLatin1Char(' ')).contains(QStringLiteral("Halvik")));
    EXPECT_TRUE(rows[2].join(QLatin1Char(' ')).contains(QStringLiteral("Orka-Z")));
    grab(QStringLiteral("app-reporting.png"));

    // The last touch was the close button: the period runs from there.
    clock.advance(14399);
    EXPECT_TRUE(driver().alerts().isEmpty());
    clock.advance(1);
    TouchDriver::settle();
    expectSignedOutByTimeout();
    grab(QStringLiteral("app-timed-out.png"));
    EXPECT_TRUE(driver().tapAlertButton());
    EXPECT_TRUE(driver().alerts().isEmpty());
}

TEST_F(WholeAppTest, ComingBackFromTheBackgroundAfterTheDueInstantSignsOutOnce) {
    signInAsDemoEmployee();
    application()->handleApplicationState(Qt::ApplicationInactive);
    application()->handleApplicationState(Qt::ApplicationSuspended);
    // The device sleeps past the due instant: the wall clock goes on while no timer fires.
    const QDateTime awake = clock.now().addSecs(5 * 3600);
    Clock::setSource([awake] { return awake; });
    application()->handleApplicationState(Qt::ApplicationActive);
    Clock::setSource([this] { return clock.now(); });
    TouchDriver::settle();
    expectSignedOutByTimeout();

    clock.advance(6 * 3600); // the overdue timer is gone: no second sign-out alert
    TouchDriver::settle();
    EXPECT_EQ(driver().alerts().size(), 1);
}

// A full disk as the device file is replaced at a sign-in with a new number: the sign-in goes
// on, and the file keeps the number it had, whole, with nothing half-written beside it.
TEST_F(WholeAppTest, ASignInOnAFullDiskKeepsTheRememberedNumber) {
    const QString data = documents.filePath(QStringLiteral("Data"));
    QFile remembered(QDir(data).filePath(QStringLiteral("loennr.csv")));
    ASSERT_TRUE(remembered.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(remembered.write("4712"), 4);
    remembered.close();
    const QStringList filesBefore = QDir(data).entryList(QDir::Files);

    LogCapture log;
    {
        const FileSizeLimit fullDisk(2);
        signInAsDemoEmployee();
    }
    EXPECT_TRUE(log.contains(QStringLiteral("Failed to write file")));
    ASSERT_TRUE(remembered.open(QIODevice::ReadOnly));
    EXPECT_EQ(remembered.readAll(), QByteArray("4712"));
    EXPECT_EQ(QDir(data).entryList(QDir::Files), filesBefore);
}

TEST_F(WholeAppTest, APeriodThatRunsOutOnTheSignInScreenShowsNothing) {
    ASSERT_TRUE(driver().tap(QStringLiteral("txtLogin")));
    clock.advance(14400);
    TouchDriver::settle();
    EXPECT_TRUE(driver().alerts().isEmpty());
    EXPECT_NE(driver().find(QStringLiteral("txtLogin")), nullptr);
    EXPECT_EQ(window()->idleTimer(), nullptr);

    ASSERT_TRUE(driver().tap(QStringLiteral("txtLogin")));
    ASSERT_NE(window()->idleTimer(), nullptr);
    EXPECT_EQ(window()->timerFireDate(), clock.now().addSecs(14400));
}

// The report waits on the device, not on the screen that made it: through a sign-out by hand,
// another employee's sign-in, the idle sign-out and a restart of the app, and then goes out with
// the employee number of the one who made it.
TEST_F(WholeAppTest, AWaitingReportOutlivesSignOutsAnotherSignInAndARestart) {
    const QString body = QStringLiteral(
        "ss_kortnr=1234&ss_postnr=6000&ss_l_pris_bf92=11.39&ss_l_pris_diesel=10.19&ss_p_pris_"
        "bf92=11.09&ss_p_pris_diesel=9.89&k1_BKonto=55501&k1_pris_bf92=10.98&k1_pris_diesel=9."
        "89&oprettet_af=4711");
    ASSERT_TRUE(service.setFault(QStringLiteral("indberetning"), QStringLiteral("status:500")));
    signInAsDemoEmployee();
    TouchDriver finger = driver();
    UITableView* competitors = finger.find<UITableView>(QStringLiteral("competitorView"));
    UITextField* halvikBF92 = nullptr;
    for (UITextField* field : competitors->findChildren<UITextField*>()) {
        if (field->tag() == 1 && field->isVisible()) {
            halvikBF92 = field;
        }
    }
    ASSERT_TRUE(halvikBF92 && finger.tap(halvikBF92));
    ASSERT_TRUE(finger.waitForTransitions());
    ASSERT_TRUE(finger.typeOnNumberPad(QStringLiteral("1098")));
    ASSERT_TRUE(finger.tap(QStringLiteral("btnFaerdig")));
    ASSERT_TRUE(finger.waitForTransitions());
    ASSERT_TRUE(finger.tap(QStringLiteral("btnIndberet")));
    ASSERT_TRUE(waitUntil([&] { return !finger.alerts().isEmpty(); }));
    EXPECT_EQ(finger.alerts()[0].title, "Forbindelse");
    EXPECT_EQ(outboxLine(), "1 indberetning venter");
    ASSERT_TRUE(finger.tapAlertButton());

    ASSERT_TRUE(finger.tap(QStringLiteral("btnLogUd")));
    ASSERT_TRUE(waitUntil([&] { return finger.find(QStringLiteral("txtLogin")); }));
    ASSERT_TRUE(finger.waitForTransitions());
    EXPECT_EQ(sender()->sessionEmployee(), std::nullopt);
    // Another employee's sign-in reply sends it again; it still waits, and tells nobody: 4712
    // is not told of 4711's report.
    signInAs(QStringLiteral("4712"), QStringLiteral("demo4712"));
    ASSERT_TRUE(waitUntil(
        [&] { return service.requestsTo("indberetning") == 2 && sender()->nextAttempt(); }));
    EXPECT_EQ(outboxLine(), "");
    EXPECT_TRUE(finger.alerts().isEmpty());

    clock.advance(14400);
    TouchDriver::settle();
    expectSignedOutByTimeout();
    ASSERT_TRUE(finger.tapAlertButton());
    ASSERT_TRUE(waitUntil([&] { return sender()->nextAttempt().has_value(); }));

    // A restart: the new delegate's sender finds the report at launch.
    const int beforeRestart = service.requestsTo("indberetning");
    application()->launch(std::make_unique<AppDelegate>(), QStringLiteral("MainWindow"));
    ASSERT_TRUE(waitUntil([&] { return driver().find(QStringLiteral("txtLogin")); }));
    ASSERT_TRUE(waitUntil([&] {
        return service.requestsTo("indberetning") == beforeRestart + 1 && sender()->nextAttempt();
    }));
    EXPECT_EQ(SQLDataController::connection().outbox().Count(), 1);

    // The service takes reports again; the app comes back to the front and sends it. It goes
    // behind the sign-in screen, so no one is shown its verdict there.
    ASSERT_TRUE(service.setFault(QStringLiteral("indberetning"), QStringLiteral("none")));
    application()->handleApplicationState(Qt::ApplicationInactive);
    application()->handleApplicationState(Qt::ApplicationActive);
    ASSERT_TRUE(waitUntil([&] { return SQLDataController::connection().outbox().Count() == 0; }));
    TouchDriver::settle();
    EXPECT_TRUE(driver().alerts().isEmpty());
    // Every attempt carried the same body and key: the service kept the report once.
    const QList<QJsonObject> reports = service.reports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0]["body"].toString(), body);
    EXPECT_EQ(reports[0]["resultat"].toString(), "OK");

    // 4711 hears of it at the next sign-in, once.
    TouchDriver again = driver();
    ASSERT_TRUE(again.tap(QStringLiteral("txtLogin")));
    for (qsizetype count = again.find<UITextField>(QStringLiteral("txtLogin"))->text().size();
         count > 0; --count) {
        again.pressKey(Qt::Key_Backspace);
    }
    again.type(QStringLiteral("4711"));
    ASSERT_TRUE(again.tap(QStringLiteral("txtPassword")));
    again.type(QStringLiteral("demo4711"));
    ASSERT_TRUE(again.tap(QStringLiteral("btnLogin")));
    ASSERT_TRUE(waitUntil([&] { return !again.alerts().isEmpty(); }));
    ASSERT_EQ(again.alerts().size(), 1);
    EXPECT_EQ(again.alerts()[0].title, "Indberetninger");
    EXPECT_EQ(again.alerts()[0].message, "Siden sidst:\n1 indberetning blev modtaget");
    EXPECT_TRUE(SQLDataController::connection().outbox().Unnoticed("4711").empty());
}

} // namespace
