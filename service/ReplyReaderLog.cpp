#include "ReplyReaderLog.h"

#include <QtDebug>

void logReaderError(const QString& error) {
    if (!error.isEmpty()) {
        qWarning().noquote() << QStringLiteral("NSJSONSerialization error=%1").arg(error);
    }
}
