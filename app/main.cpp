#include "AppDelegate.h"
#include "CommandLine.h"
#include "DemoTour.h"
#include "FirstPaintExit.h"

#include <AppLayouts.h>
#include <DocumentsDirectory.h>
#include <ServiceConfiguration.h>
#include <UIApplicationMain.h>

#include <QFileInfo>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    QStringList arguments;
    for (int index = 1; index < argc; ++index) {
        arguments.append(QString::fromLocal8Bit(argv[index]));
    }
    const QString program = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    const CommandLine line = parseCommandLine(arguments);
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n\n%s", qUtf8Printable(program), qUtf8Printable(line.error),
                     qUtf8Printable(usageText(program)));
        return 2;
    }
    if (line.help) {
        std::fprintf(stdout, "%s", qUtf8Printable(usageText(program)));
        return 0;
    }
    registerLayouts();
    if (line.serviceURL) {
        ServiceConfiguration::setServiceURLOverride(*line.serviceURL);
    }
    if (line.dataDir) {
        setDocumentsDirectory(*line.dataDir);
    }
    if (line.tourDir) {
        return runDemoTour(argc, argv, *line.tourDir);
    }
    const bool exitAfterFirstPaint = line.exitAfterFirstPaint;
    // The delegate is made once the application object exists, before launching builds a window.
    return UIApplicationMain(argc, argv, [exitAfterFirstPaint] {
        if (exitAfterFirstPaint) {
            quitAfterFirstPaint();
        }
        return std::make_unique<AppDelegate>();
    });
}
