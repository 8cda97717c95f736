/*
 * Crosses four sign-in controls with the edges in allEdges and runs one test per pair. Each case
 * starts its own app, taps a single edge and compares the recorded taps with the one control
 * expected.
 */
#include "ControlTaps.h"
#include "SignInFixture.h"

#include <vector>

namespace {

struct TouchCase {
    const char* identifier;
    TouchDriver::Edge edge;
};

std::vector<TouchCase> touchCases() {
    std::vector<TouchCase> cases;
    for (const char* identifier : {"txtLogin", "txtPassword", "btnLogin", "btnLoginStatus"}) {
        for (TouchDriver::Edge edge : allEdges) {
            cases.push_back({identifier, edge});
        }
    }
    return cases;
}

class SignInTouchTargetsTest : public SignInScreenTest,
                               public testing::WithParamInterface<TouchCase> {};

// Each control of the sign-in screen takes a tap at every edge of its 44-point area, and the tap
// reaches it alone.
TEST_P(SignInTouchTargetsTest, AControlTakesATapAtTheEdgeOfItsArea) {
    const TouchCase& touch = GetParam();
    startApp();
    UIView* control = driver->find(QString::fromLatin1(touch.identifier));
    ASSERT_TRUE(control);
    // Needs the window that startApp() makes and has to exist before the tap it is to record. A
    // list of exactly one identifier fails both on a missed tap and on one that also reaches a
    // neighbour.
    ControlTaps taps(window.get());
    ASSERT_TRUE(driver->tapAtTouchAreaEdge(control, touch.edge));
    EXPECT_EQ(taps.reached(), QStringList{QString::fromLatin1(touch.identifier)});
}

INSTANTIATE_TEST_SUITE_P(Controls, SignInTouchTargetsTest, testing::ValuesIn(touchCases()),
                         [](const testing::TestParamInfo<TouchCase>& touch) {
                             // GoogleTest needs a unique name for each case, so the identifier
                             // alone would clash between edges.
                             return std::string(touch.param.identifier) +
                                    edgeName(touch.param.edge);
                         });

} // namespace
