#include "ScreenProbe.h"

#include <QGuiApplication>
#include <QScreen>

#include <fontconfig/fontconfig.h>

std::optional<ScreenSizes> measurePrimaryScreen(int argc, char** argv) {
    // Qt's font database, as it goes with the measuring application, destroys fontconfig's
    // current configuration, loading it first if nothing had. A reference of our own keeps it
    // for the app's font database, so that the fonts are read once per start, not twice.
    FcInit();
    FcConfigReference(nullptr);
    int count = argc;
    const QGuiApplication probe(count, argv);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return std::nullopt;
    }
    return ScreenSizes{screen->geometry().size(), screen->availableGeometry().size()};
}
