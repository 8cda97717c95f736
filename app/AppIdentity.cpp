#include "AppIdentity.h"

#include <QGuiApplication>
#include <QIcon>

void presentAppIdentity() {
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tolva Valdor"));
    QGuiApplication::setDesktopFileName(QStringLiteral(TOLVAVALDOR_APP_ID));
}

void presentAppIcon() {
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/images/appIcon.png")));
}
