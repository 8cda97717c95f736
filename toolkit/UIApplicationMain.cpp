#include "UIApplicationMain.h"

#include "ScreenFit.h"
#include "UIApplication.h"
#include "UIApplicationDelegate.h"

#include <QByteArray>
#include <QScreen>
#include <private/qhighdpiscaling_p.h>

namespace {

// The fit for the screen the window opens on. A scale that was asked for is already in place
// (Qt reads QT_SCALE_FACTOR when the application is made); a chosen one is set here, before
// any window exists, the same way.
ScreenFit fitToPrimaryScreen(const ScreenFitRequest& request) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return {request.scale.value_or(1), request.fullScreen};
    }
    const ScreenFit fit =
        fitPointScreen(screen->geometry().size(), screen->availableGeometry().size(), request);
    if (!request.scale) {
        QHighDpiScaling::setGlobalFactor(fit.scale);
    }
    return fit;
}

} // namespace

int UIApplicationMain(int argc, char** argv, const UIApplicationDelegateFactory& makeDelegate,
                      const QString& mainLayout) {
    ScreenFitRequest request = screenFitArguments(argc, argv);
    if (request.scale) {
        qputenv("QT_SCALE_FACTOR", QByteArray::number(*request.scale));
    } else {
        // A scale given to Qt in the environment is chosen by hand, like --scale.
        bool isNumber = false;
        const double chosen = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&isNumber);
        if (isNumber && chosen > 0) {
            request.scale = chosen;
        }
    }
    UIApplication application(argc, argv);
    application.setScreenFit(fitToPrimaryScreen(request));
    std::unique_ptr<UIApplicationDelegate> delegate = makeDelegate ? makeDelegate() : nullptr;
    if (!delegate) {
        // The factory has said why the app does not start.
        return 1;
    }
    application.launch(std::move(delegate), mainLayout);
    if (!application.delegate()) {
        return 1;
    }
    return application.exec();
}
