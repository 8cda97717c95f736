#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>

class UIApplicationDelegate;

using UIApplicationDelegateFactory = std::function<std::unique_ptr<UIApplicationDelegate>()>;
// Asked once the application object exists and before launching: an exit code ends the program
// there, before any window.
using UIApplicationLaunchCheck = std::function<std::optional<int>()>;

// Makes the application, launches it with a delegate from `makeDelegate` and the main layout,
// and runs the main loop until the application quits; returns its exit code. The 320 x 480 point
// screen is shown as large as the screen allows (see fitPointScreen), N times larger with
// `--scale N`, and fills the screen with `--fullscreen` or on a handheld.
int UIApplicationMain(int argc, char** argv, const UIApplicationDelegateFactory& makeDelegate,
                      const QString& mainLayout = QStringLiteral("MainWindow"),
                      const UIApplicationLaunchCheck& beforeLaunch = {});
