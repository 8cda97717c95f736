#pragma once

#include <QSize>

#include <optional>

struct ScreenSizes {
    QSize screen;
    QSize available; // without the shell's panels
};

// The primary screen's sizes in pixels, measured before the app's application object exists:
// Qt takes its scale factor from QT_SCALE_FACTOR when that object is made, so the screen is
// measured first by an application object of its own, made and gone here. None without a screen.
std::optional<ScreenSizes> measurePrimaryScreen(int argc, char** argv);
