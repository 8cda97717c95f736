#pragma once

#include <string>
#include <vector>

// A figure compared with its baseline measured in the same run.
struct RatioPair {
    std::string candidate; // benchmark name as printed, e.g. "BM_DecodeStationList/2000"
    std::string baseline;
    std::string aim; // e.g. "<= 1.5", printed beside the ratio
};

// Runs the registered benchmarks, prints the usual table and then one line per pair with the
// candidate's real time divided by its baseline's, and both times under it. Returns the process
// exit code.
int runBenchmarksWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs);
// The same with the repetitions of all arms interleaved at random, so that a change of the
// machine's load falls on a figure and its baseline alike.
int runInterleavedBenchmarksWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs);
