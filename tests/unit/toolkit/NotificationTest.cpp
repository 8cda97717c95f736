#include "NSNotificationCenter.h"
#include "NSNotificationQueue.h"
#include "QtPrinters.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

class NotificationTest : public testing::Test {
protected:
    NSNotificationCenter center;
    QObject first;
    QObject second;
    QStringList delivered;

    void observe(QObject& observer, const QString& tag, const QString& name) {
        center.addObserver(
            &observer,
            [this, tag](const NSNotification& note) { delivered << tag + ":" + note.name(); },
            name);
    }
};

TEST_F(NotificationTest, DeliversAtOnceInRegistrationOrderByName) {
    observe(first, "first", "IdleTimeDidExceed");
    observe(second, "second", "IdleTimeDidExceed");
    observe(second, "other", "SomethingElse");

    center.postNotificationName("IdleTimeDidExceed");

    EXPECT_EQ(delivered, QStringList({"first:IdleTimeDidExceed", "second:IdleTimeDidExceed"}));
}

TEST_F(NotificationTest, RemovedObserverHearsNothingAndOthersStay) {
    observe(first, "first", "IdleTimeDidExceed");
    observe(first, "first", "SomethingElse");
    observe(second, "second", "IdleTimeDidExceed");

    center.removeObserver(&first, "IdleTimeDidExceed");
    center.postNotificationName("IdleTimeDidExceed");
    center.postNotificationName("SomethingElse");

    EXPECT_EQ(delivered, QStringList({"second:IdleTimeDidExceed", "first:SomethingElse"}));
}

TEST_F(NotificationTest, SenderFilterMatchesOnlyThatSender) {
    QObject sender;
    center.addObserver(
        &first, [this](const NSNotification&) { delivered << "filtered"; }, "Changed", &sender);

    center.postNotificationName("Changed");
    center.postNotificationName("Changed", &sender);

    EXPECT_EQ(delivered, QStringList({"filtered"}));
}

TEST_F(NotificationTest, ObserverRemovedOrDestroyedDuringPostingIsSkipped) {
    auto doomed = std::make_unique<QObject>();
    center.addObserver(
        &first,
        [&](const NSNotification&) {
            delivered << "first";
            center.removeObserver(&second);
            doomed.reset();
        },
        "Go");
    observe(second, "second", "Go");
    center.addObserver(
        doomed.get(), [this](const NSNotification&) { delivered << "doomed"; }, "Go");

    center.postNotificationName("Go");

    EXPECT_EQ(delivered, QStringList({"first"}));
    EXPECT_EQ(center.observerCount("Go"), 1);
}

TEST_F(NotificationTest, ObserverAddedDuringPostingWaitsForTheNextPost) {
    center.addObserver(
        &first,
        [&](const NSNotification&) {
            delivered << "first";
            observe(second, "late", "Go");
        },
        "Go");

    center.postNotificationName("Go");
    EXPECT_EQ(delivered, QStringList({"first"}));
}

TEST_F(NotificationTest, QueuePostNowPostsBeforeReturningAndDropsCoalescedWaiting) {
    NSNotificationQueue queue(center);
    observe(first, "first", "IdleTimeDidExceed");

    queue.enqueueNotification(NSNotification("IdleTimeDidExceed"), NSPostASAP);
    EXPECT_EQ(queue.waitingCount(), 1);
    queue.enqueueNotification(NSNotification("IdleTimeDidExceed"), NSPostNow,
                              NSNotificationCoalescingOnName);

    EXPECT_EQ(delivered, QStringList({"first:IdleTimeDidExceed"}));
    EXPECT_EQ(queue.waitingCount(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered.size(), 1); // the coalesced one never comes
}

TEST_F(NotificationTest, QueueAsapCoalescesOnNameAndPostsOnTheMainLoop) {
    NSNotificationQueue queue(center);
    observe(first, "first", "A");
    observe(first, "first", "B");

    queue.enqueueNotification(NSNotification("A"), NSPostASAP, NSNotificationCoalescingOnName);
    queue.enqueueNotification(NSNotification("A"), NSPostASAP, NSNotificationCoalescingOnName);
    queue.enqueueNotification(NSNotification("B"), NSPostWhenIdle, NSNotificationCoalescingOnName);
    queue.enqueueNotification(NSNotification("A"), NSPostASAP, NSNotificationNoCoalescing);
    EXPECT_TRUE(delivered.isEmpty());

    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, QStringList({"first:A", "first:B", "first:A"}));
}

TEST(NotificationDefaults, DefaultQueuePostsThroughTheDefaultCenter) {
    QObject observer;
    int calls = 0;
    NSNotificationCenter::defaultCenter().addObserver(
        &observer, [&](const NSNotification&) { ++calls; }, "IdleTimeDidExceed");

    NSNotificationQueue::defaultQueue().enqueueNotification(
        NSNotification("IdleTimeDidExceed"), NSPostNow, NSNotificationCoalescingOnName);

    EXPECT_EQ(calls, 1);
    NSNotificationCenter::defaultCenter().removeObserver(&observer);
}

} // namespace
