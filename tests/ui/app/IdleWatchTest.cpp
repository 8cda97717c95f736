#include "AppDelegate.h"
#include "IdleNotification.h"
#include "LogCapture.h"
#include "LogOutWindow.h"
#include "NSNotificationCenter.h"
#include "NSTimer.h"
#include "QtPrinters.h"
#include "TestClock.h"
#include "TouchDriver.h"
#include "UIApplication.h"
#include "UIButton.h"
#include "UIScreen.h"
#include "UIViewController.h"

#include <Layouts.h>

#include <Clock.h>

#include <QPointingDevice>
#include <QTest>
#include <QTouchEvent>

#include <gtest/gtest.h>

#include <functional>

// The idle watch of the app's window, driven through the window's event path with the test
// clock: a plain screen with one button stands in for the app's screens.
namespace {

constexpr qint64 idleMs = 14400 * 1000;

class IdleWatchTest : public testing::Test {
public:
    void SetUp() override {
        Layouts::registerWindow(QStringLiteral("IdleWatchWindow"), [] {
            auto window = std::make_unique<UIWindow>(UIScreen::mainScreen().bounds());
            auto* screen = new UIViewController(QStringLiteral("IdleWatchScreen"));
            window->setRootViewController(screen);
            return window;
        });
        Layouts::registerView(QStringLiteral("IdleWatchScreen"), [](UIViewController*) {
            auto* view = new UIView({0, 0, 320, 460});
            auto* button = new UIButton(UIButtonTypeRoundedRect, {40, 200, 240, 44});
            button->setAccessibilityIdentifier(QStringLiteral("button"));
            button->setTitle(QStringLiteral("Tryk"), UIControlStateNormal);
            view->addSubview(button);
            return view;
        });
        application()->launch(std::make_unique<AppDelegate>(), QStringLiteral("IdleWatchWindow"));
        application()->handleApplicationState(Qt::ApplicationActive);
        NSNotificationCenter::defaultCenter().addObserver(
            &observer, [this](const NSNotification&) { ++posted; }, IdleTimeDidExceed);
    }
    void TearDown() override { NSNotificationCenter::defaultCenter().removeObserver(&observer); }

    static UIApplication* application() { return UIApplication::sharedApplication(); }
    LogOutWindow* window() const { return qobject_cast<LogOutWindow*>(application()->keyWindow()); }
    QWindow* handle() const { return window()->windowHandle(); }
    QPoint buttonPoint() const {
        UIView* button = driver.find(QStringLiteral("button"));
        return button->mapTo(window(), button->rect().center());
    }
    QDateTime dueIn(qint64 ms) const { return clock.now().addMSecs(ms); }

    void press() { QTest::mousePress(handle(), Qt::LeftButton, Qt::NoModifier, buttonPoint()); }
    void release() { QTest::mouseRelease(handle(), Qt::LeftButton, Qt::NoModifier, buttonPoint()); }
    void tap() {
        press();
        release();
    }
    void sendTouch(QEvent::Type type, QEventPoint::State state) {
        static QPointingDevice* device = QTest::createTouchDevice();
        const QPointF at = buttonPoint();
        QTouchEvent event(type, device, Qt::NoModifier, {QEventPoint(1, state, at, at)});
        QCoreApplication::sendEvent(handle(), &event);
    }

    TestClock clock;
    LogCapture log{LogCapture::Trace::on};
    TouchDriver driver;
    QObject observer;
    int posted = 0;
};

TEST_F(IdleWatchTest, LaunchAndActivationWithoutATouchNeverArmOrPost) {
    ASSERT_NE(window(), nullptr); // the delegate put the screens into the idle-watching window
    EXPECT_NE(driver.find(QStringLiteral("button")), nullptr);
    application()->handleApplicationState(Qt::ApplicationInactive);
    application()->handleApplicationState(Qt::ApplicationActive);
    clock.advance(20000);

    EXPECT_EQ(window()->idleTimer(), nullptr);
    EXPECT_FALSE(window()->timerFireDate().isValid());
    EXPECT_EQ(posted, 0);
    EXPECT_TRUE(log.contains(QStringLiteral("applicationWillResignActive idleTime 0.000000")));
}

TEST_F(IdleWatchTest, TheFirstTouchArmsAFourHourTimerThatPostsOnceWhenItRunsOut) {
    const QDateTime due = dueIn(idleMs);
    press();
    ASSERT_NE(window()->idleTimer(), nullptr);
    EXPECT_EQ(window()->idleTimer()->fireDate(), due);
    EXPECT_EQ(window()->timerFireDate(), due);
    release(); // at the same instant: less than a second since the arming
    EXPECT_EQ(window()->timerFireDate(), due);

    clock.advanceMs(idleMs - 1);
    EXPECT_EQ(posted, 0);
    clock.advanceMs(1);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(window()->idleTimer(), nullptr);
    EXPECT_EQ(window()->timerFireDate(), due); // keeps the instant that has passed
    clock.advance(3 * 14400);
    EXPECT_EQ(posted, 1);
}

struct LaterEvent {
    const char* name;
    qint64 afterMs;
    std::function<void(IdleWatchTest&)> send;
    bool rearms;
};

void PrintTo(const LaterEvent& event, std::ostream* out) {
    *out << event.name;
}

class IdleWatchEventTest : public IdleWatchTest, public testing::WithParamInterface<LaterEvent> {};

TEST_P(IdleWatchEventTest, AnEventAfterTheArmingMovesTheDueInstantOnlyWhenItShould) {
    const QDateTime firstDue = dueIn(idleMs);
    tap();
    clock.advanceMs(GetParam().afterMs);
    const QDateTime movedDue = dueIn(idleMs);

    GetParam().send(*this);

    const QDateTime expected = GetParam().rearms ? movedDue : firstDue;
    ASSERT_NE(window()->idleTimer(), nullptr);
    EXPECT_EQ(window()->idleTimer()->fireDate(), expected);
    EXPECT_EQ(window()->timerFireDate(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Events, IdleWatchEventTest,
    testing::Values(
        LaterEvent{"TapHalfASecondLater", 500, [](IdleWatchTest& fixture) { fixture.tap(); },
                   false},
        LaterEvent{"TapJustUnderASecondLater", 999, [](IdleWatchTest& fixture) { fixture.tap(); },
                   false},
        LaterEvent{"TapOneAndAHalfSecondsLater", 1500,
                   [](IdleWatchTest& fixture) { fixture.tap(); }, true},
        LaterEvent{"FingerDownOnATouchScreen", 5000,
                   [](IdleWatchTest& fixture) {
                       fixture.sendTouch(QEvent::TouchBegin, QEventPoint::State::Pressed);
                   },
                   true},
        LaterEvent{"FingerLiftedFromATouchScreen", 5000,
                   [](IdleWatchTest& fixture) {
                       fixture.sendTouch(QEvent::TouchEnd, QEventPoint::State::Released);
                   },
                   true},
        LaterEvent{"TouchThatMoves", 5000,
                   [](IdleWatchTest& fixture) {
                       fixture.sendTouch(QEvent::TouchUpdate, QEventPoint::State::Updated);
                   },
                   false},
        LaterEvent{"TouchThatStaysStill", 5000,
                   [](IdleWatchTest& fixture) {
                       fixture.sendTouch(QEvent::TouchUpdate, QEventPoint::State::Stationary);
                   },
                   false},
        LaterEvent{"TouchThatIsCancelled", 5000,
                   [](IdleWatchTest& fixture) {
                       fixture.sendTouch(QEvent::TouchCancel, QEventPoint::State::Released);
                   },
                   false},
        LaterEvent{"KeyPressWithoutATouch", 5000,
                   [](IdleWatchTest& fixture) { QTest::keyClick(fixture.handle(), Qt::Key_A); },
                   false}),
    [](const testing::TestParamInfo<LaterEvent>& event) { return std::string(event.param.name); });

TEST_F(IdleWatchTest, ADragRearmsWhenTheFingerGoesDownAndWhenItIsLiftedNotWhileItMoves) {
    press();
    clock.advance(2);
    const QDateTime downDue = dueIn(idleMs);
    press(); // the second finger-down of the drag, two seconds after the first tap's arming
    release();
    EXPECT_EQ(window()->timerFireDate(), downDue);

    press();
    clock.advance(3);
    const QPoint to = buttonPoint() + QPoint(30, 0);
    QMouseEvent move(QEvent::MouseMove, to, handle()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(handle(), &move);
    EXPECT_EQ(window()->timerFireDate(), dueIn(idleMs - 3000)); // armed at the finger-down
    clock.advance(3);
    const QDateTime upDue = dueIn(idleMs);
    QTest::mouseRelease(handle(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(window()->timerFireDate(), upDue);
}

TEST_F(IdleWatchTest, ABackgroundStayOfFiftySecondsWithAHundredLeftKeepsTheDueInstant) {
    tap();
    const QDateTime due = window()->timerFireDate();
    clock.advance(14300);
    application()->handleApplicationState(Qt::ApplicationInactive);
    application()->handleApplicationState(Qt::ApplicationSuspended);
    clock.advance(50);
    application()->handleApplicationState(Qt::ApplicationActive);

    EXPECT_TRUE(log.contains(QStringLiteral("applicationWillResignActive idleTime 100.000000")));
    EXPECT_TRUE(log.contains(QStringLiteral("fireTime 50.000000")));
    EXPECT_EQ(window()->timerFireDate(), due);
    EXPECT_EQ(window()->idleTimer()->fireDate(), due);
    EXPECT_EQ(posted, 0);
    clock.advance(50);
    EXPECT_EQ(posted, 1);
}

TEST_F(IdleWatchTest, ComingBackAfterTheDueInstantPostsOnceAndTheNextTouchStartsANewPeriod) {
    tap();
    const QDateTime due = window()->timerFireDate();
    application()->handleApplicationState(Qt::ApplicationInactive);
    application()->handleApplicationState(Qt::ApplicationSuspended);
    // The device sleeps: the wall clock goes on while no timer fires.
    const QDateTime awake = clock.now().addSecs(14500);
    Clock::setSource([awake] { return awake; });
    application()->handleApplicationState(Qt::ApplicationActive);
    Clock::setSource([this] { return clock.now(); });

    EXPECT_EQ(posted, 1);
    EXPECT_EQ(window()->idleTimer(), nullptr);
    EXPECT_EQ(window()->timerFireDate(), due);
    EXPECT_TRUE(log.contains(QStringLiteral("applicationWillResignActive idleTime 14400.000000")));
    clock.advance(14600); // the overdue timer would fire here had it not been cancelled
    EXPECT_EQ(posted, 1);

    const QDateTime next = dueIn(idleMs);
    tap();
    ASSERT_NE(window()->idleTimer(), nullptr);
    EXPECT_EQ(window()->timerFireDate(), next);
    application()->handleApplicationState(Qt::ApplicationInactive);
    EXPECT_TRUE(log.contains(QStringLiteral("applicationWillResignActive idleTime 14400.000000")));
}

TEST_F(IdleWatchTest, ResigningActiveAfterTheDueInstantLogsANegativeIdleTime) {
    tap();
    clock.advance(14410);
    application()->handleApplicationState(Qt::ApplicationInactive);
    EXPECT_TRUE(log.contains(QStringLiteral("applicationWillResignActive idleTime -10.000000")));
}

} // namespace
