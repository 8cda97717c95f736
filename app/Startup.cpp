/*
 * Turns the raw arguments into process-wide settings, or into an exit code that ends the program.
 * Errors, help and version are answered before this function changes any setting. The overrides
 * come next, and startupProblem runs after them because it reads the settings they feed.
 */
#include "Startup.h"

#include "ConfigurationReport.h"
#include "Info.h"
#include "StartupCheck.h"

#include <AppSettings.h>
#include <DocumentsDirectory.h>
#include <ServiceConfiguration.h>
#include <TraceLog.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

QString programName(char** argv) {
    return QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
}

std::optional<int> applyCommandLine(int argc, char** argv, CommandLine& line) {
    QStringList arguments;
    // Starts at 1, as argv[0] is the program itself and is passed on separately for messages.
    for (int index = 1; index < argc; ++index) {
        arguments.append(QString::fromLocal8Bit(argv[index]));
    }
    const QString program = programName(argv);
    line = parseCommandLine(arguments);
    // Tested before help and version, so a line with an error ends with 2 on stderr even if one of
    // those was also set.
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n\n%s", qUtf8Printable(program), qUtf8Printable(line.error),
                     qUtf8Printable(usageText(program)));
        return 2;
    }
    if (line.help) {
        std::fprintf(stdout, "%s", qUtf8Printable(usageText(program)));
        return 0;
    }
    if (line.version) {
        std::fprintf(stdout, "tolvavaldor %s (build %s)\n",
                     qUtf8Printable(infoValue(QStringLiteral("CFBundleShortVersionString"))),
                     qUtf8Printable(infoValue(QStringLiteral("CFBundleVersion"))));
        return 0;
    }
    // Both programs are the app: one data folder, one name in the log and in the settings.
    QCoreApplication::setApplicationName(QStringLiteral("tolvavaldor"));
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
    // Stands before startupProblem, so settings that check would refuse can still be printed, and
    // its attempt to make the data folder is not reached.
    if (line.showConfig) {
        std::fprintf(stdout, "%s", qUtf8Printable(configurationReport()));
        return 0;
    }
    AppSettings::noteOldSettingsFile();
    if (const std::optional<QString> problem = startupProblem()) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(program), qUtf8Printable(*problem));
        return 2;
    }
    return std::nullopt;
}
