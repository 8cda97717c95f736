#include "CommandLine.h"
#include "Commands.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const CommandLine commandLine = parseCommandLine(QCoreApplication::arguments().mid(1));
    if (commandLine.help) {
        std::fputs(qPrintable(helpText()), stdout);
        return 0;
    }
    if (!commandLine.options) {
        std::fprintf(stderr, "price-service: %s\nTry price-service --help.\n",
                     qPrintable(commandLine.error));
        return 2;
    }
    switch (commandLine.options->command) {
    case Options::Command::Serve:
        return serve(*commandLine.options);
    case Options::Command::Reports:
        return listReports(*commandLine.options);
    case Options::Command::Requests:
        return listRequests(*commandLine.options);
    }
    return 2;
}
