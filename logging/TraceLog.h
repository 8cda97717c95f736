#pragma once

#include <QLoggingCategory>

// The trace: a line on entry to the screens' handlers, the limits in use, whole reply and report
// bodies. It is off unless --verbose or QT_LOGGING_RULES ("tolvavaldor.trace=true") turns it on;
// warnings and the lines a person acts on go to the default log and are always on. Write trace
// lines with qCInfo(traceLog) / qCDebug(traceLog): what follows the macro is not evaluated while
// the trace is off, so a body is not converted for nothing.
const QLoggingCategory& traceLog();

// Turns the trace on as --verbose does; QT_LOGGING_RULES still has the last word.
void turnTraceLogOn();

// Turns the trace on or off at once, whatever the rules say; for tests that read trace lines.
void setTraceLogEnabled(bool on);

// Prints trace lines exactly as the default log's lines, without the category in front.
void printTraceLinesPlain();
