#include "UIApplicationMain.h"

#include "DisplayCheck.h"
#include "ScreenFit.h"
#include "ScreenProbe.h"
#include "UIApplication.h"
#include "UIApplicationDelegate.h"
#include "UIScreen.h"

#include <QByteArray>
#include <QFileInfo>

#include <cstdio>

namespace {

// The fit for the screen the window opens on, with Qt's scale factor set to it before the
// application is made. A scale that was asked for is kept as it is.
ScreenFit fitToPrimaryScreen(int argc, char** argv, const ScreenFitRequest& request) {
    if (request.scale) {
        qputenv("QT_SCALE_FACTOR", QByteArray::number(*request.scale));
        return fitPointScreen({}, {}, request);
    }
    const std::optional<ScreenSizes> sizes = measurePrimaryScreen(argc, argv);
    if (!sizes) {
        return {1, request.fullScreen};
    }
    const ScreenFit fit = fitPointScreen(sizes->screen, sizes->available, request);
    qputenv("QT_SCALE_FACTOR", QByteArray::number(fit.scale));
    return fit;
}

} // namespace

int UIApplicationMain(int argc, char** argv, const UIApplicationDelegateFactory& makeDelegate,
                      const QString& mainLayout, const UIApplicationLaunchCheck& beforeLaunch) {
    ScreenFitRequest request = screenFitArguments(argc, argv);
    if (!request.scale) {
        // A scale given to Qt in the environment is chosen by hand, like --scale.
        bool isNumber = false;
        const double chosen = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&isNumber);
        if (isNumber && chosen > 0) {
            request.scale = chosen;
        }
    }
    const QByteArray program = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toLocal8Bit();
    if (const std::optional<QString> missing = missingDisplay(argc, argv)) {
        std::fprintf(stderr, "%s: %s\n", program.constData(), qUtf8Printable(*missing));
        return 1;
    }
    endQuietlyWithoutPlatform(program.constData());
    const ScreenFit fit = fitToPrimaryScreen(argc, argv, request);
    UIApplication application(argc, argv);
    stopEndingQuietlyWithoutPlatform();
    application.setScreenFit(fit);
    UIScreen::configure(fit.pointHeight, fit.statusBar);
    if (beforeLaunch) {
        if (const std::optional<int> exitCode = beforeLaunch()) {
            return *exitCode;
        }
    }
    application.launch(makeDelegate ? makeDelegate() : nullptr, mainLayout);
    if (!application.delegate()) {
        return 1;
    }
    return application.exec();
}
