#include "QtPrinters.h"
#include "TouchDriver.h"
#include "UIButton.h"
#include "UISearchBar.h"
#include "UISearchBarDelegate.h"
#include "UITextField.h"
#include "UIWindow.h"

#include <gtest/gtest.h>

namespace {

class Recorder : public UISearchBarDelegate {
public:
    QStringList calls;
    bool mayBegin = true;
    bool resignOnSearch = true;

    bool searchBarShouldBeginEditing(UISearchBar*) override {
        calls << "shouldBegin";
        return mayBegin;
    }
    void searchBarTextDidBeginEditing(UISearchBar* bar) override {
        calls << "didBegin:" + bar->text();
    }
    void searchBarSearchButtonClicked(UISearchBar* bar) override {
        calls << "search:" + bar->text();
        if (resignOnSearch) {
            bar->resignFirstResponder();
        }
    }
    void searchBarCancelButtonClicked(UISearchBar* bar) override {
        calls << "cancel";
        bar->resignFirstResponder();
    }
};

class SearchBarTest : public testing::Test {
protected:
    UIWindow window;
    TouchDriver driver{&window};
    UISearchBar* bar = new UISearchBar({0, 20, 320, 44});
    Recorder recorder;

    void SetUp() override {
        bar->setDelegate(&recorder);
        bar->setPlaceholder("Søg");
        bar->setShowsCancelButton(true);
        bar->setAccessibilityIdentifier("search");
        window.addSubview(bar);
        window.makeKeyAndVisible();
    }
};

TEST_F(SearchBarTest, BeginTheSearchKeyAndCancelReachTheDelegate) {
    ASSERT_TRUE(driver.tap(bar->textField()));
    EXPECT_TRUE(bar->isFirstResponder());
    EXPECT_EQ(bar->textField()->returnKeyType(), UIReturnKeySearch);
    driver.type("Århus");
    recorder.resignOnSearch = false;
    driver.pressKey(Qt::Key_Return);
    EXPECT_TRUE(bar->isFirstResponder()); // the delegate did not dismiss the keyboard
    recorder.resignOnSearch = true;
    driver.pressKey(Qt::Key_Return);
    EXPECT_FALSE(bar->isFirstResponder());

    ASSERT_TRUE(bar->becomeFirstResponder());
    ASSERT_TRUE(driver.tap(bar->cancelButton()));
    EXPECT_FALSE(bar->isFirstResponder());
    EXPECT_EQ(bar->text(), "Århus");
    EXPECT_EQ(recorder.calls,
              QStringList({"shouldBegin", "didBegin:", "search:Århus", "search:Århus",
                           "shouldBegin", "didBegin:Århus", "cancel"}));
}

// The magnifier is part of the field as drawn: a tap on it edits the field too.
TEST_F(SearchBarTest, ATapOnTheMagnifierBeginsTheEditing) {
    const QPoint field =
        bar->textField()->mapTo(&window, QPoint(0, bar->textField()->height() / 2));
    driver.tapAt({field.x() - 12.0, static_cast<double>(field.y())});
    EXPECT_TRUE(bar->isFirstResponder());
    EXPECT_EQ(recorder.calls, QStringList({"shouldBegin", "didBegin:"}));
}

TEST_F(SearchBarTest, RefusedBeginLeavesTheBarUnedited) {
    recorder.mayBegin = false;
    ASSERT_TRUE(driver.tap(bar->textField()));
    driver.type("x");
    EXPECT_FALSE(bar->isFirstResponder());
    EXPECT_EQ(bar->text(), "");
    EXPECT_EQ(recorder.calls, QStringList({"shouldBegin"}));

    bar->setShowsCancelButton(false);
    EXPECT_EQ(bar->cancelButton(), nullptr);
}

} // namespace
