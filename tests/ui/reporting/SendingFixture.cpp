/*
 * Starts the development service, directs the client to it and installs a sender that works on the
 * shared outbox. A test has to call startService() itself, before anything is sent.
 */
#include "SendingFixture.h"

#include "RESTDataController.h"
#include "SQLDataController.h"
#include "ServiceConfiguration.h"
#include "StoreWriter.h"

#include <gtest/gtest.h>

#include <chrono>

void ReportSendingTest::startService(const QStringList& faults) {
    service = std::make_unique<DevServiceProcess>(faults);
    ASSERT_TRUE(service->isRunning());
    ServiceConfiguration::setServiceURLOverride(service->baseURL().toString());
    installedAlerts.emplace(presenter);
    RESTDataController::dataControllor().setTransferTimeout(1000);
    sender = std::make_unique<ReportSender>(outbox(), StoreWriter::shared(),
                                            RESTDataController::dataControllor(), &presenter,
                                            std::chrono::hours(12));
    // Only a plain pointer is handed over; the fixture keeps ownership of the sender.
    ReportSender::install(sender.get());
}

ReportOutbox& ReportSendingTest::outbox() {
    return SQLDataController::connection().outbox();
}
