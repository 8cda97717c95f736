#pragma once

#include "CommandLine.h"

#include <optional>

// What every program of the app does with its command line before the toolkit starts: a usage
// error or --help ends the program with that exit code; otherwise the service URL and the data
// folder are set and the result is none.
std::optional<int> applyCommandLine(int argc, char** argv, CommandLine& line);
