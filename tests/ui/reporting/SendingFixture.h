#pragma once

#include "ReportingFixture.h"

#include "AlertPresenter.h"
#include "AlertViewPresenter.h"
#include "DevServiceProcess.h"
#include "Installed.h"
#include "ReportSender.h"

#include <QStringList>

#include <memory>
#include <optional>

class ReportOutbox;

// The reporting screen against the development service, its alerts shown as the app shows them
// and its reports sent through the outbox's sender, as the app delegate installs it.
class ReportSendingTest : public ReportingScreenTest {
protected:
    // Starts the development service with `faults` and points the client and a sender at it.
    void startService(const QStringList& faults = {});
    static ReportOutbox& outbox();

    std::unique_ptr<DevServiceProcess> service;
    AlertViewPresenter presenter;
    std::optional<Installed<AlertPresenter>> installedAlerts;
    std::unique_ptr<ReportSender> sender;
};
