#include "AppDelegate.h"
#include "DevServiceProcess.h"
#include "FileSizeLimit.h"
#include "LogCapture.h"
#include "LogOutWindow.h"
#include "NSTimer.h"
#include "QtPrinters.h"
#include "ServiceConfiguration.h"
#include "TestClock.h"
#include "TouchDriver.h"
#include "UIApplication.h"
#include "UITableView.h"
#include "Wait.h"

#include <AppLayouts.h>

#include <Clock.h>
#include <DocumentsDirectory.h>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The whole app as it starts, against the development price service: the main window's screens
// in the idle-watching window, signed in through the window's event path, and signed out again
// after four idle hours.
namespace {

class WholeAppTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(service.isRunning());
        ASSERT_TRUE(documents.isValid());
        registerLayouts();
        ServiceConfiguration::setServiceURLOverride(service.baseURL().toString());
        setDocumentsDirectory(documents.path());
        application()->launch(std::make_unique<AppDelegate>(), QStringLiteral("MainWindow"));
        application()->handleApplicationState(Qt::ApplicationActive);
        ASSERT_TRUE(waitUntil([this] { return driver().find(QStringLiteral("txtLogin")); }));
    }

    static UIApplication* application() { return UIApplication::sharedApplication(); }
    LogOutWindow* window() const { return qobject_cast<LogOutWindow*>(application()->keyWindow()); }
    TouchDriver driver() const { return TouchDriver(window()); }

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

    TestClock clock;
    DevServiceProcess service;
    QTemporaryDir documents;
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

} // namespace
