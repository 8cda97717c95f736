/*
 * Drives one sign-in from a touch to a timeout on a test clock, through layouts and a segue that
 * are registered by name. Launching loads the registered window, and the delegate then swaps it
 * for one that starts a timer on a touch. The text typed in the field travels through
 * prepareForSegue to the list screen, whose rows show it. When the timer fires, a notification
 * makes the list screen show an alert and pop back to the root. The layouts must be registered
 * before the launch that asks for them.
 */
#include "Layouts.h"
#include "NSNotificationCenter.h"
#include "NSNotificationQueue.h"
#include "NSTimer.h"
#include "QtPrinters.h"
#include "SegueRegistry.h"
#include "TestClock.h"
#include "TouchDriver.h"
#include "UIAlertView.h"
#include "UIApplication.h"
#include "UIApplicationDelegate.h"
#include "UIButton.h"
#include "UIEvent.h"
#include "UILabel.h"
#include "UINavigationController.h"
#include "UIStoryboardSegue.h"
#include "UITableView.h"
#include "UITableViewCell.h"
#include "UITableViewDataSource.h"
#include "UITextField.h"
#include "UIWindow.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

// A small app in the shape of the real one, built only from the toolkit: a window that watches
// for idle time, a sign-in screen from a registered layout, a segue to a list screen that signs
// out on the idle notification.
namespace {

// Q_OBJECT is needed for the qobject_cast in the test to tell this window from a plain UIWindow;
// the moc output included at the end of the file belongs to it.
class IdleWindow : public UIWindow {
    Q_OBJECT
public:
    using UIWindow::UIWindow;
    std::shared_ptr<NSTimer> idleTimer;

    void sendEvent(UIEvent& event) override {
        // The base class delivers the touch first, so a tap has already had its effect on the
        // views when the timer is considered.
        UIWindow::sendEvent(event);
        const auto touch = event.anyObject();
        // The event may carry no touch, hence the null check. A timer is started only while none
        // is held, so the Began and Ended of one tap give one timer, not two.
        if (touch && (touch->phase() == UITouchPhaseBegan || touch->phase() == UITouchPhaseEnded) &&
            !idleTimer) {
            idleTimer = NSTimer::scheduledTimerWithTimeInterval(
                14400, this, &IdleWindow::idleTimerExceeded, false);
        }
    }
    void idleTimerExceeded() {
        NSNotificationQueue::defaultQueue().enqueueNotification(
            NSNotification("IdleTimeDidExceed"), NSPostNow, NSNotificationCoalescingOnName);
        // Letting go of the timer makes idleTimer null again, which is what allows a later touch
        // to start a new one.
        idleTimer.reset();
    }
};

class ListScreen : public UIViewController, public UITableViewDataSource {
    Q_OBJECT
public:
    QString employee;
    UITableView* table = nullptr;

    int numberOfRowsInSection(UITableView*, int) override { return 3; }
    UITableViewCell* cellForRowAtIndexPath(UITableView*, const NSIndexPath& path) override {
        // The cell is handed over as a raw pointer and not kept here, so it belongs to the caller.
        auto* cell = new UITableViewCell;
        // With employee "4711" and row 0 the text becomes "4711 række 0", which the test compares
        // with.
        cell->textLabel()->setText(employee + QString(" række %1").arg(path.row()));
        return cell;
    }
    // Observing is tied to being on display: added here and removed in viewWillDisappear, so a
    // list screen that has left does not answer the notification.
    void viewWillAppear(bool) override {
        NSNotificationCenter::defaultCenter().addObserver(this, &ListScreen::signOutWithAlert,
                                                          "IdleTimeDidExceed");
    }
    void viewWillDisappear(bool) override {
        NSNotificationCenter::defaultCenter().removeObserver(this, "IdleTimeDidExceed");
    }
    void signOutWithAlert(const NSNotification&) {
        UIAlertView("Timeout", "Du er logget ud", nullptr, "OK").show();
        navigationController()->popToRootViewControllerAnimated(true);
    }
};

class SignInScreen : public UIViewController {
    Q_OBJECT
public:
    // Null until the registered SignInScreen view has been built; prepareForSegue reads it without
    // a check.
    UITextField* txtLogin = nullptr;

    void SendLogin(QObject* sender) { performSegueWithIdentifier("toList", sender); }
    void prepareForSegue(UIStoryboardSegue& segue, QObject*) override {
        // The unchecked cast holds because the one segue registered from this screen, "toList",
        // creates a ListScreen. The name is set here, before the rows that show it are read.
        static_cast<ListScreen*>(segue.destinationViewController())->employee = txtLogin->text();
    }
};

class Delegate : public UIApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(UIApplication*, const QVariantMap&) override {
        // The root controller is fetched first because window() returns the new window once
        // setWindow has run, and that one has no root yet.
        UIViewController* root = window()->rootViewController();
        setWindow(std::make_unique<IdleWindow>(UIScreen::mainScreen().bounds()));
        window()->setRootViewController(root);
        return true;
    }
};

void registerLayouts() {
    Layouts::registerWindow("WholeWayMain", [] {
        auto window = std::make_unique<UIWindow>();
        window->setRootViewController(new UINavigationController(new SignInScreen));
        return window;
    });
    Layouts::registerView("SignInScreen", [](UIViewController* owner) {
        // The cast relies on the name this layout is registered under matching the class of the
        // owner. A typing error in either name would not be caught by the compiler.
        auto* screen = static_cast<SignInScreen*>(owner);
        auto* view = new UIView({0, 0, 320, 460});
        screen->txtLogin = new UITextField({40, 100, 240, 31});
        screen->txtLogin->setAccessibilityIdentifier("txtLogin");
        screen->txtLogin->setBorderStyle(UITextBorderStyleRoundedRect);
        auto* button = new UIButton(UIButtonTypeRoundedRect, {40, 150, 240, 40});
        button->setTitle("Log ind", UIControlStateNormal);
        button->setAccessibilityIdentifier("btnLogin");
        button->addTarget(screen, &SignInScreen::SendLogin, UIControlEventTouchUpInside);
        view->addSubview(screen->txtLogin);
        view->addSubview(button);
        return view;
    });
    Layouts::registerView("ListScreen", [](UIViewController* owner) {
        auto* screen = static_cast<ListScreen*>(owner);
        auto* view = new UIView({0, 0, 320, 460});
        screen->table = new UITableView({0, 0, 320, 400});
        screen->table->setAccessibilityIdentifier("list");
        screen->table->setDataSource(screen);
        view->addSubview(screen->table);
        return view;
    });
    SegueRegistry::registerSegue("SignInScreen", "toList", [] { return new ListScreen; });
}

TEST(WholeWay, SignInThroughTheEventPathThenSignedOutAfterFourIdleHours) {
    TestClock clock;
    registerLayouts();
    UIApplication* application = UIApplication::sharedApplication();
    application->launch(std::make_unique<Delegate>(), "WholeWayMain");
    // The cast gives null if the key window is still the plain UIWindow of the layout, so the
    // assertion below also proves that the delegate's swap took effect.
    auto* window = qobject_cast<IdleWindow*>(application->keyWindow());
    ASSERT_NE(window, nullptr);
    TouchDriver driver;

    ASSERT_TRUE(driver.tap("txtLogin"));
    driver.type("4711");
    ASSERT_TRUE(driver.tap("btnLogin"));
    EXPECT_EQ(UITextField::currentFirstResponder(), nullptr); // its screen left the display

    const QList<QStringList> rows = TouchDriver::rows(driver.find<UITableView>("list"));
    // An assertion rather than an expectation, since rows.first() below needs a row to exist.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.first(), QStringList({"4711 række 0"}));
    ASSERT_NE(window->idleTimer, nullptr);

    // The timer was started by the taps before the clock moved, so it is due at 14400 seconds, or
    // 4 × 3600. At 14399 nothing may show; one second more must bring the alert.
    clock.advance(14399);
    EXPECT_TRUE(driver.alerts().isEmpty());
    clock.advance(1);
    TouchDriver::settle();

    ASSERT_EQ(driver.alerts().size(), 1);
    EXPECT_EQ(driver.alerts().first().title, "Timeout");
    EXPECT_NE(driver.find("txtLogin"), nullptr);
    EXPECT_EQ(driver.find("list"), nullptr);
    EXPECT_TRUE(driver.tapAlertButton("OK"));
    // The path is built from the directory of the test program, so it does not depend on the
    // working directory.
    EXPECT_TRUE(driver.grab(
        QDir(QCoreApplication::applicationDirPath()).filePath("toolkit-whole-way.png")));
}

} // namespace

#include "WholeWayTest.moc"
