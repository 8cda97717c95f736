#include "ScreenFit.h"

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double pointWidth = 320;
constexpr double pointHeight = 480;
constexpr double largestScale = 8;
constexpr double smallestScale = 0.125;
// Room for a window manager's title bar, which the available area still holds.
constexpr double titleBarAllowance = 40;
constexpr int widestHandheld = 1200;

double largestFit(double width, double height) {
    return std::min(width / pointWidth, height / pointHeight);
}

} // namespace

ScreenFit fitPointScreen(const QSize& screen, const QSize& available,
                         const ScreenFitRequest& request) {
    const bool handheld = screen.height() > screen.width() && screen.width() <= widestHandheld;
    const bool fullScreen = request.fullScreen || (!request.scale && handheld);
    const bool statusBar = request.fullScreen;
    if (request.scale) {
        return {*request.scale, fullScreen, pointHeight, statusBar};
    }
    if (fullScreen) {
        const double scale =
            std::clamp(largestFit(screen.width(), screen.height()), smallestScale, largestScale);
        const double height = std::max(pointHeight, std::ceil(screen.height() / scale - 1e-9));
        return {scale, true, height, statusBar};
    }
    const double scale = largestFit(available.width(), available.height() - titleBarAllowance);
    return {std::clamp(std::floor(scale * 8) / 8, smallestScale, largestScale), false, pointHeight,
            statusBar};
}

ScreenFitRequest screenFitArguments(int argc, char** argv) {
    ScreenFitRequest request;
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "--fullscreen") == 0) {
            request.fullScreen = true;
            continue;
        }
        QByteArray value;
        if (std::strcmp(argv[index], "--scale") == 0 && index + 1 < argc) {
            value = argv[++index];
        } else if (std::strncmp(argv[index], "--scale=", 8) == 0) {
            value = argv[index] + 8;
        } else {
            continue;
        }
        bool ok = false;
        const double scale = value.toDouble(&ok);
        if (ok && scale > 0 && scale <= largestScale) {
            request.scale = scale;
        } else {
            qWarning("UIApplicationMain: ignoring --scale %s (a number above 0, at most 8)",
                     value.constData());
        }
    }
    return request;
}
