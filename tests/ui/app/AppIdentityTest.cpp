#include "AppIdentity.h"

#include <UIWindow.h>

#include <QGuiApplication>
#include <QIcon>

#include <gtest/gtest.h>

// The window as a shell lists it: the app's name for a title, the app's icon, the desktop entry.
namespace {

TEST(AppIdentity, TheWindowIsTitledTolvaValdorAndCarriesTheAppsIcon) {
    presentAppIdentity();
    presentAppIcon();
    const UIWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tolva Valdor"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("dk.tolvavaldor.TolvaValdor"));
    const QIcon icon = window.windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixmap(QSize(256, 256)).size(), QSize(256, 256));
}

} // namespace
