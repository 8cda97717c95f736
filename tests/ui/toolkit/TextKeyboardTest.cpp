#include "KeyboardFixture.h"
#include "QtPrinters.h"

#include "KeyboardDock.h"
#include "KeyboardView.h"
#include "TestClock.h"
#include "TextKeyboardView.h"

namespace {

// Taps keys by the labels they show; "wait" lets a second pass on the test clock instead.
struct Sequence {
    const char* keys;
    const char* text;
};

} // namespace

class TextKeyboardTest : public KeyboardTest {
protected:
    void SetUp() override {
        KeyboardTest::SetUp();
        ASSERT_TRUE(driver->tap(QStringLiteral("plain")));
        takeJournal();
    }

    UITextField* plain() const { return field(QStringLiteral("plain")); }
    KeyboardView* keyboard() const { return KeyboardDock::of(window.get())->keyboard(); }

    // A clock that stands still: a double tap is a double tap however slow the machine.
    TestClock clock;
};

TEST_F(TextKeyboardTest, KeySequencesGiveTheirTexts) {
    const Sequence sequences[] = {
        {"h e j", "hej"},
        {"shift H e j", "Hej"},
        {"shift shift H E J", "HEJ"},
        {"shift shift H shift e j", "Hej"},
        {"shift wait shift h", "h"},
        {"shift shift wait shift h", "h"},
        {"æ ø å shift Æ shift Ø shift Å", "æøåÆØÅ"},
        {"shift 123 1 ABC a", "1a"},
        {"123 & = + % ? space 4 1", "&=+%? 41"},
        {"123 #+= [ { ~ 123 - ABC ø", "[{~-ø"},
        {"a b delete c", "ac"},
        {"delete delete a", "a"},
        {"a space space delete b", "a b"},
    };
    for (const Sequence& sequence : sequences) {
        plain()->setText({});
        keyboard()->prepareFor(*plain());
        for (const QString& key : QString::fromUtf8(sequence.keys).split(u' ')) {
            if (key == QStringLiteral("wait")) {
                clock.advance(1);
            } else {
                ASSERT_TRUE(driver->tapKeyboardKey(key))
                    << sequence.keys << " at " << key.toStdString();
            }
        }
        EXPECT_EQ(plain()->text(), QString::fromUtf8(sequence.text)) << sequence.keys;
    }
}

TEST_F(TextKeyboardTest, KeysShowTheCaseTheyType) {
    EXPECT_TRUE(keyboard()->keyWithLabel(QStringLiteral("a")));
    EXPECT_FALSE(keyboard()->keyWithLabel(QStringLiteral("A")));
    ASSERT_TRUE(driver->tapKeyboardKey(QStringLiteral("shift")));
    EXPECT_TRUE(keyboard()->keyWithLabel(QStringLiteral("Å")));
    EXPECT_FALSE(keyboard()->keyWithLabel(QStringLiteral("å")));
    EXPECT_FALSE(keyboard()->keyWithLabel(QStringLiteral("1")));
    ASSERT_TRUE(driver->tapKeyboardKey(QStringLiteral("123")));
    EXPECT_TRUE(keyboard()->keyWithLabel(QStringLiteral("1")));
    EXPECT_FALSE(keyboard()->keyWithLabel(QStringLiteral("a")));
}

TEST_F(TextKeyboardTest, KeysAskTheDelegateAsPhysicalKeysDo) {
    struct Step {
        const char* key;
        int physicalKey;
        const char* physicalText;
        const char* asked;
        const char* shown;
    };
    const Step steps[] = {
        {"a", Qt::Key_A, "a", "plain change 0,0 \"a\"", "a"},
        {"space", Qt::Key_Space, " ", "plain change 1,0 \" \"", "a "},
        {"ø", 0, "ø", "plain change 2,0 \"ø\"", "a ø"},
        {"delete", Qt::Key_Backspace, "", "plain change 2,1 \"\"", "a "},
    };
    for (const Step& step : steps) {
        const QString before = plain()->text();
        ASSERT_TRUE(driver->tapKeyboardKey(QString::fromUtf8(step.key))) << step.key;
        EXPECT_EQ(takeJournal(), QStringList{QString::fromUtf8(step.asked)}) << step.key;
        EXPECT_EQ(plain()->text(), QString::fromUtf8(step.shown)) << step.key;

        plain()->setText(before);
        if (*step.physicalText) {
            driver->type(QString::fromUtf8(step.physicalText));
        } else {
            driver->pressKey(step.physicalKey);
        }
        EXPECT_EQ(takeJournal(), QStringList{QString::fromUtf8(step.asked)}) << step.key;
        EXPECT_EQ(plain()->text(), QString::fromUtf8(step.shown)) << step.key;
    }

    // Return asks the delegate, ends the editing and lowers the keyboard, as the physical key.
    ASSERT_TRUE(driver->tapKeyboardKey(QStringLiteral("Retur")));
    const QStringList returned = takeJournal();
    EXPECT_EQ(returned.mid(0, 4), (QStringList{"plain shouldReturn", "plain shouldEnd",
                                               "plain didEnd", "plain DidEnd"}));
    EXPECT_FALSE(driver->isKeyboardShowing());
    ASSERT_TRUE(driver->tap(QStringLiteral("plain")));
    takeJournal();
    driver->pressKey(Qt::Key_Return);
    EXPECT_EQ(takeJournal(), returned);
}

TEST_F(TextKeyboardTest, DeleteRepeatsWhileHeld) {
    plain()->setText(QStringLiteral("abcdefghij"));
    ASSERT_TRUE(driver->holdKeyboardKey(QStringLiteral("delete")));
    EXPECT_EQ(plain()->text(), QStringLiteral("abcdefghi"));
    clock.advance(TextKeyboardView::deleteRepeatDelay - 0.05);
    EXPECT_EQ(plain()->text(), QStringLiteral("abcdefghi"));
    clock.advance(0.05);
    EXPECT_EQ(plain()->text(), QStringLiteral("abcdefgh"));
    clock.advance(3 * TextKeyboardView::deleteRepeatInterval);
    EXPECT_EQ(plain()->text(), QStringLiteral("abcde"));
    driver->lift();
    clock.advance(1);
    EXPECT_EQ(plain()->text(), QStringLiteral("abcde"));

    // A keyboard lowered under the finger stops too.
    ASSERT_TRUE(driver->holdKeyboardKey(QStringLiteral("delete")));
    ASSERT_TRUE(plain()->resignFirstResponder());
    clock.advance(1);
    driver->lift();
    EXPECT_EQ(plain()->text(), QStringLiteral("abcd"));
}

TEST_F(TextKeyboardTest, ReturnKeyIsNamedByTheFieldsReturnKeyType) {
    const std::pair<UIReturnKeyType, const char*> names[] = {
        {UIReturnKeyDefault, "Retur"}, {UIReturnKeyGo, "Log ind"}, {UIReturnKeyJoin, "Log ind"},
        {UIReturnKeySearch, "Søg"},    {UIReturnKeyDone, "Retur"},
    };
    for (const auto& [type, name] : names) {
        ASSERT_TRUE(plain()->resignFirstResponder());
        plain()->setReturnKeyType(type);
        ASSERT_TRUE(driver->tap(QStringLiteral("plain")));
        EXPECT_TRUE(keyboard()->keyWithLabel(QString::fromUtf8(name))) << name;
    }
}

TEST_F(TextKeyboardTest, EveryPrintableCharacterCanBeTyped) {
    QString every;
    for (char16_t unit = 0x20; unit < 0x7f; ++unit) {
        every.append(QChar(unit));
    }
    every.append(QStringLiteral("æøåÆØÅ€£"));
    ASSERT_TRUE(driver->typeOnKeyboard(every));
    EXPECT_EQ(plain()->text(), every);
}

TEST_F(TextKeyboardTest, NumbersAndPunctuationFieldStartsOnTheDigits) {
    ASSERT_TRUE(plain()->resignFirstResponder());
    plain()->setKeyboardType(UIKeyboardTypeNumbersAndPunctuation);
    ASSERT_TRUE(driver->tap(QStringLiteral("plain")));
    ASSERT_TRUE(driver->tapKeyboardKey(QStringLiteral("7")));
    EXPECT_EQ(plain()->text(), QStringLiteral("7"));
}
