/*
 * Sets up and tears down the surroundings of a screen test: documents directory, layouts,
 * services, a window and the driver that touches it. SetUp prepares the app, and show or
 * showNavigationOverAPlainRoot then puts a window up. The file also holds the shared checks for
 * signing out and two tools for the background writer: storeWritesDone waits for it,
 * HeldStoreWriter stalls it.
 */
#include "ScreenTest.h"

#include "DocumentsDirectory.h"
#include "IdleNotification.h"
#include "LogOutWindow.h"
#include "NSNotificationCenter.h"
#include "QtPrinters.h"
#include "ServiceConfiguration.h"
#include "StoreWriter.h"
#include "UIAlertView.h"
#include "UINavigationController.h"
#include "UIScreen.h"
#include "Wait.h"
// The app's layouts; the toolkit's registry header has the same name.
#include <AppLayouts.h>

#include <QCoreApplication>
#include <QDir>

void ScreenTest::SetUp() {
    ASSERT_TRUE(documents.isValid());
    registerLayouts();
    ServiceConfiguration::setServiceURLOverride(QStringLiteral("http://127.0.0.1:9"));
    setDocumentsDirectory(documents.path());
    services.emplace();
}

void ScreenTest::TearDown() {
    while (UIAlertView::closeNewest()) {
    }
    // The driver works on a plain pointer to the window, so it goes first; show keeps the same
    // order.
    driver.reset();
    window.reset();
    TouchDriver::settle();
}

void ScreenTest::show(std::unique_ptr<UIWindow> shown) {
    driver.reset();
    window = std::move(shown);
    window->makeKeyAndVisible();
    driver = std::make_unique<TouchDriver>(window.get());
}

void ScreenTest::showNavigationOverAPlainRoot(bool navigationBarHidden) {
    auto idleWatching = std::make_unique<LogOutWindow>(UIScreen::mainScreen().bounds());
    auto* root = new UINavigationController(new UIViewController);
    if (navigationBarHidden) {
        root->setNavigationBarHidden(true, false);
    }
    idleWatching->setRootViewController(root);
    show(std::move(idleWatching));
    TouchDriver::settle();
}

UINavigationController* ScreenTest::navigation() const {
    // Null when the window's root is not a navigation controller.
    return qobject_cast<UINavigationController*>(window->rootViewController());
}

HeldStoreWriter::HeldStoreWriter() {
    // The write waits on the future until release, and writes handed over later queue up behind
    // it.
    StoreWriter::shared().write(
        [held = _held.get_future().share()](SQLDataController&) { held.wait(); }, nullptr, [] {});
}

HeldStoreWriter::~HeldStoreWriter() {
    release();
}

void HeldStoreWriter::release() {
    // A promise can be set once; a second set_value throws. The flag lets the destructor follow an
    // earlier release.
    if (!_released) {
        _released = true;
        _held.set_value();
    }
}

bool ScreenTest::storeWritesDone() {
    // The writes are made in order and answered in order: once this one is answered, every one
    // handed over before it is too.
    QObject context;
    bool answered = false;
    StoreWriter::shared().write([](SQLDataController&) {}, &context, [&] { answered = true; });
    return waitUntil([&] { return answered; });
}

QStringList ScreenTest::alertTitles() const {
    QStringList titles;
    for (const UIAlertView::Showing& alert : UIAlertView::showingAlerts()) {
        titles.append(alert.title);
    }
    return titles;
}

int ScreenTest::idleObservers() {
    return NSNotificationCenter::defaultCenter().observerCount(IdleTimeDidExceed);
}

void ScreenTest::expectSignOutAfterFourIdleHours(const QString& touched) {
    // Noted beforehand, so the check also fits a screen that is presented or lies deeper in the
    // stack.
    const qsizetype depth = navigation()->viewControllers().size();
    UIViewController* const presented = navigation()->presentedViewController();
    ASSERT_TRUE(driver->tap(touched));
    EXPECT_EQ(idleObservers(), 1);
    // Four hours are 4 × 3600 = 14400 seconds. One second short of that nothing may change; the
    // last second signs out.
    clock.advance(14399);
    TouchDriver::settle();
    EXPECT_EQ(navigation()->viewControllers().size(), depth);
    EXPECT_EQ(navigation()->presentedViewController(), presented);
    EXPECT_TRUE(alertTitles().isEmpty());
    clock.advance(1);
    expectSignedOutByTheTimeout();
}

void ScreenTest::expectSignedOutByTheTimeout() {
    driver->waitForTransitions();
    TouchDriver::settle();
    EXPECT_EQ(navigation()->presentedViewController(), nullptr);
    EXPECT_EQ(navigation()->viewControllers().size(), 1);
    // The alert tells the time-out apart from signing out by hand, which shows none.
    EXPECT_EQ(alertTitles(), QStringList{QStringLiteral("Timeout")});
    EXPECT_EQ(idleObservers(), 0);
}

void ScreenTest::expectSignOutByHand(const QString& button) {
    ASSERT_TRUE(driver->tap(button));
    driver->waitForTransitions();
    TouchDriver::settle();
    EXPECT_EQ(navigation()->viewControllers().size(), 1);
    EXPECT_TRUE(alertTitles().isEmpty());
    EXPECT_EQ(idleObservers(), 0);
}

void ScreenTest::grab(const QString& name) const {
    EXPECT_TRUE(driver->grab(
        QDir(QCoreApplication::applicationDirPath()).filePath(name + QStringLiteral(".png"))));
}
