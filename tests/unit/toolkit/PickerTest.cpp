#include "QtPrinters.h"
#include "TouchDriver.h"
#include "UIButton.h"
#include "UIFont.h"
#include "UIGestureRecognizer.h"
#include "UIGestureRecognizerDelegate.h"
#include "UIPickerView.h"
#include "UIPickerViewDataSource.h"
#include "UIWindow.h"

#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

namespace {

class Rows : public UIPickerViewDataSource, public UIPickerViewDelegate {
public:
    QStringList titles = {"Tolva (1) - Aarhus", "Merro (2) - Brande", "Tolva (3) - Esbjerg",
                          "Tolva (4) - Hobro", "Merro (5) - Vejle"};
    QList<int> reported;

    int numberOfComponentsInPickerView(UIPickerView*) override { return 1; }
    int numberOfRowsInComponent(UIPickerView*, int) override {
        return static_cast<int>(titles.size());
    }
    QString titleForRow(UIPickerView*, int row, int) override { return titles.at(row); }
    void didSelectRow(UIPickerView*, int row, int component) override {
        reported << row + 100 * component;
    }
};

// A screen-wide tap recogniser that reports the picker's row at the moment it fires.
class Chooser : public QObject, public UIGestureRecognizerDelegate {
public:
    UIPickerView* picker = nullptr;
    bool simultaneous = true;
    QList<int> chosen;

    void picked(QObject*) { chosen << picker->selectedRowInComponent(0); }
    bool gestureRecognizerShouldRecognizeSimultaneously(UIGestureRecognizer*,
                                                        UIGestureRecognizer*) override {
        return simultaneous;
    }
};

class PickerTest : public testing::Test {
protected:
    UIWindow window;
    TouchDriver driver{&window};
    UIView* root = new UIView({0, 20, 320, 460});
    UIPickerView* picker = new UIPickerView({0, 200, 320, 216});
    Rows rows;
    Chooser chooser;

    void SetUp() override {
        picker->setDataSource(&rows);
        picker->setDelegate(&rows);
        root->addSubview(picker);
        window.addSubview(root);
        window.makeKeyAndVisible();
        chooser.picker = picker;
    }

    void addRecognizer() {
        auto* tap = new UITapGestureRecognizer(&chooser, &Chooser::picked);
        tap->setDelegate(&chooser);
        root->addGestureRecognizer(tap);
    }
};

TEST_F(PickerTest, DragSettlesOnTheNearestRowAndReportsOnlyAChange) {
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    ASSERT_TRUE(driver.spinPicker(picker, 3));
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    EXPECT_EQ(rows.reported, QList<int>({3}));

    // Past the end, it stops at the last row; back and forth to where it was reports nothing.
    ASSERT_TRUE(driver.spinPicker(picker, 4));
    EXPECT_EQ(picker->selectedRowInComponent(0), 4);
    rows.reported.clear();
    driver.drag({160, 20 + 200 + 108}, {160, 20 + 200 + 108 - 70});
    driver.drag({160, 20 + 200 + 108}, {160, 20 + 200 + 108 - 5}); // a nudge, back to rest
    EXPECT_EQ(picker->selectedRowInComponent(0), 4);
    EXPECT_TRUE(rows.reported.isEmpty());

    picker->selectRow(1, 0, false);
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    EXPECT_TRUE(rows.reported.isEmpty());
    rows.titles.removeLast();
    picker->reloadAllComponents();
    EXPECT_EQ(picker->numberOfRowsInComponent(0), 4);
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
}

TEST_F(PickerTest, WithAnimationsTheWheelGlidesToRestBeforeItReports) {
    UIView::setAnimationsEnabled(true);
    ASSERT_TRUE(driver.spinPicker(picker, 2));
    EXPECT_TRUE(rows.reported.isEmpty());
    ASSERT_TRUE(driver.tapPicker(picker, 1)); // caught while gliding: on to the row tapped
    EXPECT_TRUE(driver.waitForTransitions());
    UIView::setAnimationsEnabled(false);

    EXPECT_EQ(rows.reported, QList<int>({3}));
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
}

TEST_F(PickerTest, TapAboveOrBelowTheBandTurnsThatRowIn) {
    ASSERT_TRUE(driver.tapPicker(picker, 2));
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    ASSERT_TRUE(driver.tapPicker(picker, -1));
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    ASSERT_TRUE(driver.tapPicker(picker, 0));
    EXPECT_EQ(rows.reported, QList<int>({2, 1}));
}

TEST_F(PickerTest, SimultaneousTapRecognizerSeesTheRowUnderTheSelection) {
    addRecognizer();
    ASSERT_TRUE(driver.tapPicker(picker)); // unmoved: the first row
    ASSERT_TRUE(driver.spinPicker(picker, 2));
    ASSERT_TRUE(driver.tapPicker(picker));
    ASSERT_TRUE(driver.tapPicker(picker, 1)); // the wheel turns first, then the tap reports
    driver.tapAt({160, 60});                  // anywhere on the root view

    EXPECT_EQ(chooser.chosen, QList<int>({0, 2, 3, 3}));
    EXPECT_EQ(rows.reported, QList<int>({2, 3}));
}

TEST_F(PickerTest, RecognizerThatWinsTakesTheTapFromTheButtonButNotADrag) {
    chooser.simultaneous = false;
    addRecognizer();
    auto* button = new UIButton(UIButtonTypeRoundedRect, {20, 40, 120, 40});
    root->addSubview(button);
    int pressed = 0;
    button->addTarget(
        &window, [&](QObject*) { ++pressed; }, UIControlEventTouchUpInside);

    ASSERT_TRUE(driver.tap(button));
    EXPECT_EQ(pressed, 0);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(chooser.chosen.size(), 1);

    ASSERT_TRUE(driver.spinPicker(picker, 4)); // a drag is no tap: the wheel turns
    EXPECT_EQ(chooser.chosen.size(), 1);
    EXPECT_EQ(picker->selectedRowInComponent(0), 4);
    ASSERT_TRUE(driver.tapPicker(picker, -2)); // taken from the wheel, which stays
    EXPECT_EQ(chooser.chosen, QList<int>({0, 4}));
    EXPECT_EQ(picker->selectedRowInComponent(0), 4);

    ASSERT_TRUE(driver.touch(button)); // a finger on a touch screen too
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(chooser.chosen.size(), 3);
}

} // namespace

namespace {

// A title longer than the wheel ends in an ellipsis: the wheel looks as it does for the title cut
// short with "…", and differs from one cut without it.
TEST_F(PickerTest, ATitleTooLongForTheWheelEndsInAnEllipsis) {
    const QString title = QStringLiteral("Tolva Truck (1503) - Sydhavn Nord ved Motorvejen");
    const QFontMetricsF metrics(UIFont::boldSystemFontOfSize(20).toQFont());
    const double room = picker->rectForComponent(0).width - 4 - 24;
    ASSERT_GT(metrics.horizontalAdvance(title), room);
    const auto pictureWith = [&](const QString& first) {
        rows.titles[0] = first;
        picker->reloadAllComponents();
        return picker->grab().toImage();
    };
    const QString elided = metrics.elidedText(title, Qt::ElideRight, room);
    ASSERT_TRUE(elided.endsWith(QChar(0x2026)));
    const QImage drawn = pictureWith(title);
    EXPECT_EQ(drawn, pictureWith(elided));
    EXPECT_NE(drawn, pictureWith(title.left(elided.size())));
}

} // namespace
