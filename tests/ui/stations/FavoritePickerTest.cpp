/*
 * Shows the favourite picker over the station screen's navigation stack and checks which favourite
 * it reports to its delegate. A report comes from a tap, while turning the wheel only changes the
 * selected row. The fixture hands over the favourites and the delegate before presenting, and the
 * delegate keeps each reported pointer in order, so the tests can check both how many reports came
 * and which favourite each one carried.
 */
#include "StationListFixture.h"

#include "FavoritePickerViewController.h"
#include "QtPrinters.h"
#include "UINavigationController.h"
#include "UIPickerView.h"

#include <vector>

namespace {

std::shared_ptr<Favorite> makeFavorite(const char* segment, const char* stationID,
                                       const char* city) {
    auto favorite = std::make_shared<Favorite>();
    favorite->setSegment(QString::fromUtf8(segment));
    favorite->setStationID(QString::fromUtf8(stationID));
    favorite->setCityName(QString::fromUtf8(city));
    favorite->setEmployeeID(QStringLiteral("4711"));
    return favorite;
}

// Hears the picker's choices, as the reporting screen would.
class RecordingOpener : public FavoritePickerDelegate {
public:
    // Keeps repeats, so a tap reported twice shows up as a wrong size instead of going unnoticed.
    void favoritePickerPicked(const std::shared_ptr<Favorite>& favorite) override {
        picked.push_back(favorite);
    }
    std::vector<std::shared_ptr<Favorite>> picked;
};

class FavoritePickerTest : public StationScreenTest {
protected:
    // Takes the list by value: the caller's list stays intact and its copy shares the same
    // Favorite objects, which lets a test compare a reported pointer with its own entry. Returns
    // only after the transition has ended, so that taps meet the picker in its final place.
    FavoritePickerViewController* present(FavoriteList favorites) {
        auto* picker = new FavoritePickerViewController;
        picker->setFavorites(std::move(favorites));
        picker->setDelegate(&opener);
        navigation()->presentViewController(picker, true);
        driver->waitForTransitions();
        TouchDriver::settle();
        return picker;
    }
    UIPickerView* wheel() const {
        return driver->find<UIPickerView>(QStringLiteral("favoritePicker"));
    }

    // A member and not a local of present(), because the picker is given its address and uses it
    // after present() has returned.
    RecordingOpener opener;
    // Two entries share the segment "Tolva", so only the number and the city tell their titles
    // apart.
    const FavoriteList three{makeFavorite("Tolva", "123", "Aarhus"),
                             makeFavorite("Merro", "1307", "Fjordby"),
                             makeFavorite("Tolva", "1250", "Sydhavn")};
};

TEST_F(FavoritePickerTest, TheWheelOffersEveryFavouriteWithBrandNumberAndCity) {
    FavoritePickerViewController* picker = present(three);
    ASSERT_TRUE(wheel());
    EXPECT_EQ(wheel()->numberOfComponents(), 1);
    ASSERT_EQ(wheel()->numberOfRowsInComponent(0), 3);
    QStringList texts;
    for (int row = 0; row < 3; ++row) {
        // Asks the picker for the title by row and component; "Tolva", "123" and "Aarhus" become
        // "Tolva (123) - Aarhus".
        texts.append(picker->titleForRow(wheel(), row, 0));
    }
    EXPECT_EQ(texts, QStringList({QStringLiteral("Tolva (123) - Aarhus"),
                                  QStringLiteral("Merro (1307) - Fjordby"),
                                  QStringLiteral("Tolva (1250) - Sydhavn")}));
    grab(QStringLiteral("favorite-picker"));
}

TEST_F(FavoritePickerTest, ATapWithoutTurningTheWheelReportsTheFirstFavourite) {
    present(three);
    ASSERT_TRUE(driver->tapPicker(wheel(), 0));
    ASSERT_EQ(opener.picked.size(), 1u);
    // Compares pointers: the very object handed in must come back, not an equal copy.
    EXPECT_EQ(opener.picked[0], three[0]);
    // The picker never closes itself.
    EXPECT_TRUE(navigation()->presentedViewController());
}

TEST_F(FavoritePickerTest, AfterTheWheelSettledOnTheThirdRowATapAnywhereReportsTheThird) {
    FavoritePickerViewController* picker = present(three);
    // Rows count from zero, so 2 is the third favourite, the one with station number 1250.
    ASSERT_TRUE(driver->spinPicker(wheel(), 2));
    EXPECT_EQ(wheel()->selectedRowInComponent(0), 2);
    EXPECT_EQ(picker->currentSelectedRow(), 2);
    // Turning the wheel is no choice; a tap is, on the heading as on the wheel.
    EXPECT_TRUE(opener.picked.empty());
    driver->tapAt({160, 60});
    ASSERT_TRUE(driver->tapPicker(wheel(), 0));
    // One report from the tap on the heading and one from the tap on the wheel; both follow the
    // settled row.
    ASSERT_EQ(opener.picked.size(), 2u);
    EXPECT_EQ(opener.picked[0], three[2]);
    EXPECT_EQ(opener.picked[1], three[2]);
}

TEST_F(FavoritePickerTest, ATapOnARowBesideTheBandReportsThatRow) {
    present(three);
    // Row 1 is not selected yet, so this single tap has to move the selection there and report
    // that row, with no extra report for row 0.
    ASSERT_TRUE(driver->tapPicker(wheel(), 1));
    EXPECT_EQ(wheel()->selectedRowInComponent(0), 1);
    ASSERT_EQ(opener.picked.size(), 1u);
    EXPECT_EQ(opener.picked[0], three[1]);
}

TEST_F(FavoritePickerTest, WithASingleFavouriteEveryTapReportsIt) {
    const FavoriteList one{makeFavorite("Tolva", "1234", "Nordby")};
    present(one);
    ASSERT_TRUE(driver->tapPicker(wheel(), 0));
    driver->tapAt({160, 440});
    // A wheel with one row has no row 1, so this turn has nowhere to go. The tap after it must
    // still report row 0, and the count of three below shows that the turn itself reported
    // nothing.
    ASSERT_TRUE(driver->spinPicker(wheel(), 1));
    driver->tapAt({40, 200});
    ASSERT_EQ(opener.picked.size(), 3u);
    for (const auto& favorite : opener.picked) {
        EXPECT_EQ(favorite, one[0]);
    }
}

} // namespace
