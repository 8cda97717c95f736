#include "Startup.h"

#include <DocumentsDirectory.h>
#include <ServiceConfiguration.h>
#include <TraceLog.h>

#include <QFileInfo>
#include <QStringList>

#include <cstdio>

std::optional<int> applyCommandLine(int argc, char** argv, CommandLine& line) {
    QStringList arguments;
    for (int index = 1; index < argc; ++index) {
        arguments.append(QString::fromLocal8Bit(argv[index]));
    }
    const QString program = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    line = parseCommandLine(arguments);
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n\n%s", qUtf8Printable(program), qUtf8Printable(line.error),
                     qUtf8Printable(usageText(program)));
        return 2;
    }
    if (line.help) {
        std::fprintf(stdout, "%s", qUtf8Printable(usageText(program)));
        return 0;
    }
    printTraceLinesPlain();
    if (line.verbose) {
        turnTraceLogOn();
    }
    if (line.serviceURL) {
        ServiceConfiguration::setServiceURLOverride(*line.serviceURL);
    }
    if (line.caFile) {
        ServiceConfiguration::setCertificateAuthorityFileOverride(*line.caFile);
    }
    if (line.dataDir) {
        setDocumentsDirectory(*line.dataDir);
    }
    return std::nullopt;
}
