#pragma once

#include "CommandLine.h"

// The three commands; each returns the process's exit code and says what went wrong on
// standard error.
int serve(const Options& options);
int listReports(const Options& options);
int listRequests(const Options& options);

// The store's file inside a data folder.
QString storePath(const QString& dataDir);
