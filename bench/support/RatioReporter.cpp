#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.iterations <= 0) {
                continue;
            }
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            // With repetitions the median stands for the benchmark, not its last repetition.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                _secondsPerIteration[run.run_name.str()] = seconds;
                _hasMedian.insert(run.run_name.str());
            } else if (run.run_type == Run::RT_Iteration &&
                       _hasMedian.count(run.benchmark_name()) == 0) {
                _secondsPerIteration[run.benchmark_name()] = seconds;
            }
        }
    }

    void printRatios(const std::vector<RatioPair>& pairs) const {
        std::printf("\nratios (real time, same run; each figure in ms beside its floor):\n");
        for (const RatioPair& pair : pairs) {
            auto candidate = _secondsPerIteration.find(pair.candidate);
            auto baseline = _secondsPerIteration.find(pair.baseline);
            if (candidate == _secondsPerIteration.end() || baseline == _secondsPerIteration.end() ||
                baseline->second <= 0) {
                continue; // filtered out of this run
            }
            std::printf("  %-48s / %-40s = %8.2f   (aim %s)\n", pair.candidate.c_str(),
                        pair.baseline.c_str(), candidate->second / baseline->second,
                        pair.aim.c_str());
            std::printf("  %48s   %10.3f ms / %10.3f ms\n", "", candidate->second * 1000,
                        baseline->second * 1000);
        }
    }

private:
    std::map<std::string, double> _secondsPerIteration;
    std::set<std::string> _hasMedian;
};

} // namespace

int runInterleavedBenchmarksWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs) {
    std::vector<char*> arguments(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave.data());
    return runBenchmarksWithRatios(static_cast<int>(arguments.size()), arguments.data(), pairs);
}

int runBenchmarksWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(pairs);
    benchmark::Shutdown();
    return 0;
}
