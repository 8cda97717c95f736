#include "TraceLog.h"

#include <cstring>

namespace {

constexpr char traceCategoryName[] = "tolvavaldor.trace";
QtMessageHandler nextHandler = nullptr;

void printPlain(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (context.category && std::strcmp(context.category, traceCategoryName) == 0) {
        const QMessageLogContext plain(context.file, context.line, context.function, "default");
        nextHandler(type, plain, message);
        return;
    }
    nextHandler(type, context, message);
}

QLoggingCategory& traceCategory() {
    static QLoggingCategory category(traceCategoryName, QtWarningMsg);
    return category;
}

} // namespace

const QLoggingCategory& traceLog() {
    return traceCategory();
}

void setTraceLogEnabled(bool on) {
    traceCategory().setEnabled(QtDebugMsg, on);
    traceCategory().setEnabled(QtInfoMsg, on);
}

void turnTraceLogOn() {
    QLoggingCategory::setFilterRules(QStringLiteral("tolvavaldor.trace=true"));
}

void printTraceLinesPlain() {
    if (!nextHandler) {
        nextHandler = qInstallMessageHandler(printPlain);
    }
}
