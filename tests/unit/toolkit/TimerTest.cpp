#include "Clock.h"
#include "NSTimer.h"
#include "QtPrinters.h"
#include "TestClock.h"
#include "Wait.h"

#include <QList>
#include <QObject>

#include <gtest/gtest.h>

namespace {

class TimerTest : public testing::Test {
protected:
    TestClock clock;
    QObject target;
    QList<QDateTime> fired; // Clock::now() at each firing
    QStringList order;

    std::shared_ptr<NSTimer> schedule(double seconds, bool repeats, const QString& tag = {}) {
        return NSTimer::scheduledTimerWithTimeInterval(
            seconds, &target,
            [this, tag](NSTimer*) {
                fired << Clock::now();
                order << tag;
            },
            repeats);
    }
};

TEST_F(TimerTest, OneShotFiresOnceAtItsDueInstantAndIsThenInvalid) {
    const QDateTime start = Clock::now();
    auto timer = schedule(14400, false);
    EXPECT_EQ(timer->fireDate(), start.addSecs(14400));

    clock.advance(14399.999);
    EXPECT_TRUE(fired.isEmpty());
    clock.advance(0.001);
    clock.advance(50000);

    ASSERT_EQ(fired.size(), 1);
    EXPECT_EQ(fired.first(), start.addSecs(14400));
    EXPECT_FALSE(timer->isValid());
}

TEST_F(TimerTest, SetFireDateMovesTheSameTimer) {
    const QDateTime start = Clock::now();
    auto timer = schedule(14400, false);
    clock.advance(100);
    NSTimer* same = timer.get();
    timer->setFireDate(Clock::now().addSecs(14400));

    clock.advance(14399);
    EXPECT_TRUE(fired.isEmpty());
    clock.advance(1);

    ASSERT_EQ(fired.size(), 1);
    EXPECT_EQ(fired.first(), start.addSecs(14500));
    EXPECT_EQ(timer.get(), same);
}

TEST_F(TimerTest, FireDateInThePastFiresAtTheNextAdvance) {
    auto timer = schedule(60, false);
    timer->setFireDate(Clock::now().addSecs(-5));
    EXPECT_TRUE(fired.isEmpty());
    clock.advance(0);
    EXPECT_EQ(fired.size(), 1);
}

TEST_F(TimerTest, RepeatingTimerFiresEveryIntervalAndStopsWhenInvalidated) {
    const QDateTime start = Clock::now();
    auto timer = schedule(10, true);

    clock.advance(35);
    ASSERT_EQ(fired.size(), 3);
    EXPECT_EQ(fired.at(2), start.addSecs(30));

    timer->invalidate();
    clock.advance(100);
    EXPECT_EQ(fired.size(), 3);
}

TEST_F(TimerTest, SeveralTimersFireInDueOrderWithinOneAdvance) {
    schedule(30, false, "late");
    schedule(10, false, "early");
    schedule(10, false, "early-second");
    auto cancelled = schedule(20, false, "cancelled");
    cancelled->invalidate();

    clock.advance(60);

    EXPECT_EQ(order, QStringList({"early", "early-second", "late"}));
}

TEST_F(TimerTest, TimerWhoseTargetIsGoneDoesNotFire) {
    auto owner = std::make_unique<QObject>();
    int calls = 0;
    auto timer = NSTimer::scheduledTimerWithTimeInterval(
        5, owner.get(), [&](NSTimer*) { ++calls; }, false);
    owner.reset();

    clock.advance(10);

    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(TimerTest, TimerMadeByAnActionFiresWithinTheSameAdvance) {
    std::shared_ptr<NSTimer> made;
    auto maker = NSTimer::scheduledTimerWithTimeInterval(
        5, &target, [&](NSTimer*) { made = schedule(5, false); }, false);
    const QDateTime start = Clock::now();

    clock.advance(12);

    ASSERT_EQ(fired.size(), 1);
    EXPECT_EQ(fired.first(), start.addSecs(10));
    EXPECT_EQ(Clock::now(), start.addSecs(12));
}

TEST(TimerRealClock, ShortTimerFiresFromTheMainLoop) {
    QObject target;
    bool fired = false;
    auto timer = NSTimer::scheduledTimerWithTimeInterval(
        0.005, &target, [&](NSTimer*) { fired = true; }, false);

    EXPECT_TRUE(waitUntil([&] { return fired; }, std::chrono::seconds(2)));
}

TEST(TimerRealClock, TimerMadeUnderTheSystemClockWaitsForTheTestClockOnceInstalled) {
    QObject target;
    int calls = 0;
    auto timer = NSTimer::scheduledTimerWithTimeInterval(
        3600, &target, [&](NSTimer*) { ++calls; }, false);
    TestClock clock(Clock::now());

    clock.advance(3599);
    EXPECT_EQ(calls, 0);
    clock.advance(2);
    EXPECT_EQ(calls, 1);
}

} // namespace
