#include "Info.h"

// The build defines both values for this file alone, so a new build number rebuilds one file.
QString infoValue(const QString& key) {
    if (key == QLatin1String("CFBundleShortVersionString")) {
        return QStringLiteral(TOLVAVALDOR_VERSION);
    }
    if (key == QLatin1String("CFBundleVersion")) {
        return QStringLiteral(TOLVAVALDOR_BUILD);
    }
    return {};
}
