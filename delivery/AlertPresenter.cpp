#include "AlertPresenter.h"

#include <Installed.h>

#include <QtDebug>

void AlertPresenter::showInstalled(const QString& title, const QString& message) {
    if (AlertPresenter* presenter = Installed<AlertPresenter>::current()) {
        presenter->showAlert(title, message);
        return;
    }
    qInfo().noquote() << QStringLiteral("alert %1: %2")
                             .arg(title,
                                  QString(message).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}
