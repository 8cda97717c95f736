#pragma once

#include "Aim.h"

#include <string>
#include <vector>

// A figure compared with its floor measured in the same run, and the aim it is held to.
//
// The form every benchmark program reports its aims in, so that scripts/bench can end with one
// summary of them all: a Google Benchmark program passes one RatioPair per aim to
// runBenchmarksWithRatios (or the interleaved one), which prints, after the usual table, one aim
// line per pair (see printAimLine in Aim.h); a program that measures on its own calls
// printAimLine itself. The aim is written as its text ("<= 1.5", "<= 16 ms", "<= 100 ms at
// 200000", "reference"; Aim.h says how it is read) or made with Aim's named constructors.
// A figure without a floor of its own is printed with printAimLine and no floor.
struct RatioPair {
    // Which repetition stands for a benchmark: the median, or the longest one where a person
    // feels the worst case.
    enum class Statistic { Median, Worst };

    std::string candidate; // benchmark name as printed, e.g. "BM_DecodeStationList/2000/repeats:5"
    std::string baseline;  // its floor, or empty for a figure held to a bound of its own
    Aim aim;
    Statistic statistic = Statistic::Median;
    // What the aim line calls the figure, where the benchmark's name says it in numbers only.
    std::string label{};
};

// Runs the registered benchmarks, prints the usual table and then one aim line per pair: the
// candidate's real time per iteration in ms (the median over repetitions, or the longest
// repetition), its baseline's the same way, their ratio, the aim and whether it is met. Returns
// the process exit code.
int runBenchmarksWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs);
// The same with the repetitions of all arms interleaved at random, so that a change of the
// machine's load falls on a figure and its baseline alike.
int runInterleavedBenchmarksWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs);
