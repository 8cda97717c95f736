#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.iterations > 0 && run.run_type == Run::RT_Iteration) {
                _secondsPerIteration[run.benchmark_name()] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
            }
        }
    }

    void printRatios(const std::vector<RatioPair>& pairs) const {
        std::printf("\nratios (real time, same run):\n");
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
        }
    }

private:
    std::map<std::string, double> _secondsPerIteration;
};

} // namespace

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
