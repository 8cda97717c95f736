#include "TouchDriver.h"
#include "UIButton.h"
#include "UIEvent.h"
#include "UITextField.h"
#include "UIViewController.h"
#include "UIWindow.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

// What a watching window (the idle watch) sees: each event after the normal delivery.
class WatchingWindow : public UIWindow {
    Q_OBJECT
public:
    struct Seen {
        QList<UITouchPhase> phases;
        int tapsDeliveredBefore;
        QEvent::Type type;
    };
    QList<Seen> seen;
    const int* taps = nullptr;

    void sendEvent(UIEvent& event) override {
        UIWindow::sendEvent(event);
        QList<UITouchPhase> phases;
        for (const UITouch& touch : event.allTouches()) {
            phases << touch.phase();
        }
        seen.append({phases, *taps, event.qtEvent()->type()});
    }

    QList<UITouchPhase> touchPhases() const {
        QList<UITouchPhase> all;
        for (const Seen& entry : seen) {
            all << entry.phases;
        }
        return all;
    }
};

class EventPathTest : public testing::Test {
protected:
    WatchingWindow window;
    UIViewController screen;
    UIButton* button = nullptr;
    int taps = 0;
    TouchDriver driver{&window};

    void SetUp() override {
        window.taps = &taps;
        window.setRootViewController(&screen);
        button = new UIButton(UIButtonTypeRoundedRect, {40, 100, 240, 44});
        button->setAccessibilityIdentifier("btnLogin");
        button->addTarget(
            &screen, [this](QObject*) { ++taps; }, UIControlEventTouchUpInside);
        screen.view()->addSubview(button);
        window.makeKeyAndVisible();
        window.seen.clear();
    }
};

TEST_F(EventPathTest, MouseTapReachesSendEventAfterTheButtonHandledIt) {
    ASSERT_TRUE(driver.tap(button));

    EXPECT_EQ(taps, 1);
    EXPECT_EQ(window.touchPhases(), QList<UITouchPhase>({UITouchPhaseBegan, UITouchPhaseEnded}));
    const auto release = std::find_if(window.seen.begin(), window.seen.end(), [](const auto& s) {
        return s.phases == QList<UITouchPhase>{UITouchPhaseEnded};
    });
    ASSERT_NE(release, window.seen.end());
    EXPECT_EQ(release->tapsDeliveredBefore, 1); // the screen saw the tap before the window
}

TEST_F(EventPathTest, DragMovesBetweenBeganAndEnded) {
    driver.drag({20, 300}, {20, 200}, 4);

    const QList<UITouchPhase> phases = window.touchPhases();
    ASSERT_GE(phases.size(), 3);
    EXPECT_EQ(phases.first(), UITouchPhaseBegan);
    EXPECT_EQ(phases.last(), UITouchPhaseEnded);
    EXPECT_EQ(phases.count(UITouchPhaseMoved), phases.size() - 2);
}

TEST_F(EventPathTest, FingerOnATouchScreenGivesTouchPhasesOnceAndPressesTheButton) {
    ASSERT_TRUE(driver.touch(button));

    EXPECT_EQ(taps, 1);
    // The mouse events Qt makes from the finger for the button carry no second set of touches.
    EXPECT_EQ(window.touchPhases(), QList<UITouchPhase>({UITouchPhaseBegan, UITouchPhaseEnded}));
    const bool sawTouchEvent =
        std::any_of(window.seen.begin(), window.seen.end(),
                    [](const auto& s) { return s.type == QEvent::TouchBegin; });
    EXPECT_TRUE(sawTouchEvent);
}

TEST_F(EventPathTest, KeysPassWithAnEmptyTouchSet) {
    auto* field = new UITextField({40, 200, 240, 30});
    screen.view()->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    window.seen.clear();

    driver.type("7");

    EXPECT_EQ(field->text(), "7");
    ASSERT_FALSE(window.seen.isEmpty());
    for (const auto& entry : window.seen) {
        EXPECT_TRUE(entry.phases.isEmpty());
    }
    const bool sawKey = std::any_of(window.seen.begin(), window.seen.end(),
                                    [](const auto& s) { return s.type == QEvent::KeyPress; });
    EXPECT_TRUE(sawKey);
}

TEST(TouchPhases, QtTouchPointStatesMapToThePhases) {
    const QPointingDevice* device = QPointingDevice::primaryPointingDevice();
    QEventPoint pressed(1, QEventPoint::Pressed, {1, 1}, {1, 1});
    QEventPoint moved(2, QEventPoint::Updated, {2, 2}, {2, 2});
    QEventPoint still(3, QEventPoint::Stationary, {3, 3}, {3, 3});
    QEventPoint released(4, QEventPoint::Released, {4, 4}, {4, 4});
    QTouchEvent update(QEvent::TouchUpdate, device, Qt::NoModifier,
                       {pressed, moved, still, released});
    QTouchEvent cancel(QEvent::TouchCancel, device, Qt::NoModifier, {moved});

    QList<UITouchPhase> phases;
    for (const UITouch& touch : UIEvent::touchesOf(&update)) {
        phases << touch.phase();
    }
    EXPECT_EQ(phases, QList<UITouchPhase>({UITouchPhaseBegan, UITouchPhaseMoved,
                                           UITouchPhaseStationary, UITouchPhaseEnded}));
    ASSERT_EQ(UIEvent::touchesOf(&cancel).size(), 1);
    EXPECT_EQ(UIEvent::touchesOf(&cancel).first().phase(), UITouchPhaseCancelled);

    QMouseEvent hover(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    EXPECT_TRUE(UIEvent::touchesOf(&hover).isEmpty());
    EXPECT_FALSE(UIEvent(nullptr, &hover).anyObject().has_value());
}

} // namespace

#include "EventPathTest.moc"
