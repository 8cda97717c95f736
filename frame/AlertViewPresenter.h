#pragma once

#include <AlertPresenter.h>

// Shows the service client's alerts as the toolkit's non-blocking alerts with the one button
// "OK".
class AlertViewPresenter : public AlertPresenter {
public:
    void showAlert(const QString& title, const QString& message) override;
};
