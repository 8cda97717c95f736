#include "KeyboardFixture.h"
#include "QtPrinters.h"

#include "UIAlertView.h"

#include <QTest>

namespace {
// The frames of the pad (216 high) with the field's bar (44 high) above it.
const QString willShow = QStringLiteral("WillShow 0,480,320,260 -> 0,220,320,260");
const QString didShow = QStringLiteral("DidShow 0,480,320,260 -> 0,220,320,260");
const QString willHide = QStringLiteral("WillHide 0,220,320,260 -> 0,480,320,260");
const QString didHide = QStringLiteral("DidHide 0,220,320,260 -> 0,480,320,260");
} // namespace

TEST_F(KeyboardTest, PadComesUpAfterTheEditingBeganAndGoesDownAfterItEnded) {
    ASSERT_TRUE(driver->tap(QStringLiteral("first")));
    EXPECT_EQ(takeJournal(), (QStringList{"first shouldBegin", "first didBegin", "first DidBegin",
                                          willShow, didShow}));
    EXPECT_TRUE(driver->isKeyboardShowing());
    EXPECT_EQ(driver->keyboardFrame(), (CGRect{0, 220, 320, 260}));
    UIView* key = driver->find(QStringLiteral("numpadKey1"));
    ASSERT_TRUE(key);
    EXPECT_EQ(key->mapTo(window.get(), QPoint(0, 0)).y(), 265);

    ASSERT_TRUE(field(QStringLiteral("first"))->resignFirstResponder());
    EXPECT_EQ(takeJournal(),
              (QStringList{"first shouldEnd", "first didEnd", "first DidEnd", willHide, didHide}));
    EXPECT_FALSE(driver->isKeyboardShowing());
    EXPECT_EQ(driver->keyboardFrame(), CGRect{});
    EXPECT_FALSE(driver->find(QStringLiteral("numpadKey5")));
    EXPECT_FALSE(driver->find(QStringLiteral("firstDone")));
}

TEST_F(KeyboardTest, AFieldWithoutABarReportsThePadAlone) {
    field(QStringLiteral("first"))->setInputAccessoryView(nullptr);
    ASSERT_TRUE(driver->tap(QStringLiteral("first")));
    EXPECT_EQ(takeJournal().mid(3), (QStringList{"WillShow 0,480,320,216 -> 0,264,320,216",
                                                 "DidShow 0,480,320,216 -> 0,264,320,216"}));
    EXPECT_EQ(driver->keyboardFrame(), (CGRect{0, 264, 320, 216}));
}

TEST_F(KeyboardTest, PadKeysAndPhysicalKeysAskTheDelegateTheSameWay) {
    ASSERT_TRUE(driver->tap(QStringLiteral("first")));
    takeJournal();
    // Each step once on the pad and once on the physical keyboard, from the same text.
    struct Step {
        const char* padKey;
        int physicalKey;
        const char* physicalText;
        const char* asked;
        const char* shown;
    };
    const Step steps[] = {
        {"1", Qt::Key_1, "1", "first change 0,0 \"1\"", "1"},
        {"0", Qt::Key_0, "0", "first change 1,0 \"0\"", "10"},
        {"9", Qt::Key_9, "9", "first change 2,0 \"9\"", "109"},
        {"delete", Qt::Key_Backspace, "", "first change 2,1 \"\"", "10"},
    };
    UITextField* entry = field(QStringLiteral("first"));
    for (const Step& step : steps) {
        const QString before = entry->text();
        ASSERT_TRUE(driver->tapNumberPadKey(QString::fromLatin1(step.padKey))) << step.padKey;
        EXPECT_EQ(takeJournal(), QStringList{QString::fromUtf8(step.asked)}) << step.padKey;
        EXPECT_EQ(entry->text(), QString::fromLatin1(step.shown)) << step.padKey;

        entry->setText(before);
        if (*step.physicalText) {
            driver->type(QString::fromLatin1(step.physicalText));
        } else {
            driver->pressKey(step.physicalKey);
        }
        EXPECT_EQ(takeJournal(), QStringList{QString::fromUtf8(step.asked)}) << step.padKey;
        EXPECT_EQ(entry->text(), QString::fromLatin1(step.shown)) << step.padKey;
    }
    // Delete with nothing before the caret still asks, with the empty range at the caret.
    entry->setText({});
    ASSERT_TRUE(driver->tapNumberPadKey(QStringLiteral("delete")));
    driver->pressKey(Qt::Key_Backspace);
    EXPECT_EQ(takeJournal(), (QStringList{"first change 0,0 \"\"", "first change 0,0 \"\""}));
    EXPECT_EQ(entry->text(), QString());
}

TEST_F(KeyboardTest, KeysLightUpWhilePressedAndCarryTheirNames) {
    ASSERT_TRUE(driver->tap(QStringLiteral("first")));
    const QStringList identifiers{"numpadKey1", "numpadKey2", "numpadKey3",     "numpadKey4",
                                  "numpadKey5", "numpadKey6", "numpadKey7",     "numpadKey8",
                                  "numpadKey9", "numpadKey0", "numpadKeyDelete"};
    for (const QString& identifier : identifiers) {
        EXPECT_TRUE(driver->find(identifier)) << identifier.toStdString();
    }
    auto* key = driver->find<UIButton>(QStringLiteral("numpadKey8"));
    ASSERT_TRUE(key);
    const QPoint point = key->mapTo(window.get(), key->rect().center());
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
    EXPECT_TRUE(key->isHighlighted());
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
    EXPECT_FALSE(key->isHighlighted());
    EXPECT_EQ(field(QStringLiteral("first"))->text(), QStringLiteral("8"));
}

TEST_F(KeyboardTest, MovingBetweenPadFieldsKeepsThePadUpAndSwitchesTheBar) {
    ASSERT_TRUE(driver->tap(QStringLiteral("first")));
    UIView* firstBar = driver->find(QStringLiteral("firstDone"));
    ASSERT_TRUE(firstBar);
    takeJournal();

    ASSERT_TRUE(driver->tap(QStringLiteral("second")));
    EXPECT_EQ(takeJournal(), (QStringList{"second shouldBegin", "first shouldEnd", "first didEnd",
                                          "first DidEnd", "second didBegin", "second DidBegin"}));
    EXPECT_TRUE(driver->isKeyboardShowing());
    EXPECT_FALSE(driver->find(QStringLiteral("firstDone")));
    ASSERT_TRUE(driver->tap(QStringLiteral("secondDone")));
    ASSERT_TRUE(driver->tapNumberPadKey(QStringLiteral("4")));
    EXPECT_EQ(takeJournal(), (QStringList{"second bar", "second change 0,0 \"4\""}));
    EXPECT_EQ(field(QStringLiteral("second"))->text(), QStringLiteral("4"));
    EXPECT_EQ(field(QStringLiteral("first"))->text(), QString());
}

TEST_F(KeyboardTest, BarSitsDirectlyAboveThePadAndTakesTaps) {
    ASSERT_TRUE(driver->tap(QStringLiteral("first")));
    UIView* done = driver->find(QStringLiteral("firstDone"));
    ASSERT_TRUE(done);
    UIView* bar = done->superview();
    EXPECT_EQ(bar->mapTo(window.get(), QPoint(0, 0)), QPoint(0, 264 - 44));
    EXPECT_EQ(bar->width(), 320);
    takeJournal();
    ASSERT_TRUE(driver->tap(done));
    EXPECT_EQ(takeJournal(), QStringList{"first bar"});
}

TEST_F(KeyboardTest, PadCoversTheScreensBelowAndAlertsCoverThePad) {
    ASSERT_TRUE(driver->tap(QStringLiteral("low")));
    ASSERT_TRUE(driver->tap(QStringLiteral("first")));
    EXPECT_FALSE(driver->tap(QStringLiteral("low")));

    // A screen presented later still lies under the pad and its bar.
    auto* presented = new UIViewController;
    presented->setView(new UIView);
    presented->view()->setBackgroundColor(UIColor::blackColor());
    window->rootViewController()->presentViewController(presented, false);
    EXPECT_TRUE(driver->tapNumberPadKey(QStringLiteral("2")));
    EXPECT_TRUE(driver->tap(QStringLiteral("firstDone")));

    UIAlertView(QStringLiteral("Fejl"), QStringLiteral("Prisen er for lav"), QStringLiteral("OK"))
        .show();
    TouchDriver::settle();
    EXPECT_FALSE(driver->tapNumberPadKey(QStringLiteral("3")));
    ASSERT_TRUE(driver->tapAlertButton());
    EXPECT_TRUE(driver->tapNumberPadKey(QStringLiteral("3")));
    EXPECT_EQ(field(QStringLiteral("first"))->text(), QStringLiteral("23"));
}

TEST_F(KeyboardTest, TextFieldSwapsInTheTextKeyboardInPlaceAndTakesPhysicalKeysToo) {
    UIView::setAnimationsEnabled(true);
    ASSERT_TRUE(driver->tap(QStringLiteral("first")));
    ASSERT_TRUE(driver->waitForTransitions());
    takeJournal();
    ASSERT_TRUE(driver->tap(QStringLiteral("plain")));
    // Up at once, no slide; the notices tell the new frame, each with the bar it has above it.
    const QString toText = QStringLiteral("0,220,320,260 -> 0,264,320,216");
    EXPECT_EQ(takeJournal(), (QStringList{"plain shouldBegin", "first shouldEnd", "first didEnd",
                                          "first DidEnd", "plain didBegin", "plain DidBegin",
                                          "WillShow " + toText, "DidShow " + toText}));
    UIView* keyboard = driver->find(QStringLiteral("textKeyboard"));
    ASSERT_TRUE(keyboard);
    EXPECT_EQ(keyboard->mapTo(window.get(), QPoint(0, 0)), QPoint(0, 264));
    EXPECT_FALSE(driver->find(QStringLiteral("numberPad")));
    EXPECT_FALSE(driver->find(QStringLiteral("firstDone")));
    EXPECT_EQ(driver->keyboardFrame(), (CGRect{0, 264, 320, 216}));
    driver->type(QStringLiteral("ab"));
    EXPECT_EQ(field(QStringLiteral("plain"))->text(), QStringLiteral("ab"));

    takeJournal();
    ASSERT_TRUE(driver->tap(QStringLiteral("second")));
    UIView* pad = driver->find(QStringLiteral("numberPad"));
    ASSERT_TRUE(pad);
    EXPECT_EQ(pad->mapTo(window.get(), QPoint(0, 0)), QPoint(0, 264));
    EXPECT_FALSE(driver->find(QStringLiteral("textKeyboard")));
    ASSERT_TRUE(driver->find(QStringLiteral("secondDone")));
    EXPECT_EQ(
        driver->find(QStringLiteral("secondDone"))->superview()->mapTo(window.get(), QPoint(0, 0)),
        QPoint(0, 264 - 44));
    const QString toPad = QStringLiteral("0,264,320,216 -> 0,220,320,260");
    EXPECT_EQ(takeJournal().mid(6), (QStringList{"WillShow " + toPad, "DidShow " + toPad}));
    // The keyboard views stay the same ones: one per keyboard type.
    ASSERT_TRUE(driver->tap(QStringLiteral("plain")));
    EXPECT_EQ(driver->find(QStringLiteral("textKeyboard")), keyboard);
    EXPECT_EQ(window->findChildren<UIView*>(QStringLiteral("textKeyboard")).size(), 1);
    EXPECT_EQ(window->findChildren<UIView*>(QStringLiteral("numberPad")).size(), 1);
}

TEST_F(KeyboardTest, PadSlidesWhenAnimationsAreOn) {
    UIView::setAnimationsEnabled(true);
    ASSERT_TRUE(driver->tap(QStringLiteral("first")));
    EXPECT_EQ(takeJournal().last(), willShow);
    UIView* pad = driver->find(QStringLiteral("numberPad"));
    ASSERT_TRUE(pad);
    UIView* bar = driver->find(QStringLiteral("firstDone"))->superview();
    EXPECT_EQ(pad->frame(), (CGRect{0, 264, 320, 216}));
    EXPECT_EQ(bar->frame(), (CGRect{0, 220, 320, 44}));
    // Both start below the window and move up together.
    EXPECT_GT(pad->y(), 264);
    EXPECT_EQ(bar->y(), pad->y() - 44);
    ASSERT_TRUE(driver->waitForTransitions());
    EXPECT_EQ(takeJournal(), QStringList{didShow});
    EXPECT_EQ(pad->y(), 264);
    EXPECT_EQ(bar->y(), 220);

    ASSERT_TRUE(field(QStringLiteral("first"))->resignFirstResponder());
    EXPECT_EQ(takeJournal().last(), willHide);
    EXPECT_TRUE(pad->isVisible());
    // Coming up again before it is down: the way down ends at once, then the way up starts.
    ASSERT_TRUE(driver->tap(QStringLiteral("second")));
    EXPECT_EQ(takeJournal(), (QStringList{"second shouldBegin", "second didBegin",
                                          "second DidBegin", didHide, willShow}));
    ASSERT_TRUE(driver->waitForTransitions());
    EXPECT_EQ(takeJournal(), QStringList{didShow});
    EXPECT_EQ(pad->y(), 264);
}

TEST_F(KeyboardTest, FieldReleasedWhileEditedLowersThePad) {
    ASSERT_TRUE(driver->tap(QStringLiteral("first")));
    takeJournal();
    delete field(QStringLiteral("first"));
    TouchDriver::settle();
    // The bar went with its field: the pad goes down alone.
    EXPECT_EQ(takeJournal(), (QStringList{"WillHide 0,264,320,216 -> 0,480,320,216",
                                          "DidHide 0,264,320,216 -> 0,480,320,216"}));
    EXPECT_FALSE(driver->isKeyboardShowing());
}
