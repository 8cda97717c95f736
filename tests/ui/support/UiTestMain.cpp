#include "UIApplication.h"
#include "UIView.h"

#include <QByteArray>

#include <gtest/gtest.h>

// Screen tests run inside the toolkit's own application, offscreen unless a platform is chosen,
// with the slides off so that every change of screen is complete when a call returns.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    UIApplication application(argc, argv);
    UIView::setAnimationsEnabled(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
