#include "KeyboardDock.h"
#include "QtPrinters.h"
#include "TouchDriver.h"
#include "UIButton.h"
#include "UIEvent.h"
#include "UIGestureRecognizer.h"
#include "UIPickerView.h"
#include "UIPickerViewDataSource.h"
#include "UITableView.h"
#include "UITableViewCell.h"
#include "UITableViewDataSource.h"
#include "UITextField.h"
#include "UIWindow.h"

#include <QCoreApplication>
#include <QTest>
#include <QTouchEvent>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Lettered sections with an index; it records selections and deletes.
class Sections : public UITableViewDataSource, public UITableViewDelegate {
public:
    QStringList letters = {"A", "B", "C", "D", "E", "F", "G", "H"};
    QList<NSIndexPath> selected;
    QList<NSIndexPath> deleted;

    int numberOfSectionsInTableView(UITableView*) override {
        return static_cast<int>(letters.size());
    }
    int numberOfRowsInSection(UITableView*, int) override { return 4; }
    UITableViewCell* cellForRowAtIndexPath(UITableView* table, const NSIndexPath& path) override {
        UITableViewCell* cell = table->dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = new UITableViewCell(UITableViewCellStyleDefault, QString("row"));
        }
        cell->textLabel()->setText(
            QString("%1 %2").arg(letters.at(path.section())).arg(path.row()));
        return cell;
    }
    std::optional<QString> titleForHeaderInSection(UITableView*, int section) override {
        return letters.at(section);
    }
    QStringList sectionIndexTitlesForTableView(UITableView*) override { return letters; }
    int sectionForSectionIndexTitle(UITableView*, const QString&, int index) override {
        return index;
    }
    void commitEditingStyle(UITableView*, UITableViewCellEditingStyle,
                            const NSIndexPath& path) override {
        deleted << path;
    }
    void didSelectRowAtIndexPath(UITableView*, const NSIndexPath& path) override {
        selected << path;
    }
};

class Wheel : public UIPickerViewDataSource, public UIPickerViewDelegate {
public:
    QList<int> reported;
    int numberOfComponentsInPickerView(UIPickerView*) override { return 1; }
    int numberOfRowsInComponent(UIPickerView*, int) override { return 6; }
    QString titleForRow(UIPickerView*, int row, int) override { return QString::number(row); }
    void didSelectRow(UIPickerView*, int row, int) override { reported << row; }
};

// What the idle watch sees: the touch phases of every event after the normal delivery.
class PhaseWindow : public UIWindow {
    Q_OBJECT
public:
    QList<UITouchPhase> phases;
    void sendEvent(UIEvent& event) override {
        UIWindow::sendEvent(event);
        for (const UITouch& touch : event.allTouches()) {
            phases << touch.phase();
        }
    }
};

NSIndexPath path(int row, int section) {
    return NSIndexPath::indexPathForRow(row, section);
}

// A finger on a registered touch screen, with Qt making no mouse events from it: whatever works
// here works from the touch events themselves.
class TouchScreenTest : public testing::Test {
protected:
    void SetUp() override {
        QCoreApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, false);
        window.makeKeyAndVisible();
    }
    void TearDown() override {
        QCoreApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, true);
    }

    // A button in the window that counts its taps into `taps`.
    UIButton* addCountingButton(int& taps) {
        auto* button = new UIButton(UIButtonTypeRoundedRect, {40, 100, 240, 44});
        button->addTarget(
            &window, [&taps](QObject*) { ++taps; }, UIControlEventTouchUpInside);
        window.addSubview(button);
        button->show();
        return button;
    }

    PhaseWindow window;
    TouchDriver driver{&window, TouchDriver::Input::TouchScreen};
};

TEST_F(TouchScreenTest, ButtonTapGivesTheWatchBeganAndEndedOnce) {
    int taps = 0;
    UIButton* button = addCountingButton(taps);

    ASSERT_TRUE(driver.tap(button));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(window.phases, QList<UITouchPhase>({UITouchPhaseBegan, UITouchPhaseEnded}));

    window.phases.clear();
    driver.drag({20, 300}, {20, 200}, 4);
    ASSERT_EQ(window.phases.size(), 6);
    EXPECT_EQ(window.phases.first(), UITouchPhaseBegan);
    EXPECT_EQ(window.phases.count(UITouchPhaseMoved), 4);
    EXPECT_EQ(window.phases.last(), UITouchPhaseEnded);
}

// A finger whose lift never reached the window (the platform lost it, or another window took
// it) does not hold the window: the next touch is a new one and its tap lands.
TEST_F(TouchScreenTest, AFingerWhoseLiftNeverCameDoesNotSwallowTheNextTap) {
    int taps = 0;
    UIButton* button = addCountingButton(taps);

    static QPointingDevice* const screen = QTest::createTouchDevice();
    const QPointF far(160, 400);
    QTouchEvent lost(QEvent::TouchBegin, screen, Qt::NoModifier,
                     {QEventPoint(7, QEventPoint::Pressed, far, far)});
    QCoreApplication::sendEvent(window.windowHandle(), &lost);

    ASSERT_TRUE(driver.tap(button));
    EXPECT_EQ(taps, 1);
}

TEST_F(TouchScreenTest, TableTakesTapsDragsSwipesAndTheIndexFromAFinger) {
    Sections sections;
    auto* table = new UITableView({0, 40, 320, 300});
    table->setDataSource(&sections);
    table->setDelegate(&sections);
    window.addSubview(table);
    table->show();
    table->reloadData();

    ASSERT_TRUE(driver.tapRow(table, path(1, 0)));
    EXPECT_EQ(sections.selected, QList<NSIndexPath>{path(1, 0)});

    driver.drag({100, 300}, {100, 150});
    EXPECT_GT(table->contentOffset().y, 100);
    EXPECT_EQ(sections.selected.size(), 1);

    ASSERT_TRUE(driver.tapIndexTitle(table, "A"));
    EXPECT_EQ(table->contentOffset().y, 0);
    ASSERT_TRUE(driver.dragIndexTitles(table, "A", "C"));
    EXPECT_EQ(TouchDriver::visibleSectionHeaderTitles(table).value(0), "C");

    ASSERT_TRUE(driver.tapIndexTitle(table, "A"));
    ASSERT_TRUE(driver.swipeLeftOnRow(table, path(2, 0)));
    ASSERT_TRUE(driver.tapDeleteButton(table, path(2, 0)));
    EXPECT_EQ(sections.deleted, QList<NSIndexPath>{path(2, 0)});
}

TEST_F(TouchScreenTest, PickerSpinsAndATapRecognizerFiresFromAFinger) {
    Wheel wheel;
    auto* picker = new UIPickerView({0, 200, 320, 216});
    picker->setDataSource(&wheel);
    picker->setDelegate(&wheel);
    window.addSubview(picker);
    picker->show();

    ASSERT_TRUE(driver.spinPicker(picker, 2));
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    EXPECT_EQ(wheel.reported, QList<int>{2});

    ASSERT_TRUE(driver.tapPicker(picker, 1));
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);

    // A recogniser without a delegate takes the tap from the wheel.
    QObject receiver;
    int recognized = 0;
    auto* tap = new UITapGestureRecognizer(&receiver, [&recognized](QObject*) { ++recognized; });
    picker->addGestureRecognizer(tap);
    ASSERT_TRUE(driver.tapPicker(picker, 1));
    EXPECT_EQ(recognized, 1);
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
}

TEST_F(TouchScreenTest, KeyboardsTakeKeyPressesFromAFinger) {
    auto* text = new UITextField({20, 40, 280, 31});
    text->setAccessibilityIdentifier("text");
    auto* digits = new UITextField({20, 90, 280, 31});
    digits->setKeyboardType(UIKeyboardTypeNumberPad);
    for (UITextField* field : {text, digits}) {
        window.addSubview(field);
        field->show();
    }

    ASSERT_TRUE(driver.tap(text));
    ASSERT_TRUE(driver.isKeyboardShowing());
    ASSERT_TRUE(driver.typeOnKeyboard("Hej & 41"));
    EXPECT_EQ(text->text(), "Hej & 41");

    ASSERT_TRUE(driver.tap(digits));
    ASSERT_TRUE(driver.typeOnNumberPad("470"));
    ASSERT_TRUE(driver.tapNumberPadKey("delete"));
    EXPECT_EQ(digits->text(), "47");
}

} // namespace

#include "TouchScreenTest.moc"
