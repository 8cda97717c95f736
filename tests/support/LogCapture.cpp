#include "LogCapture.h"

#include <TraceLog.h>

#include <QtGlobal>

namespace {
QStringList capturedLines;
QtMessageHandler previousHandler = nullptr;

void capture(QtMsgType, const QMessageLogContext&, const QString& message) {
    capturedLines.append(message);
}
} // namespace

LogCapture::LogCapture(Trace trace) {
    setTraceLogEnabled(trace == Trace::on);
    capturedLines.clear();
    previousHandler = qInstallMessageHandler(capture);
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(previousHandler);
    capturedLines.clear();
    setTraceLogEnabled(false);
}

const QStringList& LogCapture::lines() const {
    return capturedLines;
}

bool LogCapture::contains(const QString& text) const {
    return count(text) > 0;
}

int LogCapture::count(const QString& text) const {
    int found = 0;
    for (const QString& line : capturedLines) {
        found += line.contains(text) ? 1 : 0;
    }
    return found;
}

void LogCapture::clear() {
    capturedLines.clear();
}
