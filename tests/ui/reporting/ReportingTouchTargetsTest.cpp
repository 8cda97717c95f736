/*
 * Crosses a table of tappable controls with the edges in allEdges and runs one parameterized test
 * for each pair. A case first brings up the state its control needs, then looks the control up,
 * taps it at that edge and compares the list of controls reached with a list holding just its
 * name. The order matters because the table stores finder functions, and the views they look for
 * appear only once the state is up. A control's name serves both as the expected result and as
 * part of the test's name.
 */
#include "ControlTaps.h"
#include "ReportingFixture.h"
#include "UITextField.h"

#include <functional>

namespace {

// What is on display before the tap: the screen alone; the number pad with its bar (a price
// field tapped); the information screen over it (a first sign-in); the alert of the fallback
// limits (a sign-in reply without limits).
enum class Over { Nothing, NumberPad, InformationScreen, Alert };

struct ControlCase {
    // Compared with what ControlTaps reports, so it has to match that text exactly, the space in
    // "UITextField 2" included.
    const char* name;
    Over over;
    // Called only after the screen is open and its transitions are over; a view pointer stored
    // here would have nothing to point at yet.
    std::function<UIView*(const TouchDriver&)> find;
};

UIView* byIdentifier(const TouchDriver& driver, const char* identifier) {
    return driver.find(QString::fromLatin1(identifier));
}

const ControlCase controls[] = {
    {"btnMyActualShortID", Over::Nothing,
     [](const TouchDriver& driver) { return byIdentifier(driver, "btnMyActualShortID"); }},
    {"btnInfo", Over::Nothing,
     [](const TouchDriver& driver) { return byIdentifier(driver, "btnInfo"); }},
    {"btnLogUd", Over::Nothing,
     [](const TouchDriver& driver) { return byIdentifier(driver, "btnLogUd"); }},
    {"btnMine", Over::Nothing,
     [](const TouchDriver& driver) { return byIdentifier(driver, "btnMine"); }},
    {"btnOpdater", Over::Nothing,
     [](const TouchDriver& driver) { return byIdentifier(driver, "btnOpdater"); }},
    {"UITextField 1", Over::Nothing,
     [](const TouchDriver& driver) { return competitorEntryField(driver, 1); }},
    {"UITextField 2", Over::Nothing,
     [](const TouchDriver& driver) { return competitorEntryField(driver, 2); }},
    {"UITextField 3", Over::Nothing,
     [](const TouchDriver& driver) { return competitorEntryField(driver, 3); }},
    {"btnRyd", Over::NumberPad,
     [](const TouchDriver& driver) { return byIdentifier(driver, "btnRyd"); }},
    {"btnFaerdig", Over::NumberPad,
     [](const TouchDriver& driver) { return byIdentifier(driver, "btnFaerdig"); }},
    {"btnDismiss", Over::InformationScreen,
     [](const TouchDriver& driver) { return byIdentifier(driver, "btnDismiss"); }},
    {"alertButton", Over::Alert,
     [](const TouchDriver& driver) { return byIdentifier(driver, "alertButton"); }},
};

struct TouchCase {
    // Points into the static array above, so copies of a case stay valid for the whole run.
    const ControlCase* control;
    TouchDriver::Edge edge;
};

// The twelve controls give twelve cases for each entry of allEdges, grouped by control in table
// order.
std::vector<TouchCase> touchCases() {
    std::vector<TouchCase> cases;
    for (const ControlCase& control : controls) {
        for (TouchDriver::Edge edge : allEdges) {
            cases.push_back({&control, edge});
        }
    }
    return cases;
}

class ReportingTouchTargetsTest : public ReportingScreenTest,
                                  public testing::WithParamInterface<TouchCase> {};

// Each control of the reporting screen takes a tap at every edge of its 44-point area, and the
// tap reaches it alone.
TEST_P(ReportingTouchTargetsTest, AControlTakesATapAtTheEdgeOfItsArea) {
    const TouchCase& touch = GetParam();
    auto stations = demoStations();
    if (touch.control->over == Over::Alert) {
        // The limits have to go before open() gets the list, as the alert comes from what the
        // screen finds in it.
        stations->front()->setValidationLimit_warning({});
    }
    open(stations, touch.control->over == Over::InformationScreen);
    if (touch.control->over == Over::NumberPad) {
        ASSERT_TRUE(driver->tap(entryField(5)));
    }
    // The tap point is taken from where the control lies, so nothing may still be sliding.
    driver->waitForTransitions();
    UIView* control = touch.control->find(*driver);
    ASSERT_TRUE(control);
    // Made after the tap that raised the number pad, so that only the tap under test is judged.
    ControlTaps taps(window.get());
    ASSERT_TRUE(driver->tapAtTouchAreaEdge(control, touch.edge));
    // Comparing the whole list catches a tap that reached nothing, a neighbour, or a neighbour as
    // well as the control.
    EXPECT_EQ(taps.reached(), QStringList{QString::fromLatin1(touch.control->name)});
}

INSTANTIATE_TEST_SUITE_P(Controls, ReportingTouchTargetsTest, testing::ValuesIn(touchCases()),
                         [](const testing::TestParamInfo<TouchCase>& touch) {
                             QString name = QString::fromLatin1(touch.param.control->name) +
                                            QString::fromLatin1(edgeName(touch.param.edge));
                             // googletest accepts only letters, digits and underscores in a test
                             // name, so "UITextField 1" becomes "UITextField1" before the edge.
                             name.remove(u' ');
                             return name.toStdString();
                         });

} // namespace
