/*
 * Turns the sender's answer by callback into a plain return value, running the event loop until
 * the callback has come or the wait gives up.
 */
#include "SubmitReport.h"

#include "Wait.h"

#include <ReportSender.h>

#include <QObject>

std::optional<std::int64_t> submitAndWait(ReportSender& sender, const QString& body,
                                          const QString& employeeID) {
    QObject context;
    bool answered = false;
    std::optional<std::int64_t> stored;
    sender.Submit(body, employeeID, &context, [&](std::optional<std::int64_t> id) {
        answered = true;
        stored = id;
    });
    waitUntil([&] { return answered; });
    return stored;
}
