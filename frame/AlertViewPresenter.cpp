#include "AlertViewPresenter.h"

#include <UIAlertView.h>

void AlertViewPresenter::showAlert(const QString& title, const QString& message) {
    UIAlertView(title, message, nullptr, QStringLiteral("OK")).show();
}
