#include "ReportingFixture.h"
#include "TextContrast.h"
#include "UIColor.h"
#include "UITextField.h"
#include "Utils.h"

namespace {

// The colours the reporting screen shows as they are given, though they fall short of 4.5:1: the
// grey competitor lines, the red entry being typed and the red no-station line.
const QList<QColor> givenColours = {UIColor::grayColor().toQColor(),
                                    UIColor::redColor().toQColor()};

enum class Showing { Station, NumberPadWithARedEntry, NoStation, InformationScreen, Alert };

class ReportingContrastTest : public ReportingScreenTest,
                              public testing::WithParamInterface<Showing> {};

// Every text of the reporting screen and of what opens over it reads at 4.5:1 (large text 3:1)
// on the picture under it.
TEST_P(ReportingContrastTest, EveryTextReadsOnWhatLiesUnderIt) {
    auto stations = demoStations();
    if (GetParam() == Showing::NoStation) {
        stations->front()->setCompany({});
    }
    if (GetParam() == Showing::Alert) {
        stations->front()->setValidationLimit_warning({});
    }
    open(stations, GetParam() == Showing::InformationScreen);
    if (GetParam() == Showing::NumberPadWithARedEntry) {
        ASSERT_TRUE(driver->tap(entryField(1)));
    }
    driver->waitForTransitions();
    const QList<MeasuredText> measured = measureTexts(window.get());
    EXPECT_GE(measured.size(), 3);
    EXPECT_EQ(describe(textsBelowNeed(measured, givenColours)), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Screens, ReportingContrastTest,
                         testing::Values(Showing::Station, Showing::NumberPadWithARedEntry,
                                         Showing::NoStation, Showing::InformationScreen,
                                         Showing::Alert),
                         [](const testing::TestParamInfo<Showing>& showing) {
                             switch (showing.param) {
                             case Showing::Station:
                                 return "Station";
                             case Showing::NumberPadWithARedEntry:
                                 return "NumberPadWithARedEntry";
                             case Showing::NoStation:
                                 return "NoStation";
                             case Showing::InformationScreen:
                                 return "InformationScreen";
                             case Showing::Alert:
                                 return "Alert";
                             }
                             return "";
                         });

} // namespace
