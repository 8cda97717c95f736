#include "QtPrinters.h"
#include "TouchDriver.h"
#include "UITextField.h"
#include "UITextFieldDelegate.h"
#include "UIWindow.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// A delegate in the manner of the price fields: it may refuse, and it may set the text itself.
class RefusingDelegate : public UITextFieldDelegate {
public:
    bool allowBegin = true;
    bool allowEnd = true;
    bool allowChange = true;
    QString setInstead;
    QList<std::pair<NSRange, QString>> changes;

    bool textFieldShouldBeginEditing(UITextField*) override { return allowBegin; }
    bool textFieldShouldEndEditing(UITextField*) override { return allowEnd; }
    bool shouldChangeCharactersInRange(UITextField* field, NSRange range,
                                       const QString& text) override {
        changes.append({range, text});
        if (!setInstead.isNull()) {
            field->setText(setInstead);
        }
        return allowChange;
    }
};

class TextFieldTest : public testing::Test {
protected:
    // Declared before the window, so that they outlive the fields that call them.
    RefusingDelegate delegate;
    QStringList events;
    UIWindow window;
    UITextField* field = new UITextField({20, 100, 200, 31});
    UITextField* other = new UITextField({20, 200, 200, 31});
    TouchDriver driver{&window};

    void SetUp() override {
        field->setAccessibilityIdentifier("txtLogin");
        field->setDelegate(&delegate);
        field->addTarget(
            &window, [this](QObject*) { events << "didBegin"; }, UIControlEventEditingDidBegin);
        field->addTarget(
            &window, [this](QObject*) { events << "didEnd"; }, UIControlEventEditingDidEnd);
        field->addTarget(
            &window, [this](QObject*) { events << "didEndOnExit"; },
            UIControlEventEditingDidEndOnExit);
        window.addSubview(field);
        window.addSubview(other);
        window.makeKeyAndVisible();
    }
};

TEST_F(TextFieldTest, TapBeginsEditingAndTypedTextPassesTheDelegate) {
    ASSERT_TRUE(driver.tap(field));
    driver.type("12");
    driver.pressKey(Qt::Key_Backspace);

    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(field->text(), "1");
    EXPECT_EQ(events, QStringList({"didBegin"}));
    ASSERT_EQ(delegate.changes.size(), 3);
    EXPECT_EQ(delegate.changes.at(1).first, (NSRange{1, 0}));
    EXPECT_EQ(delegate.changes.at(2).first, (NSRange{1, 1}));
    EXPECT_EQ(delegate.changes.at(2).second, "");
}

TEST_F(TextFieldTest, RefusedChangeIsDroppedAndTheFieldKeepsWhatTheHandlerSet) {
    ASSERT_TRUE(field->becomeFirstResponder());
    delegate.allowChange = false;
    delegate.setInstead = "11,3";

    driver.type("3");

    EXPECT_EQ(field->text(), "11,3");
}

TEST_F(TextFieldTest, RefusedBeginLeavesTheFieldAlone) {
    delegate.allowBegin = false;

    driver.tap(field);
    driver.type("5");

    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(TextFieldTest, RefusedEndKeepsEditingEvenWhenAnotherFieldIsTapped) {
    ASSERT_TRUE(field->becomeFirstResponder());
    delegate.allowEnd = false;

    EXPECT_FALSE(field->resignFirstResponder());
    driver.tap(other);
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_FALSE(other->isFirstResponder());

    delegate.allowEnd = true;
    EXPECT_TRUE(driver.tap(other));
    EXPECT_TRUE(other->isFirstResponder());
    EXPECT_EQ(events, QStringList({"didBegin", "didEnd"}));
}

TEST_F(TextFieldTest, ReturnEndsEditingOnExit) {
    ASSERT_TRUE(field->becomeFirstResponder());
    driver.pressKey(Qt::Key_Return);

    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(events, QStringList({"didBegin", "didEndOnExit", "didEnd"}));
}

TEST_F(TextFieldTest, SecureEntryHidesTheTextAndNumberPadTypesDigitsOnly) {
    field->setSecureTextEntry(true);
    field->setPlaceholder("Adgangskode");
    ASSERT_TRUE(field->becomeFirstResponder());
    driver.type("hemmelig");
    EXPECT_EQ(field->text(), "hemmelig");
    EXPECT_EQ(field->findChild<QLineEdit*>()->echoMode(), QLineEdit::Password);
    // The editor, whose changes reach assistive clients, holds only as many dots.
    EXPECT_EQ(field->findChild<QLineEdit*>()->text().size(), 8);
    EXPECT_FALSE(field->findChild<QLineEdit*>()->text().contains(QLatin1Char('h')));
    EXPECT_EQ(field->placeholder(), "Adgangskode");

    ASSERT_TRUE(other->becomeFirstResponder());
    other->setKeyboardType(UIKeyboardTypeNumberPad);
    driver.type("1a2,");
    EXPECT_EQ(other->text(), "12");
}

} // namespace
