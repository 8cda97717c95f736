/*
 * Drives the station list screen with taps, typing, swipes and drags, and compares what the table
 * shows with what the database holds. The tests store a list, open the screen and then act on it.
 * Favourites are written in the background, so tapRow and swipeDelete wait for those writes before
 * a test reads the result. Other cases cover a list replaced under the open screen, sign-out by
 * time-out and by hand, orientation and the on-screen keyboard.
 */
#include "StationListFixture.h"

#include "QtPrinters.h"
#include "RESTDataController.h"
#include "SQLDataController.h"
#include "ScriptedServer.h"
#include "StationListCell.h"
#include "StationListRefresh.h"
#include "UIBarButtonItem.h"
#include "UIButton.h"
#include "UIImageView.h"
#include "UINavigationBar.h"
#include "UINavigationController.h"
#include "UISearchBar.h"
#include "UITableView.h"
#include "UITableViewCell.h"
#include "Wait.h"

#include <QApplication>

namespace {

// Stations with the initials the list must handle: W, a lower-case one, Æ, Ø, Å, a digit and no
// city at all (whose brand code is absent too).
StationList demoList() {
    // The ten stations fall into ten different sections, one row each, and are listed here out of
    // display order. A station added here changes the index, the row orders and the search results
    // the tests spell out.
    return {
        makeEntry("1234", "Havnevej 3", "Nordby"),
        makeEntry("1250", "Havnevej 109", "Sydhavn"),
        makeEntry("1307", "Fjordvej 2", "Fjordby", "Merro"),
        makeEntry("1412", "Strandgade 5", "Westerhavn"),
        makeEntry("1419", "Søvej 1", "ved Søen", "Merro"),
        makeEntry("1391", "Ærøvej 7", "Ærholm"),
        makeEntry("1398", "Markvej 4", "Ørsted Mark"),
        makeEntry("1405", "Åvej 9", "Åbyhavn"),
        makeEntry("1727", "Industrivej 1", "", ""),
        makeEntry("1800", "Kongevej 2", "2800 Lyngby"),
    };
}

QString logoOf(const StationListCell* cell) {
    // An empty name stands for a missing cell or logo view, so a comparison fails instead of
    // crashing.
    return cell && cell->imgLogo() ? cell->imgLogo()->image().name() : QString();
}

class StationListTest : public StationScreenTest {
protected:
    StationListViewController* openDemoList() {
        // The list has to be stored first: an open screen does not pick up a list stored behind
        // its back until it reads again.
        storeStations(demoList());
        return openStationList();
    }
    StationListCell* cellOf(const QString& shortID) const {
        const std::optional<NSIndexPath> path = rowOf(shortID);
        // Null when the station is not among the rows in view.
        return path ? qobject_cast<StationListCell*>(table()->cellForRowAtIndexPath(*path))
                    : nullptr;
    }
    void search(const QString& text) {
        ASSERT_TRUE(driver->tap(QStringLiteral("searchBar")));
        driver->type(text);
        // The return key runs the search; typing by itself leaves the rows as they were.
        driver->pressKey(Qt::Key_Return);
        TouchDriver::settle();
    }
    bool tapRow(const QString& shortID) {
        const std::optional<NSIndexPath> path = rowOf(shortID);
        // The tap hands its favourite to the background writer. Waiting here lets the caller read
        // the stored favourites straight away; false means the row was not in view, the tap failed
        // or the writes were not answered.
        return path && driver->tapRow(table(), *path) && storeWritesDone();
    }
    bool swipeDelete(const QString& shortID) {
        const std::optional<NSIndexPath> path = rowOf(shortID);
        // The swipe brings out the delete button and the second tap presses it, so the order
        // matters.
        return path && driver->swipeLeftOnRow(table(), *path) &&
               driver->tapDeleteButton(table(), *path) && storeWritesDone();
    }
};

TEST_F(StationListTest, EveryStationShowsInTheSectionOfItsCityWithTheLetterIndex) {
    StationListViewController* screen = openDemoList();
    // SetUp hid the bar over the root screen, so the list screen itself must have brought it back.
    EXPECT_FALSE(navigation()->isNavigationBarHidden());
    EXPECT_EQ(navigation()->navigationBar()->title(), QStringLiteral("Stationer"));
    // The lower-case "ved Søen" gives V and "2800 Lyngby" gives #. Æ, Ø and Å follow W in Danish
    // order, and # comes last.
    EXPECT_EQ(TouchDriver::sectionIndexTitles(table()),
              QStringList({"A", "F", "N", "S", "V", "W", "Æ", "Ø", "Å", "#"}));
    EXPECT_EQ(screen->indexTitles(), TouchDriver::sectionIndexTitles(table()));
    // The station without a city comes first, in "A".
    EXPECT_EQ(TouchDriver::visibleSectionHeaderTitles(table()).value(0), QStringLiteral("A"));
    // The rows follow the sections, not the numbers: 1727 in A, 1307 in F (Fjordby), 1234 in N
    // (Nordby).
    EXPECT_EQ(visibleNumbers().mid(0, 3), QStringList({"1727", "1307", "1234"}));
    EXPECT_EQ(TouchDriver::rows(table()).value(2),
              QStringList({"1234", QStringLiteral("Havnevej 3\nNordby")}));

    EXPECT_EQ(logoOf(cellOf("1234")), QStringLiteral("tiny_Tolva.jpg"));
    EXPECT_EQ(logoOf(cellOf("1307")), QStringLiteral("tiny_Merro.jpg"));
    // This station has an empty segment and still gets a logo, the same one as a Merro station.
    EXPECT_EQ(logoOf(cellOf("1727")), QStringLiteral("tiny_Merro.jpg"));
    grab(QStringLiteral("station-list"));

    ASSERT_TRUE(driver->tapIndexTitle(table(), QStringLiteral("V")));
    EXPECT_EQ(TouchDriver::visibleSectionHeaderTitles(table()).value(0), QStringLiteral("V"));
    EXPECT_EQ(visibleNumbers().value(0), QStringLiteral("1419"));
    // The finger goes down on V and ends on F, and the table has to follow it back up.
    ASSERT_TRUE(driver->dragIndexTitles(table(), QStringLiteral("V"), QStringLiteral("F")));
    EXPECT_EQ(TouchDriver::visibleSectionHeaderTitles(table()).value(0), QStringLiteral("F"));
}

TEST_F(StationListTest, TheSearchButtonShowsTheStationsFoundInTheirSections) {
    openDemoList();
    // "ø" finds Ø and ø in numbers, streets and cities alike.
    search(QStringLiteral("ø"));
    // 1419 matches by "Søvej" and "ved Søen", 1391 by its street "Ærøvej" alone, 1398 by the
    // capital in "Ørsted Mark". The plain o in "Nordby" does not match, so 1234 is left out.
    EXPECT_EQ(TouchDriver::sectionIndexTitles(table()), QStringList({"V", "Æ", "Ø"}));
    EXPECT_EQ(visibleNumbers(), QStringList({"1419", "1391", "1398"}));
    auto* searchBar = driver->find<UISearchBar>(QStringLiteral("searchBar"));
    EXPECT_FALSE(searchBar->isFirstResponder());
    grab(QStringLiteral("station-list-search"));

    // Cancelling, and beginning again with the text still there, keep the result.
    ASSERT_TRUE(driver->tap(QStringLiteral("searchBar")));
    EXPECT_EQ(visibleNumbers(), QStringList({"1419", "1391", "1398"}));
    ASSERT_TRUE(driver->tap(searchBar->cancelButton()));
    EXPECT_FALSE(searchBar->isFirstResponder());
    EXPECT_EQ(searchBar->text(), QStringLiteral("ø"));
    EXPECT_EQ(visibleNumbers(), QStringList({"1419", "1391", "1398"}));

    // Typing alone searches nothing; beginning with an empty text brings the whole list back.
    ASSERT_TRUE(driver->tap(QStringLiteral("searchBar")));
    driver->pressKey(Qt::Key_Backspace);
    EXPECT_EQ(visibleNumbers(), QStringList({"1419", "1391", "1398"}));
    // Cancelling ends the editing, so the next tap begins it anew, now with an empty text. That
    // beginning is what restores the ten sections.
    ASSERT_TRUE(driver->tap(searchBar->cancelButton()));
    ASSERT_TRUE(driver->tap(QStringLiteral("searchBar")));
    EXPECT_EQ(TouchDriver::sectionIndexTitles(table()).size(), 10);

    search(QStringLiteral("W"));
    // The backspace left the field empty, so this searches for W alone. "Westerhavn" is the one
    // match: the v in the many "-vej" streets does not count as a W.
    EXPECT_EQ(visibleNumbers(), QStringList({"1412"}));
}

TEST_F(StationListTest, FavouritesAreAddedRemovedAndAddedAgainWithTheirCheckmarks) {
    openDemoList();
    ASSERT_TRUE(tapRow("1234"));
    EXPECT_TRUE(isTicked("1234"));
    EXPECT_FALSE(isTicked("1307"));
    EXPECT_EQ(favoriteNumbers(), QStringList{"1234"});

    // A second tap stores no second favourite.
    ASSERT_TRUE(tapRow("1234"));
    EXPECT_TRUE(isTicked("1234"));
    EXPECT_EQ(favoriteNumbers(), QStringList{"1234"});

    // The delete action on a row that is no favourite changes nothing.
    ASSERT_TRUE(swipeDelete("1307"));
    EXPECT_FALSE(isTicked("1307"));
    EXPECT_TRUE(isTicked("1234"));
    EXPECT_EQ(favoriteNumbers(), QStringList{"1234"});

    ASSERT_TRUE(swipeDelete("1234"));
    EXPECT_FALSE(isTicked("1234"));
    // Deleting takes away the favourite and its checkmark; the station's row stays in the list.
    EXPECT_TRUE(rowOf("1234"));
    EXPECT_TRUE(favoriteNumbers().isEmpty());

    ASSERT_TRUE(tapRow("1234"));
    EXPECT_TRUE(isTicked("1234"));
    EXPECT_EQ(favoriteNumbers(), QStringList{"1234"});
}

TEST_F(StationListTest, AFavouriteTappedJustBeforeLeavingIsTickedWhenTheListIsOpenedAgain) {
    openDemoList();
    {
        // Blocks the writer's queue until the end of this scope, so the favourite tapped below is
        // still unwritten when the list is opened again.
        HeldStoreWriter busyDisk;
        const std::optional<NSIndexPath> path = rowOf("1234");
        ASSERT_TRUE(path);
        // Taps through the driver, not through the tapRow helper, which would wait for a write
        // that cannot finish while the queue is held.
        ASSERT_TRUE(driver->tapRow(table(), *path));
        navigation()->popViewControllerAnimated(false);
        openStationList();
        // The new screen has read the favourites before the write went through, so no checkmark
        // yet.
        EXPECT_FALSE(isTicked("1234"));
    }
    // Leaving the scope released the writer. The checkmark must now reach the screen already open,
    // without opening it once more.
    EXPECT_TRUE(waitUntil([&] { return isTicked("1234"); }));
    EXPECT_EQ(favoriteNumbers(), QStringList{"1234"});
}

TEST_F(StationListTest, TheEditingModeOffersTheDeleteControlOnEveryRow) {
    StationListViewController* screen = openDemoList();
    ASSERT_TRUE(tapRow("1234"));
    // A second favourite, to show that deleting the first leaves the other alone.
    ASSERT_TRUE(tapRow("1307"));
    ASSERT_TRUE(driver->tap(QStringLiteral("btnEdit")));
    EXPECT_TRUE(screen->isEditing());
    EXPECT_TRUE(table()->isEditing());
    EXPECT_EQ(screen->btnEdit()->title(), QStringLiteral("Færdig"));
    grab(QStringLiteral("station-list-editing"));

    const std::optional<NSIndexPath> path = rowOf("1234");
    ASSERT_TRUE(path);
    // In editing mode the delete takes two taps: the control brings out the button, and the button
    // deletes.
    ASSERT_TRUE(driver->tapDeleteControl(table(), *path));
    ASSERT_TRUE(driver->tapDeleteButton(table(), *path));
    ASSERT_TRUE(storeWritesDone());
    EXPECT_EQ(favoriteNumbers(), QStringList{"1307"});
    EXPECT_FALSE(isTicked("1234"));
    EXPECT_TRUE(isTicked("1307"));

    ASSERT_TRUE(driver->tap(QStringLiteral("btnEdit")));
    EXPECT_FALSE(table()->isEditing());
    EXPECT_EQ(screen->btnEdit()->title(), QStringLiteral("Rediger"));
}

TEST_F(StationListTest, ASearchResultStaysThroughFavouriteChanges) {
    openDemoList();
    search(QStringLiteral("havn"));
    // 1234 matches by its street "Havnevej 3", 1412 and 1405 by "Westerhavn" and "Åbyhavn", 1250
    // by both street and city. The order is that of the sections N, S, W, Å.
    const QStringList found{"1234", "1250", "1412", "1405"};
    ASSERT_EQ(visibleNumbers(), found);
    ASSERT_TRUE(tapRow("1250"));
    EXPECT_TRUE(isTicked("1250"));
    // Adding or deleting a favourite must not bring back the full list.
    EXPECT_EQ(visibleNumbers(), found);
    ASSERT_TRUE(swipeDelete("1250"));
    EXPECT_FALSE(isTicked("1250"));
    EXPECT_EQ(visibleNumbers(), found);
}

TEST_F(StationListTest, OnlyTheRowsInViewAreBuiltAndScrolledInRowsCarryNoOldCheckmark) {
    StationList stations;
    // 2000 stations, 10000 to 11999, in the single section N: far more rows than the table can
    // show.
    for (int number = 10000; number < 12000; ++number) {
        stations.push_back(makeEntry(QByteArray::number(number).constData(), "Algade 1", "Nordby"));
    }
    storeStations(stations);
    openStationList();
    const qsizetype inView = table()->indexPathsForVisibleRows().size();
    ASSERT_GT(inView, 3);
    // The loop runs over a copy of the numbers, so the taps cannot disturb it.
    for (const QString& number : visibleNumbers()) {
        ASSERT_TRUE(tapRow(number));
    }
    TouchDriver::settle();
    qsizetype cells = 0;
    for (QWidget* widget : QApplication::allWidgets()) {
        cells += qobject_cast<StationListCell*>(widget) ? 1 : 0;
    }
    // The count takes in hidden cells too, so twice the rows in view leaves room for cells kept
    // for reuse: with 8 rows in view, at most 16 cells. One cell per station would make 2000.
    EXPECT_LE(cells, 2 * inView);

    // Every ticked row is now out of view; the rows that took their place show none.
    const QStringList ticked = visibleNumbers();
    const CGRect frame = table()->frame();
    // The finger travels from 10 points above the table's bottom to 10 below its top, which
    // scrolls by nearly the height of the table.
    const CGPoint from{frame.x + frame.width / 2, frame.y + frame.height - 10};
    driver->drag(from, {from.x, frame.y + 10});
    const QStringList shown = visibleNumbers();
    ASSERT_FALSE(shown.isEmpty());
    // Shows that the drag really scrolled. Without new rows the loop below would prove nothing
    // about reused cells.
    ASSERT_FALSE(ticked.contains(shown.last()));
    for (const NSIndexPath& path : table()->indexPathsForVisibleRows()) {
        const auto* cell = qobject_cast<StationListCell*>(table()->cellForRowAtIndexPath(path));
        ASSERT_TRUE(cell);
        // Checks both ways: a newly shown row must have no checkmark, and a ticked row still in
        // view must have kept its own.
        EXPECT_EQ(cell->accessoryType() == UITableViewCellAccessoryCheckmark,
                  ticked.contains(cell->lblShortID()->text()))
            << cell->lblShortID()->text().toStdString();
    }
}

// The refresh stores on a connection of its own while the screen shows: the rows that come into
// view afterwards are still the old list's, until beginning to edit an empty search text reads
// the list again.
TEST_F(StationListTest, AListStoredWhileTheScreenShowsComesWithTheNextFullList) {
    openDemoList();
    {
        // A second connection to the same documents directory, as the refresh would use. It is
        // gone before the screen is touched again.
        SQLDataController worker(documents.path());
        ASSERT_TRUE(worker.PersistStationList({makeEntry("2001", "Torvet 1", "Bjerre")}));
    }
    // Jumping to the end and back makes the table ask for rows anew, and they still come from the
    // list read at opening.
    ASSERT_TRUE(driver->tapIndexTitle(table(), QStringLiteral("Å")));
    EXPECT_TRUE(visibleNumbers().contains(QStringLiteral("1405")));
    ASSERT_TRUE(driver->tapIndexTitle(table(), QStringLiteral("A")));
    EXPECT_EQ(visibleNumbers().mid(0, 3), QStringList({"1727", "1307", "1234"}));

    ASSERT_TRUE(driver->tap(QStringLiteral("searchBar")));
    // Storing replaced the whole list, so Bjerre's B is the one section left.
    EXPECT_EQ(TouchDriver::sectionIndexTitles(table()), QStringList{"B"});
    EXPECT_EQ(visibleNumbers(), QStringList{"2001"});
}

// The refresh announces the list it stored: the open screen shows it at once, as it showed the
// old one (here, the stations found).
TEST_F(StationListTest, AListTheRefreshStoresWhileTheScreenShowsIsShownAtOnce) {
    openDemoList();
    search(QStringLiteral("Lyngby"));
    ASSERT_EQ(visibleNumbers(), QStringList{"1800"});
    // One answer with two stations: 2001 in Lyngby fits the search on display, 2002 in Bjerre does
    // not.
    ScriptedServer server(
        {{{ScriptedServer::answer(
             200, R"([{"ssinfo":{"kortnr":2001,"vejnavn":"Torvet 1","bynavn":"Lyngby",)"
                  R"("segment":"Tolva"}},{"ssinfo":{"kortnr":2002,"vejnavn":"Algade 2",)"
                  R"("bynavn":"Bjerre","segment":"Tolva"}}])")}},
         ScriptedServer::Ending::Close});
    ASSERT_TRUE(server.isListening());
    RESTDataController client(server.baseURL().toString());
    bool stored = false;
    // Connected before the start, so that the signal cannot be missed.
    QObject::connect(&services->stationListRefresh(), &StationListRefresh::stationListStored,
                     [&] { stored = true; });
    services->stationListRefresh().start(client);
    ASSERT_TRUE(waitUntil([&] { return stored; }));
    TouchDriver::settle();
    // The search still applies to the new list: 2002 is stored but not shown, and 1800 went with
    // the old list.
    EXPECT_EQ(visibleNumbers(), QStringList{"2001"});
    EXPECT_EQ(TouchDriver::sectionIndexTitles(table()), QStringList{"L"});
}

TEST_F(StationListTest, FourIdleHoursSignOutFromTheStationList) {
    openDemoList();
    expectSignOutAfterFourIdleHours(QStringLiteral("stationListToolbar"));
}

TEST_F(StationListTest, GoingBackEndsTheIdleRegistration) {
    openDemoList();
    // One observer while the list is open; a count above zero after going back would mean the
    // closed screen still listens for the time-out.
    EXPECT_EQ(idleObservers(), 1);
    ASSERT_TRUE(driver->tap(navigation()->navigationBar()->backButton()));
    driver->waitForTransitions();
    TouchDriver::settle();
    EXPECT_EQ(navigation()->viewControllers().size(), 1);
    EXPECT_EQ(idleObservers(), 0);
}

TEST_F(StationListTest, SigningOutByHandGoesBackToTheRootWithoutAlert) {
    openDemoList();
    expectSignOutByHand(QStringLiteral("btnStationListLogUd"));
}

TEST_F(StationListTest, PortraitOnly) {
    StationListViewController* screen = openDemoList();
    EXPECT_TRUE(screen->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationPortrait));
    for (auto orientation :
         {UIInterfaceOrientationPortraitUpsideDown, UIInterfaceOrientationLandscapeLeft,
          UIInterfaceOrientationLandscapeRight}) {
        EXPECT_FALSE(screen->shouldAutorotateToInterfaceOrientation(orientation));
    }
}

} // namespace

TEST_F(StationListTest, SearchTypedOnTheKeyboardFindsKobenhavnWithTheBarAndFirstRowsAboveIt) {
    StationList stations = demoList();
    // Added for its ø: the search below must find it and must leave out 1234, which has none in
    // number, street or city.
    stations.push_back(makeEntry("1511", "Vesterbrogade 12", "København V"));
    storeStations(stations);
    openStationList();
    ASSERT_TRUE(driver->tap(QStringLiteral("searchBar")));
    ASSERT_TRUE(driver->isKeyboardShowing());
    ASSERT_TRUE(driver->find(QStringLiteral("textKeyboard")));
    // The keyboard's upper edge in window coordinates; the bar and the cells are mapped to the
    // window before they are compared with it.
    const double top = driver->keyboardFrame().y;
    UIView* bar = driver->find(QStringLiteral("searchBar"));
    EXPECT_LE(bar->mapTo(window.get(), bar->rect().bottomLeft()).y(), top);
    // The first two rows lie wholly above the keyboard.
    const QList<UITableViewCell*> cells = table()->visibleCells();
    ASSERT_GE(cells.size(), 2);
    for (int row = 0; row < 2; ++row) {
        EXPECT_LE(cells[row]->mapTo(window.get(), cells[row]->rect().bottomLeft()).y(), top);
    }

    ASSERT_TRUE(driver->typeOnKeyboard(QStringLiteral("ø")));
    EXPECT_EQ(qobject_cast<UISearchBar*>(bar)->text(), QStringLiteral("ø"));
    grab("station-list-text-keyboard");
    // The return key is the search key.
    ASSERT_TRUE(driver->tapKeyboardKey(QStringLiteral("Søg")));
    TouchDriver::settle();
    EXPECT_FALSE(driver->isKeyboardShowing());
    EXPECT_TRUE(visibleNumbers().contains(QStringLiteral("1511")));
    EXPECT_FALSE(visibleNumbers().contains(QStringLiteral("1234")));
}
