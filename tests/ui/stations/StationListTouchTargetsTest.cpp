/*
 * Checks that the station list's controls and its letter index react to a finger at the very edges
 * of their touch areas. The parameterised test pairs each entry of controls with each edge, opens
 * the screen in the mode that shows the control, taps, and reads from ControlTaps which controls
 * were reached. The delete control and the index column are not looked up by identifier, so
 * separate tests work out their areas in window coordinates and judge the tap by what the table
 * does.
 */
#include "ControlTaps.h"
#include "StationListFixture.h"
#include "TouchTargets.h"
#include "UITableView.h"
#include "UITableViewCell.h"

#include <vector>

namespace {

// Plain is the list as it opens; Editing follows a tap on btnEdit; Confirming goes on to bring out
// the first row's delete button.
enum class Mode { Plain, Editing, Confirming };

struct ControlCase {
    const char* identifier;
    Mode mode;
};

// The identifier serves twice, to find the control and as the name ControlTaps reports for it.
const ControlCase controls[] = {
    {"navigationBack", Mode::Plain},
    {"searchBarField", Mode::Plain},
    {"searchBarCancelButton", Mode::Plain},
    {"btnStationListLogUd", Mode::Plain},
    {"btnEdit", Mode::Plain},
    {"deleteConfirmationButton", Mode::Confirming},
};

struct TouchCase {
    ControlCase control;
    TouchDriver::Edge edge;
};

// Six controls times four edges gives 24 cases.
std::vector<TouchCase> touchCases() {
    std::vector<TouchCase> cases;
    for (const ControlCase& control : controls) {
        for (TouchDriver::Edge edge : allEdges) {
            cases.push_back({control, edge});
        }
    }
    return cases;
}

// Four letters with enough stations each that every section can scroll to the top.
StationList lettered() {
    StationList stations;
    int number = 1000;
    for (const char* city : {"Fjordby", "Nordby", "Sydhavn", "Åbyhavn"}) {
        for (int street = 1; street <= 6; ++street) {
            // Counted up before use: Fjordby has 1001 to 1006, Nordby 1007 to 1012, Sydhavn 1013
            // to 1018 and Åbyhavn 1019 to 1024.
            const QByteArray shortID = QByteArray::number(++number);
            const QByteArray address = "Havnevej " + QByteArray::number(street);
            stations.push_back(makeEntry(shortID.constData(), address.constData(), city));
        }
    }
    return stations;
}

class StationListTouchTest : public StationScreenTest {
protected:
    void openIn(Mode mode) {
        storeStations(lettered());
        openStationList();
        if (mode == Mode::Plain) {
            return;
        }
        ASSERT_TRUE(driver->tap(QStringLiteral("btnEdit")));
        driver->waitForTransitions();
        if (mode == Mode::Confirming) {
            ASSERT_TRUE(driver->tapDeleteControl(table(), NSIndexPath::indexPathForRow(0, 0)));
        }
    }
};

class StationListTouchTargetsTest : public StationListTouchTest,
                                    public testing::WithParamInterface<TouchCase> {};

// Each control of the station list takes a tap at every edge of its 44-point area, and the tap
// reaches it alone.
TEST_P(StationListTouchTargetsTest, AControlTakesATapAtTheEdgeOfItsArea) {
    const TouchCase& touch = GetParam();
    openIn(touch.control.mode);
    UIView* control = driver->find(QString::fromLatin1(touch.control.identifier));
    ASSERT_TRUE(control);
    // Made after openIn, because it watches the controls visible at this moment; the delete button
    // does not show before then.
    ControlTaps taps(window.get());
    ASSERT_TRUE(driver->tapAtTouchAreaEdge(control, touch.edge));
    // The whole list is compared, so a second control reached, or the same one reached twice,
    // fails as well.
    EXPECT_EQ(taps.reached(), QStringList{QString::fromLatin1(touch.control.identifier)});
}

INSTANTIATE_TEST_SUITE_P(Controls, StationListTouchTargetsTest, testing::ValuesIn(touchCases()),
                         [](const testing::TestParamInfo<TouchCase>& touch) {
                             // Gives names such as btnEditTop. GoogleTest wants them unique and
                             // made of letters, digits and underscores.
                             return std::string(touch.param.control.identifier) +
                                    edgeName(touch.param.edge);
                         });

TEST_F(StationListTouchTest, TheDeleteControlTakesATapAtEveryEdgeOfItsArea) {
    openIn(Mode::Editing);
    const NSIndexPath first = NSIndexPath::indexPathForRow(0, 0);
    UITableViewCell* cell = table()->cellForRowAtIndexPath(first);
    ASSERT_TRUE(cell);
    const CGRect control = cell->deleteControlRect();
    const QPoint origin = cell->mapTo(window.get(), QPoint());
    const CGRect drawn{origin.x() + control.x, origin.y() + control.y, control.width,
                       control.height};
    // Grown about the control, and cut at the row's left end.
    CGRect area = TouchTargets::grownToMinimum(drawn);
    // Width first, while area.x still holds the old left end. If the area starts 8 points left of
    // the row, a width of 44 becomes 36 and the right edge stays put.
    area.width -= origin.x() - area.x;
    area.x = origin.x();
    for (TouchDriver::Edge edge : allEdges) {
        driver->tapInsideEdge(area, edge);
        EXPECT_TRUE(cell->showsDeleteConfirmation()) << edgeName(edge);
        // Tapped again, the control takes the button away.
        driver->tapInsideEdge(area, edge);
        EXPECT_FALSE(cell->showsDeleteConfirmation()) << edgeName(edge);
    }
}

TEST_F(StationListTouchTest, TheIndexTakesAFingerAnywhereInItsColumn) {
    openIn(Mode::Plain);
    UITableView* stations = table();
    // The index's column: from the table's top to its bottom at its right edge.
    const CGRect first = stations->rectForSectionIndexTitle(0);
    const QPoint origin = stations->mapTo(window.get(), QPoint());
    const CGRect column{origin.x() + first.x, static_cast<double>(origin.y()), first.width,
                        stations->bounds().height};
    struct Touch {
        TouchDriver::Edge edge;
        QString section;
    };
    // Top and bottom are the first and last letters; the sides of the middle the letter there.
    const QStringList titles = TouchDriver::sectionIndexTitles(stations);
    ASSERT_EQ(titles, (QStringList{"F", "N", "S", "Å"}));
    // Bottom goes first because the list opens at F: a tap at the top would otherwise pass without
    // moving anything.
    for (const Touch& touch :
         {Touch{TouchDriver::Edge::Bottom, "Å"}, Touch{TouchDriver::Edge::Top, "F"}}) {
        driver->tapInsideEdge(column, touch.edge);
        EXPECT_EQ(TouchDriver::visibleSectionHeaderTitles(stations).value(0), touch.section)
            << edgeName(touch.edge);
    }
    for (TouchDriver::Edge edge : {TouchDriver::Edge::Left, TouchDriver::Edge::Right}) {
        // Back to F before each tap, or the second edge would find S already on top.
        stations->setContentOffset({0, 0});
        // Title 2 is S, counted from zero in F, N, S, Å.
        const CGRect letter = stations->rectForSectionIndexTitle(2);
        driver->tapInsideEdge({column.x, origin.y() + letter.y, column.width, letter.height}, edge);
        EXPECT_EQ(TouchDriver::visibleSectionHeaderTitles(stations).value(0), "S")
            << edgeName(edge);
    }
}

} // namespace
