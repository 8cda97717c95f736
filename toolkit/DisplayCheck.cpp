/*
 * Guards a program's start against a missing display. missingDisplay() reads the environment and
 * arguments beforehand, while the other pair installs and removes a message handler that turns a
 * fatal Qt message into a short exit.
 */
#include "DisplayCheck.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QtMessageHandler previousHandler = nullptr;
const char* programName = "";

void endOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: no window can be opened: Qt found no display to open (%s)\n",
                     programName, qUtf8Printable(message.section(QLatin1Char('\n'), 0, 0)));
        // Ends the process before Qt can abort on return from the handler; destructors and atexit
        // functions do not run.
        std::_Exit(1);
    }
    if (previousHandler) {
        previousHandler(type, context, message);
    }
}

} // namespace

std::optional<QString> missingDisplay(int argc, char** argv) {
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // The bound ensures that a value follows the option. A later -platform replaces an earlier one
    // and the environment's choice.
    for (int index = 1; index + 1 < argc; ++index) {
        if (std::strcmp(argv[index], "-platform") == 0) {
            platform = argv[index + 1];
        }
    }
    const bool needsDisplay =
        platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
    if (!needsDisplay || !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return std::nullopt;
    }
    return QStringLiteral("no display to open a window on: neither DISPLAY nor WAYLAND_DISPLAY "
                          "is set");
}

void endQuietlyWithoutPlatform(const char* program) {
    // The pointer is kept, not the text, so the string must outlive the handler.
    programName = program;
    previousHandler = qInstallMessageHandler(endOnFatal);
}

void stopEndingQuietlyWithoutPlatform() {
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}
