#pragma once

#include "CommandLine.h"

#include <QString>

#include <optional>

// What every program of the app does with its command line before the toolkit starts: a usage
// error, --help, --version or --show-config ends the program with that exit code; otherwise the
// service URL and the data folder are set and checked (see startupProblem: exit status 2 with a
// line that names the problem) and the result is none.
std::optional<int> applyCommandLine(int argc, char** argv, CommandLine& line);

// The program's file name, for its messages.
QString programName(char** argv);
