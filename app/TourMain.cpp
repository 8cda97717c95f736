/*
 * Runs the demo tour as its own program: the shared command line is applied first, then a tour
 * folder is required before layouts are registered.
 */
#include "CommandLine.h"
#include "DemoTour.h"
#include "Startup.h"

#include <AppLayouts.h>

#include <cstdio>

int main(int argc, char** argv) {
    CommandLine line;
    if (const std::optional<int> exitCode = applyCommandLine(argc, argv, line)) {
        return *exitCode;
    }
    if (!line.tourDir) {
        std::fprintf(stderr, "tolvavaldor-tour: --tour DIR is required\n");
        return 2;
    }
    registerLayouts();
    return runDemoTour(argc, argv, *line.tourDir);
}
