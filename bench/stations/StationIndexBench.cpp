// Building the letter sections of the station list against the floor of its work: sorting the
// same city names with the same collator. The build sorts the station records and then places
// each in its section in one pass.

#include "DemoStationList.h"

#include <RatioReporter.h>
#include <StationIndex.h>

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

void BM_AppendStationSections(benchmark::State& state) {
    const StationList stations = demoStationList(static_cast<int>(state.range(0)));
    std::size_t sectionCount = 0;
    for (auto _ : state) {
        StationSections sections;
        appendStationSections(stations, sections);
        sectionCount = sections.size();
        benchmark::DoNotOptimize(sections);
    }
    state.counters["sections"] = static_cast<double>(sectionCount);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The floor: the city names alone, copied and sorted with the Danish collator.
void BM_SortCityNamesFloor(benchmark::State& state) {
    QStringList names;
    for (const auto& station : demoStationList(static_cast<int>(state.range(0)))) {
        names.append(station->cityName());
    }
    const QCollator collator = cityNameCollator();
    for (auto _ : state) {
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end(), collator);
        benchmark::DoNotOptimize(sorted);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_AppendStationSections)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortCityNamesFloor)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return runBenchmarksWithRatios(
        argc, argv,
        {
            {"BM_AppendStationSections/2000", "BM_SortCityNamesFloor/2000", "<= 1.5"},
            {"BM_AppendStationSections/20000", "BM_SortCityNamesFloor/20000", "<= 1.5"},
        });
}
