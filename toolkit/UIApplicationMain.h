#pragma once

#include <functional>
#include <memory>

#include <QString>

class UIApplicationDelegate;

using UIApplicationDelegateFactory = std::function<std::unique_ptr<UIApplicationDelegate>()>;

// Makes the application, launches it with a delegate from `makeDelegate` and the main layout,
// and runs the main loop until the application quits; returns its exit code. `--scale N` shows
// the 320 x 480 point screen N times larger.
int UIApplicationMain(int argc, char** argv, const UIApplicationDelegateFactory& makeDelegate,
                      const QString& mainLayout = QStringLiteral("MainWindow"));

// The factor of a `--scale N` or `--scale=N` argument, if there is a valid one (0 < N <= 8).
double scaleArgument(int argc, char** argv);
