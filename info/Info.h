#pragma once

#include <QString>

// The application's configuration keys: "CFBundleShortVersionString" (the version) and
// "CFBundleVersion" (the build number), set by the build. An unknown key gives an empty text.
QString infoValue(const QString& key);
