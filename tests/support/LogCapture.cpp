#include "LogCapture.h"

#include <TraceLog.h>

#include <QMutex>
#include <QMutexLocker>
#include <QtGlobal>

namespace {
// Workers log too: every access to the lines takes the lock.
QMutex linesLock;
QStringList capturedLines;
QtMessageHandler previousHandler = nullptr;

void capture(QtMsgType, const QMessageLogContext&, const QString& message) {
    const QMutexLocker locker(&linesLock);
    capturedLines.append(message);
}
} // namespace

LogCapture::LogCapture(Trace trace) {
    setTraceLogEnabled(trace == Trace::on);
    clear();
    previousHandler = qInstallMessageHandler(capture);
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(previousHandler);
    clear();
    setTraceLogEnabled(false);
}

QStringList LogCapture::lines() const {
    const QMutexLocker locker(&linesLock);
    return capturedLines;
}

bool LogCapture::contains(const QString& text) const {
    return count(text) > 0;
}

int LogCapture::count(const QString& text) const {
    int found = 0;
    for (const QString& line : lines()) {
        found += line.contains(text) ? 1 : 0;
    }
    return found;
}

void LogCapture::clear() {
    const QMutexLocker locker(&linesLock);
    capturedLines.clear();
}
