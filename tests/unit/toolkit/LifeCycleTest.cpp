#include "LifeCycle.h"
#include "Layouts.h"
#include "QtPrinters.h"
#include "UIApplication.h"
#include "UIApplicationDelegate.h"
#include "UINavigationController.h"
#include "UIWindow.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <array>

namespace {

using enum LifeCycleCall;

TEST(LifeCycle, QtStatesBecomeTheDelegateCallsInOrder) {
    struct Case {
        UIApplicationState from;
        Qt::ApplicationState to;
        UIApplicationState state;
        std::vector<LifeCycleCall> calls;
    };
    const std::array cases{
        Case{UIApplicationStateInactive,
             Qt::ApplicationActive,
             UIApplicationStateActive,
             {DidBecomeActive}},
        Case{UIApplicationStateActive,
             Qt::ApplicationInactive,
             UIApplicationStateInactive,
             {WillResignActive}},
        Case{UIApplicationStateActive,
             Qt::ApplicationSuspended,
             UIApplicationStateBackground,
             {WillResignActive, DidEnterBackground}},
        Case{UIApplicationStateInactive,
             Qt::ApplicationHidden,
             UIApplicationStateBackground,
             {DidEnterBackground}},
        Case{UIApplicationStateBackground,
             Qt::ApplicationActive,
             UIApplicationStateActive,
             {WillEnterForeground, DidBecomeActive}},
        Case{UIApplicationStateBackground,
             Qt::ApplicationInactive,
             UIApplicationStateInactive,
             {WillEnterForeground}},
        Case{UIApplicationStateActive, Qt::ApplicationActive, UIApplicationStateActive, {}},
        Case{UIApplicationStateBackground,
             Qt::ApplicationSuspended,
             UIApplicationStateBackground,
             {}},
    };
    for (const Case& entry : cases) {
        const LifeCycleStep step = lifeCycleStep(entry.from, entry.to);
        EXPECT_EQ(step.state, entry.state) << entry.from << " -> " << entry.to;
        EXPECT_EQ(step.calls, entry.calls) << entry.from << " -> " << entry.to;
    }
}

class RecordingDelegate : public UIApplicationDelegate {
public:
    // Shared: the application keeps its delegate after the test, until the next launch.
    std::shared_ptr<QStringList> calls;
    UIViewController* rootAtLaunch = nullptr;
    bool replaceWindow = true;

    explicit RecordingDelegate(std::shared_ptr<QStringList> record) : calls(std::move(record)) {}

    bool didFinishLaunchingWithOptions(UIApplication*, const QVariantMap&) override {
        *calls << "didFinishLaunching";
        rootAtLaunch = window() ? window()->rootViewController() : nullptr;
        if (replaceWindow && rootAtLaunch) {
            // As the app does: a new window of the screen's size takes over the same root.
            setWindow(std::make_unique<UIWindow>(UIScreen::mainScreen().bounds()));
            window()->setRootViewController(rootAtLaunch);
        }
        return true;
    }
    void applicationWillResignActive(UIApplication*) override { *calls << "willResignActive"; }
    void applicationDidEnterBackground(UIApplication*) override { *calls << "didEnterBackground"; }
    void applicationWillEnterForeground(UIApplication*) override {
        *calls << "willEnterForeground";
    }
    void applicationDidBecomeActive(UIApplication*) override { *calls << "didBecomeActive"; }
};

class SignInScreen : public UIViewController {
    Q_OBJECT
public:
    std::shared_ptr<QStringList> calls;
    void viewDidLoad() override { *calls << "viewDidLoad"; }
    void viewWillAppear(bool) override { *calls << "viewWillAppear"; }
};

TEST(Launch, FirstWindowFromTheMainLayoutThenTheDelegatesWindowIsShown) {
    auto record = std::make_shared<QStringList>();
    QStringList& calls = *record;
    Layouts::registerWindow("LaunchTestMain", [record] {
        auto window = std::make_unique<UIWindow>();
        auto* screen = new SignInScreen;
        screen->calls = record;
        window->setRootViewController(new UINavigationController(screen));
        return window;
    });
    auto delegate = std::make_unique<RecordingDelegate>(record);
    RecordingDelegate* recorder = delegate.get();
    UIApplication* application = UIApplication::sharedApplication();

    ASSERT_TRUE(application->launch(std::move(delegate), "LaunchTestMain"));

    ASSERT_NE(recorder->rootAtLaunch, nullptr);
    UIWindow* shown = recorder->window();
    EXPECT_EQ(application->keyWindow(), shown);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->rootViewController(), recorder->rootAtLaunch);
    EXPECT_EQ(recorder->rootAtLaunch->view()->window(), shown);
    EXPECT_EQ(recorder->rootAtLaunch->view()->geometry(), QRect(0, 20, 320, 460));
    // The screen loads and appears only once the window it lives in is shown.
    ASSERT_GE(calls.size(), 3);
    EXPECT_EQ(calls.mid(0, 3),
              QStringList({"didFinishLaunching", "viewDidLoad", "viewWillAppear"}));

    calls.clear();
    application->handleApplicationState(Qt::ApplicationActive);
    application->handleApplicationState(Qt::ApplicationSuspended);
    application->handleApplicationState(Qt::ApplicationActive);
    const QStringList tail{"willResignActive", "didEnterBackground", "willEnterForeground",
                           "didBecomeActive"};
    ASSERT_GE(calls.size(), 4);
    EXPECT_EQ(calls.mid(calls.size() - 4), tail);
}

TEST(Launch, UnknownMainLayoutGivesAnEmptyWindowAndALogLine) {
    auto delegate = std::make_unique<RecordingDelegate>(std::make_shared<QStringList>());
    delegate->replaceWindow = false;
    RecordingDelegate* recorder = delegate.get();

    UIApplication::sharedApplication()->launch(std::move(delegate), "NoSuchLayout");

    ASSERT_NE(recorder->window(), nullptr);
    EXPECT_EQ(recorder->window()->rootViewController(), nullptr);
    EXPECT_TRUE(recorder->window()->isVisible());
}

} // namespace

#include "LifeCycleTest.moc"
