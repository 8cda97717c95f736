#include "UIApplicationMain.h"

#include "UIApplication.h"
#include "UIApplicationDelegate.h"

#include <QByteArray>

#include <cstring>

double scaleArgument(int argc, char** argv) {
    for (int index = 1; index < argc; ++index) {
        QByteArray value;
        if (std::strcmp(argv[index], "--scale") == 0 && index + 1 < argc) {
            value = argv[index + 1];
        } else if (std::strncmp(argv[index], "--scale=", 8) == 0) {
            value = argv[index] + 8;
        } else {
            continue;
        }
        bool ok = false;
        const double scale = value.toDouble(&ok);
        if (ok && scale > 0 && scale <= 8) {
            return scale;
        }
        qWarning("UIApplicationMain: ignoring --scale %s (a number above 0, at most 8)",
                 value.constData());
        return 1;
    }
    return 1;
}

int UIApplicationMain(int argc, char** argv, const UIApplicationDelegateFactory& makeDelegate,
                      const QString& mainLayout) {
    const double scale = scaleArgument(argc, argv);
    if (scale != 1) {
        // Qt reads the factor once, when the application is made.
        qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
    }
    UIApplication application(argc, argv);
    application.launch(makeDelegate ? makeDelegate() : nullptr, mainLayout);
    if (!application.delegate()) {
        return 1;
    }
    return application.exec();
}
