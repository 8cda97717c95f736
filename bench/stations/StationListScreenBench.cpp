// The station list screen with 2,000, 20,000 and 200,000 stored stations, offscreen: opening it
// to its first paint, a search through its search bar to the repainted table (a town's name, and
// "e", which every station's street holds), and one frame of a scroll. Each figure has its floor
// in the same run: for the opening and the searches the same store reads without any screen (the
// letter sections, the favourites, the stations a search finds, and the stations of the rows in
// view), for the scroll a QListView of the table's size showing the same rows. Both arms time the
// same work: what is torn down after an opening is untimed in each. The "cells" counter is the
// number of station rows that exist once the screen has painted: only the rows in view are built;
// "rss_MB" is the resident memory of the process with the list shown, once the memory of the
// benchmark's own building of the stored list has gone back to the system, and "screen_MB" what
// the opened screen holds beyond the process before it opened. Arms are interleaved over
// repetitions and their medians compared. The floors of the opening and the searches are the store
// reads alone, so their ratios show the screen's own cost; their aims are the times. Aims on this
// machine: the screen painted within 100 ms, every search within a frame (16 ms), a scrolled frame
// at most 1.5 times the QListView's, and at most 100 MB resident with 200,000 stations.

#include "DemoStationList.h"

#include <AppLayouts.h>
#include <AppServices.h>
#include <DocumentsDirectory.h>
#include <LogOutWindow.h>
#include <RatioReporter.h>
#include <SQLDataController.h>
#include <StationIndex.h>
#include <StationListCell.h>
#include <StationListSnapshot.h>
#include <StationListViewController.h>
#include <TouchDriver.h>
#include <UIApplication.h>
#include <UINavigationController.h>
#include <UIScreen.h>
#include <UISearchBar.h>
#include <UITableView.h>

#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A town's name, and a text that every station's street holds (as "vej" does on a list of
// made-up "Testvej" stations): the search that finds the most.
const QString townSearch = QStringLiteral("Køge");
const QString everyStationSearch = QStringLiteral("e");

const QString& searchTextOf(const benchmark::State& state) {
    return state.range(1) ? everyStationSearch : townSearch;
}

// A scrolled frame moves the list by this much, as a steady drag does; after `scrollSteps`
// frames the list goes back to its top.
constexpr double scrollStep = 13;
constexpr int scrollSteps = 400;
constexpr std::size_t rowsScrolled = 120;

// The station rows the screen shows at once (its "cells" counter): the floors read as many.
constexpr std::size_t rowsInView = 6;

// What the screen reads for the rows in view of `listing`.
void readRowsInView(StationListSnapshot& stored, const StationListing& listing) {
    std::size_t read = 0;
    for (std::size_t section = 0; section < listing.sections().size() && read < rowsInView;
         ++section) {
        for (std::size_t row = 0; row < listing.sections()[section].count && read < rowsInView;
             ++row, ++read) {
            benchmark::DoNotOptimize(stored.stationAt(listing.placeOf(section, row)));
        }
    }
}

// The screens' debug lines would swamp the figures.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// The shared store that the screen reads, holding `count` demo stations.
SQLDataController& storeWith(int count) {
    static int stored = -1;
    SQLDataController& store = SQLDataController::connection();
    if (stored != count) {
        store.PersistStationList(demoStationList(count));
        stored = count;
        // The records made to store the list are the benchmark's, not the screen's: the memory
        // they took goes back before the screen is measured.
        malloc_trim(0);
    }
    return store;
}

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

int liveStationCells() {
    int cells = 0;
    for (QWidget* widget : QApplication::allWidgets()) {
        cells += qobject_cast<StationListCell*>(widget) ? 1 : 0;
    }
    return cells;
}

// The key window with a navigation stack, as the reporting screen pushes the station list.
struct Screen {
    Screen() {
        window = std::make_unique<LogOutWindow>(UIScreen::mainScreen().bounds());
        navigation = new UINavigationController(new UIViewController);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        TouchDriver::settle();
    }
    ~Screen() {
        window.reset();
        TouchDriver::settle();
    }
    StationListViewController* open() {
        auto* screen = new StationListViewController;
        screen->setEmployeeID(QStringLiteral("4711"));
        navigation->pushViewController(screen, false);
        window->repaint();
        return screen;
    }
    void close() {
        navigation->popViewControllerAnimated(false);
        TouchDriver::settle();
    }
    std::unique_ptr<UIWindow> window;
    UINavigationController* navigation = nullptr;
};

void BM_OpenStationListToFirstPaint(benchmark::State& state) {
    storeWith(static_cast<int>(state.range(0)));
    Screen screen;
    int cells = 0;
    double resident = 0;
    const double before = residentMegabytes();
    for (auto _ : state) {
        screen.open();
        state.PauseTiming();
        cells = liveStationCells();
        resident = residentMegabytes();
        screen.close();
        state.ResumeTiming();
    }
    state.counters["cells"] = cells;
    state.counters["rss_MB"] = resident;
    state.counters["screen_MB"] = resident - before;
}

// The floor: what the screen reads from the store before it can show its rows.
void BM_ReadAndSectionStationsFloor(benchmark::State& state) {
    SQLDataController& store = storeWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto stored = std::make_unique<StationListSnapshot>(store.dbPath());
        FavoriteList favorites = store.GetFavorites("4711");
        stored->renew();
        const StationListing listing = StationListing::everyStation(stored->sections());
        readRowsInView(*stored, listing);
        benchmark::DoNotOptimize(favorites);
        // Untimed, as the screen's closing is.
        state.PauseTiming();
        stored.reset();
        favorites.clear();
        state.ResumeTiming();
    }
}

void BM_SearchThroughTheScreen(benchmark::State& state) {
    storeWith(static_cast<int>(state.range(0)));
    Screen screen;
    StationListViewController* stationList = screen.open();
    TouchDriver driver(screen.window.get());
    UISearchBar* searchBar = stationList->searchBar();
    driver.tap(searchBar);
    driver.type(searchTextOf(state));
    std::size_t sections = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        // The Search key of the keyboard, then the repainted table.
        driver.pressKey(Qt::Key_Return);
        screen.window->repaint();
        state.PauseTiming();
        sections = stationList->indexedStations().size();
        found = 0;
        for (const StationSection& section : stationList->indexedStations()) {
            found += section.count;
        }
        driver.tap(searchBar);
        state.ResumeTiming();
    }
    state.counters["sections"] = static_cast<double>(sections);
    state.counters["found"] = static_cast<double>(found);
    state.counters["cells"] = liveStationCells();
}

// The floor: the store's search, the sections of its result and the rows in view.
void BM_SearchAndSectionFloor(benchmark::State& state) {
    SQLDataController& store = storeWith(static_cast<int>(state.range(0)));
    StationListSnapshot stored(store.dbPath());
    for (auto _ : state) {
        stored.renew();
        const StationListing listing =
            StationListing::found(stored.sections(), stored.search(searchTextOf(state)));
        readRowsInView(stored, listing);
    }
}

// The window's part that the station table covers.
QRect tableArea(UIWindow& window, UITableView& table) {
    return QRect(table.mapTo(&window, QPoint(0, 0)), table.size());
}

// One frame of a scroll through the list: the table moved and repainted.
void BM_ScrollStationListFrame(benchmark::State& state) {
    storeWith(static_cast<int>(state.range(0)));
    Screen screen;
    StationListViewController* stationList = screen.open();
    UITableView* table = stationList->tableViewStationList();
    const QRect area = tableArea(*screen.window, *table);
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % scrollSteps;
        table->setContentOffset({0, step * scrollStep});
        screen.window->repaint(area);
    }
    state.counters["cells"] = liveStationCells();
}

// The floor: a QListView of the same size showing the same rows (number, street and city, in
// the order the screen shows them, as tall as the screen's), moved and repainted alike.
void BM_ScrollQListViewFrameFloor(benchmark::State& state) {
    SQLDataController& store = storeWith(static_cast<int>(state.range(0)));
    Screen screen;
    StationListViewController* stationList = screen.open();
    const QSize size = stationList->tableViewStationList()->size();
    StationListSnapshot stored(store.dbPath());
    stored.renew();
    const StationListing listing = StationListing::everyStation(stored.sections());
    QStandardItemModel rows;
    for (std::size_t section = 0; section < listing.sections().size(); ++section) {
        for (std::size_t row = 0; row < listing.sections()[section].count &&
                                  static_cast<std::size_t>(rows.rowCount()) < rowsScrolled;
             ++row) {
            const auto station = stored.stationAt(listing.placeOf(section, row));
            auto* item = new QStandardItem(
                QStringLiteral("%1  %2\n%3")
                    .arg(station->shortID(), station->streetName(), station->cityName()));
            item->setSizeHint(QSize(size.width(), 52));
            rows.appendRow(item);
        }
    }
    QListView list;
    list.setModel(&rows);
    list.setUniformItemSizes(true);
    list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list.resize(size);
    list.show();
    TouchDriver::settle();
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % scrollSteps;
        list.verticalScrollBar()->setValue(static_cast<int>(step * scrollStep));
        list.viewport()->repaint();
    }
}

} // namespace

void sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Repetitions(5);
}

BENCHMARK(BM_OpenStationListToFirstPaint)->Apply(sizes);
BENCHMARK(BM_ReadAndSectionStationsFloor)->Apply(sizes);
// Each size with the town and with the text that every station holds.
void searches(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"stations", "every"});
    for (const std::int64_t stations : {2000, 20000, 200000}) {
        benchmark->Args({stations, 0})->Args({stations, 1});
    }
    benchmark->Unit(benchmark::kMillisecond)->Repetitions(5);
}

BENCHMARK(BM_SearchThroughTheScreen)->Apply(searches);
BENCHMARK(BM_SearchAndSectionFloor)->Apply(searches);
BENCHMARK(BM_ScrollStationListFrame)->Apply(sizes);
BENCHMARK(BM_ScrollQListViewFrameFloor)->Apply(sizes);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    UIApplication application(argc, argv);
    UIView::setAnimationsEnabled(false);
    qInstallMessageHandler(quiet);
    registerLayouts();
    QTemporaryDir documents;
    setDocumentsDirectory(documents.path());
    AppServices services;
    std::vector<RatioPair> pairs;
    for (const std::string size : {"2000", "20000", "200000"}) {
        pairs.push_back({"BM_OpenStationListToFirstPaint/" + size + "/repeats:5",
                         "BM_ReadAndSectionStationsFloor/" + size + "/repeats:5",
                         "<= 100 ms at 200000"});
        for (const std::string every : {"0", "1"}) {
            const std::string arguments = "/stations:" + size + "/every:" + every + "/repeats:5";
            pairs.push_back({"BM_SearchThroughTheScreen" + arguments,
                             "BM_SearchAndSectionFloor" + arguments, "<= 16 ms at 200000"});
        }
        pairs.push_back({"BM_ScrollStationListFrame/" + size + "/repeats:5",
                         "BM_ScrollQListViewFrameFloor/" + size + "/repeats:5", "<= 1.5"});
    }
    return runInterleavedBenchmarksWithRatios(argc, argv, pairs);
}
