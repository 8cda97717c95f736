#pragma once

#include <QSize>

#include <optional>

// How the window was asked to show the 320 x 480 point screen: `--scale N` and `--fullscreen`.
struct ScreenFitRequest {
    std::optional<double> scale;
    bool fullScreen = false;
};

// How it is shown: at `scale` pixels per point, in a window of its own size in the middle of
// the available area, or, when `fullScreen`, centred in a window that fills the screen. The
// point screen is 320 points wide and `pointHeight` tall: 480, or more on a screen taller than
// 2:3 that it fills. The status bar strip is drawn only when the app was asked to fill the screen
// itself; under a shell, the shell draws its own.
struct ScreenFit {
    double scale = 1;
    bool fullScreen = false;
    double pointHeight = 480;
    bool statusBar = false;

    friend bool operator==(const ScreenFit&, const ScreenFit&) = default;
};

// Chooses the fit on a screen of `screen` pixels whose windows may take `available` (the screen
// without its panels). A given scale is kept. Otherwise a window takes the largest scale, in
// eighths (so that 320 x 480 points fall on whole pixels), at which it fits the available area
// with its title bar; and the screen is filled when asked or when the screen is a handheld's:
// portrait, at most 1,200 pixels wide. A filled screen shows the point screen as large as fits;
// where the screen is taller than 2:3, the point screen is as wide as the screen and as tall as
// it, rounded up to whole points (less than a pixel may lie past the screen's bottom edge).
ScreenFit fitPointScreen(const QSize& screen, const QSize& available,
                         const ScreenFitRequest& request);

// `--scale N` / `--scale=N` (0 < N <= 8; another value is ignored with a warning) and
// `--fullscreen` on a command line.
ScreenFitRequest screenFitArguments(int argc, char** argv);
