#include "AppDelegate.h"
#include "AppIdentity.h"
#include "CommandLine.h"
#include "FirstPaintExit.h"
#include "LaunchLock.h"
#include "Startup.h"
#include "StartupCheck.h"

#include <AppLayouts.h>
#include <DocumentsDirectory.h>
#include <UIApplicationMain.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// The demo tour lives in a program of its own beside this one, so that the app does not load
// the touch driver's test libraries on every start. It takes the same command line.
int runTourProgram(char** argv) {
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        std::fprintf(stderr, "tour: cannot find the app's own folder: %s\n", std::strerror(errno));
        return 1;
    }
    std::string tour(self, static_cast<std::size_t>(length));
    tour = tour.substr(0, tour.rfind('/') + 1) + "tolvavaldor-tour";
    execv(tour.c_str(), argv);
    std::fprintf(stderr, "tour: cannot start %s: %s\n", tour.c_str(), std::strerror(errno));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    CommandLine line;
    if (const std::optional<int> exitCode = applyCommandLine(argc, argv, line)) {
        return *exitCode;
    }
    if (line.tourDir) {
        return runTourProgram(argv);
    }
    // One app per data folder, taken before anything in it is read or written; held to the end.
    const LaunchLock launchLock = takeLaunchLock(documentsDirectory());
    if (!launchLock.lock) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(programName(argv)),
                     qUtf8Printable(launchLock.refusal));
        return 1;
    }
    registerLayouts();
    const bool timedStart = line.exitAfterFirstPaint;
    const bool timedReady = line.exitWhenReady;
    const auto checkAuthorities = [&argv]() -> std::optional<int> {
        if (const std::optional<QString> problem = certificateAuthorityProblem()) {
            std::fprintf(stderr, "%s: %s\n", qUtf8Printable(programName(argv)),
                         qUtf8Printable(*problem));
            return 2;
        }
        return std::nullopt;
    };
    // The delegate is made once the application object exists, before launching builds a window.
    return UIApplicationMain(
        argc, argv,
        [timedStart, timedReady] {
            presentAppIdentity();
            if (timedStart) {
                exitAfterFirstPaint();
            }
            auto delegate = std::make_unique<AppDelegate>();
            delegate->setExitWhenReady(timedReady);
            return delegate;
        },
        QStringLiteral("MainWindow"), checkAuthorities);
}
