// Ordering the station list by its letter sections (done when the list is stored) against the
// floor of its work: gathering the distinct city names from the stations, as the store does, and
// sorting those names with the same collator. The order does that, and then ranks the names,
// puts them in their sections and places each station in one pass: the ratio is the cost of
// that beyond the sort any order by city needs.

#include "DemoStationList.h"

#include <RatioReporter.h>
#include <StationListOrder.h>

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

std::vector<QString> cityNames(int count) {
    std::vector<QString> names;
    for (const auto& station : demoStationList(count)) {
        names.push_back(station->cityName());
    }
    return names;
}

// The distinct names among `names`, in the order they first came, and each name's place among
// them.
struct GatheredCities {
    std::vector<QString> cities;
    std::vector<std::uint32_t> cityOf;
};

GatheredCities gathered(const std::vector<QString>& names) {
    GatheredCities result;
    result.cityOf.reserve(names.size());
    std::unordered_map<QString, std::uint32_t> cityIndex;
    for (const QString& name : names) {
        const auto [found, added] =
            cityIndex.try_emplace(name, static_cast<std::uint32_t>(result.cities.size()));
        if (added) {
            result.cities.push_back(name);
        }
        result.cityOf.push_back(found->second);
    }
    return result;
}

// The stations' cities gathered by name, as the store reads them, and their order.
void BM_SectionedOrder(benchmark::State& state) {
    const std::vector<QString> names = cityNames(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const GatheredCities cities = gathered(names);
        SectionedOrder order = sectionedOrder(cities.cities, cities.cityOf);
        benchmark::DoNotOptimize(order);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The floor: the same gathering, and the distinct names sorted with the Danish collator.
void BM_SortDistinctCityNamesFloor(benchmark::State& state) {
    const std::vector<QString> names = cityNames(static_cast<int>(state.range(0)));
    const QCollator collator = cityNameCollator();
    for (auto _ : state) {
        GatheredCities cities = gathered(names);
        std::sort(cities.cities.begin(), cities.cities.end(), collator);
        benchmark::DoNotOptimize(cities);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

void sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Repetitions(5);
}

BENCHMARK(BM_SectionedOrder)->Apply(sizes);
BENCHMARK(BM_SortDistinctCityNamesFloor)->Apply(sizes);

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    std::vector<RatioPair> pairs;
    for (const std::string size : {"2000", "20000", "200000"}) {
        pairs.push_back({"BM_SectionedOrder/" + size + "/repeats:5",
                         "BM_SortDistinctCityNamesFloor/" + size + "/repeats:5", "<= 1.5"});
    }
    return runInterleavedBenchmarksWithRatios(argc, argv, pairs);
}
