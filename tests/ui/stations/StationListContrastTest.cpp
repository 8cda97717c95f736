/*
 * Measures the contrast of the texts in the window in four states of the station screens. Each
 * case stores three stations, opens the list, brings it into its state through the same taps or
 * presentation a user would cause, and measures once the transitions have ended.
 */
#include "FavoritePickerViewController.h"
#include "StationListFixture.h"
#include "TextContrast.h"
#include "UINavigationController.h"
#include "UITableView.h"

namespace {

// A further state needs its own steps in the test body, an entry in the instantiation's values and
// a case in the name switch.
enum class Showing { List, Editing, DeleteButton, Picker };

class StationListContrastTest : public StationScreenTest,
                                public testing::WithParamInterface<Showing> {};

// Every text of the station list, in its editing mode, with a row's delete button and on the
// favourite picker reads at 4.5:1 (large text 3:1) on what lies under it.
TEST_P(StationListContrastTest, EveryTextReadsOnWhatLiesUnderIt) {
    storeStations({makeEntry("1234", "Havnevej 3", "Nordby"),
                   makeEntry("1250", "Havnevej 109", "Sydhavn"),
                   makeEntry("1307", "Fjordvej 2", "Fjordby", "Merro")});
    openStationList();
    // DeleteButton passes through here as well, since the delete control it taps next belongs to
    // the editing mode. List and Picker leave the mode untouched.
    if (GetParam() != Showing::List && GetParam() != Showing::Picker) {
        ASSERT_TRUE(driver->tap(QStringLiteral("btnEdit")));
        driver->waitForTransitions();
    }
    if (GetParam() == Showing::DeleteButton) {
        ASSERT_TRUE(driver->tapDeleteControl(table(), NSIndexPath::indexPathForRow(0, 0)));
    }
    if (GetParam() == Showing::Picker) {
        auto* picker = new FavoritePickerViewController;
        // Built by hand because the picker shows only what setFavorites() gives it; the stored
        // stations do not fill it.
        auto favorite = std::make_shared<Favorite>();
        favorite->setSegment(QStringLiteral("Tolva"));
        favorite->setStationID(QStringLiteral("1250"));
        favorite->setCityName(QStringLiteral("Sydhavn"));
        picker->setFavorites({favorite});
        navigation()->presentViewController(picker, true);
    }
    // Covers the delete button and the picker, whose appearance has not been waited for yet.
    driver->waitForTransitions();
    const QList<MeasuredText> measured = measureTexts(window.get());
    // Without this check a measurement that found no texts would also give an empty list of
    // failures, and the case would pass.
    EXPECT_GT(measured.size(), 1);
    // Comparing descriptions with an empty list, rather than checking a count, makes a failure
    // print the texts concerned.
    EXPECT_EQ(describe(textsBelowNeed(measured)), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Screens, StationListContrastTest,
                         testing::Values(Showing::List, Showing::Editing, Showing::DeleteButton,
                                         Showing::Picker),
                         [](const testing::TestParamInfo<Showing>& showing) {
                             switch (showing.param) {
                             case Showing::List:
                                 return "List";
                             case Showing::Editing:
                                 return "Editing";
                             case Showing::DeleteButton:
                                 return "DeleteButton";
                             case Showing::Picker:
                                 return "Picker";
                             }
                             // Not reached for the four listed values; it gives the lambda a
                             // result on every path.
                             return "";
                         });

} // namespace
