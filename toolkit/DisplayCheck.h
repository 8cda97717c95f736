#pragma once

#include <QString>

#include <optional>

// Why no window can be opened, before Qt tries and aborts: Qt's platform is the default or X11 or
// Wayland, and the environment names no display for it. None when there is one, or when another
// platform (offscreen, say) was chosen with QT_QPA_PLATFORM or -platform.
std::optional<QString> missingDisplay(int argc, char** argv);

// From here on until the application object is made, Qt's own fatal message that no platform
// could be opened (a display named but not reachable) ends the program with one line and exit
// status 1 instead of an abort.
void endQuietlyWithoutPlatform(const char* program);
void stopEndingQuietlyWithoutPlatform();
