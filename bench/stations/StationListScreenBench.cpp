// The station list screen with 2,000, 20,000 and 200,000 stored stations, offscreen: opening it
// to its first paint, and a search through its search bar to the repainted table. Each figure has
// its floor in the same run: the same store reads without any screen (the letter sections, the
// favourites, the stations a search finds, and the stations of the rows in view). Both arms time
// the same work: what is torn down after an opening is untimed in each. The "cells" counter is
// the number of station rows that exist once the screen has painted: only the rows in view are
// built; "rss_MB" is the resident memory with the list shown (with what the benchmark's own
// building of the stored list left behind). Arms are interleaved over repetitions and their
// medians compared. The floors are the store reads alone, a fraction of a millisecond for the
// opening, so the ratios show the screen's own fixed cost; the aims are the times. Aims on this
// machine: the screen painted within 100 ms, a search within 50 ms and at most 100 MB resident
// with 200,000 stations.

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

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const QString searchText = QStringLiteral("Køge");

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
    driver.type(searchText);
    std::size_t sections = 0;
    for (auto _ : state) {
        // The Search key of the keyboard, then the repainted table.
        driver.pressKey(Qt::Key_Return);
        screen.window->repaint();
        state.PauseTiming();
        sections = stationList->indexedStations().size();
        driver.tap(searchBar);
        state.ResumeTiming();
    }
    state.counters["sections"] = static_cast<double>(sections);
    state.counters["cells"] = liveStationCells();
}

// The floor: the store's search, the sections of its result and the rows in view.
void BM_SearchAndSectionFloor(benchmark::State& state) {
    SQLDataController& store = storeWith(static_cast<int>(state.range(0)));
    StationListSnapshot stored(store.dbPath());
    for (auto _ : state) {
        stored.renew();
        const StationListing listing =
            StationListing::found(stored.sections(), stored.search(searchText));
        readRowsInView(stored, listing);
    }
}

} // namespace

void sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Repetitions(5);
}

BENCHMARK(BM_OpenStationListToFirstPaint)->Apply(sizes);
BENCHMARK(BM_ReadAndSectionStationsFloor)->Apply(sizes);
BENCHMARK(BM_SearchThroughTheScreen)->Apply(sizes);
BENCHMARK(BM_SearchAndSectionFloor)->Apply(sizes);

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
        pairs.push_back({"BM_SearchThroughTheScreen/" + size + "/repeats:5",
                         "BM_SearchAndSectionFloor/" + size + "/repeats:5", "<= 50 ms at 200000"});
    }
    return runInterleavedBenchmarksWithRatios(argc, argv, pairs);
}
