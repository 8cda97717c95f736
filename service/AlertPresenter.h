#pragma once

#include "ScreenLifetime.h"

#include <QString>

// Shows the service client's alerts: a title, a message and the one button "OK" that only
// closes it.
class AlertPresenter : public ScreenLifetime {
public:
    virtual ~AlertPresenter() = default;

    virtual void showAlert(const QString& title, const QString& message) = 0;
};
