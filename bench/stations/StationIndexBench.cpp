// Ordering the station list by its letter sections (done when the list is stored) against the
// floor of its work: sorting the same city names with the same collator. The order gathers the
// distinct city names, sorts them and then places each station in one pass.

#include "DemoStationList.h"

#include <RatioReporter.h>
#include <StationListOrder.h>

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

// The stations' cities gathered by name, as the store reads them, and their order.
void BM_SectionedOrder(benchmark::State& state) {
    std::vector<QString> names;
    for (const auto& station : demoStationList(static_cast<int>(state.range(0)))) {
        names.push_back(station->cityName());
    }
    for (auto _ : state) {
        std::unordered_map<QString, std::uint32_t> cityIndex;
        std::vector<QString> cities;
        std::vector<std::uint32_t> cityOf;
        for (const QString& name : names) {
            const auto [found, added] =
                cityIndex.try_emplace(name, static_cast<std::uint32_t>(cities.size()));
            if (added) {
                cities.push_back(name);
            }
            cityOf.push_back(found->second);
        }
        SectionedOrder order = sectionedOrder(cities, cityOf);
        benchmark::DoNotOptimize(order);
    }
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

BENCHMARK(BM_SectionedOrder)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortCityNamesFloor)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return runBenchmarksWithRatios(
        argc, argv,
        {
            {"BM_SectionedOrder/2000", "BM_SortCityNamesFloor/2000", "<= 1.5"},
            {"BM_SectionedOrder/20000", "BM_SortCityNamesFloor/20000", "<= 1.5"},
        });
}
