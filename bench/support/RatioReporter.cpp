/*
 * Gathers seconds per iteration for each benchmark while the usual table is printed, then prints
 * the aim lines from them. ReportRuns fills the maps and printAims only reads them, so it has to
 * run after RunSpecifiedBenchmarks has returned. Pairs look figures up by full benchmark name,
 * suffixes such as "/repeats:5" included.
 */
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Such a run has no time per iteration, and the division below would be by zero.
            if (run.iterations <= 0) {
                continue;
            }
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            // With repetitions the median stands for the benchmark, not its last repetition.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                // run_name leaves out the "_median" that benchmark_name() appends for an
                // aggregate, so the median lands under the same key as its repetitions.
                _median[run.run_name.str()] = seconds;
                _hasMedian.insert(run.run_name.str());
            } else if (run.run_type == Run::RT_Iteration) {
                const std::string name = run.benchmark_name();
                // Until a median arrives, each repetition overwrites the one before; afterwards
                // the median stays.
                if (_hasMedian.count(name) == 0) {
                    _median[name] = seconds;
                }
                double& worst = _worst[name];
                worst = std::max(worst, seconds);
            }
        }
    }

    void printAims(const std::vector<RatioPair>& pairs) const {
        std::printf("\naims (real time in ms, same run; each figure beside its floor):\n");
        for (const RatioPair& pair : pairs) {
            const std::optional<double> figure = milliseconds(pair.candidate, pair.statistic);
            const std::optional<double> floor = milliseconds(pair.baseline, pair.statistic);
            // An empty baseline finds no floor and the figure is still printed; a baseline that is
            // named but was not measured drops the pair.
            if (!figure || (!pair.baseline.empty() && !floor)) {
                continue; // filtered out of this run
            }
            std::string what = pair.label.empty() ? figureName(pair.candidate) : pair.label;
            if (pair.statistic == RatioPair::Statistic::Worst) {
                what += " (worst repetition)";
            }
            printAimLine(what, *figure, floor, "ms",
                         pair.aim.appliesTo(pair.candidate) ? pair.aim : Aim::none("figure"));
        }
    }

private:
    std::optional<double> milliseconds(const std::string& name,
                                       RatioPair::Statistic statistic) const {
        const auto& figures = statistic == RatioPair::Statistic::Worst ? _worst : _median;
        const auto found = figures.find(name);
        if (found == figures.end()) {
            return std::nullopt;
        }
        // Milliseconds are what an aim's "s" bound is scaled to.
        return found->second * 1000;
    }

    std::map<std::string, double> _median;
    std::map<std::string, double> _worst;
    std::set<std::string> _hasMedian;
};

} // namespace

int runInterleavedBenchmarksWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs) {
    std::vector<char*> arguments(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    // Placed after the program name, which must therefore be present, and ahead of the caller's
    // own arguments. The vector holds a pointer into `interleave`, which lives until the call
    // below returns.
    arguments.insert(arguments.begin() + 1, interleave.data());
    return runBenchmarksWithRatios(static_cast<int>(arguments.size()), arguments.data(), pairs);
}

int runBenchmarksWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs) {
    // Initialize removes the flags it knows and lowers argc, so whatever is left after the program
    // name is unrecognized.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printAims(pairs);
    benchmark::Shutdown();
    return 0;
}
