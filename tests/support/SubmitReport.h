#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class ReportSender;

// Hands a report to `sender` and waits until the outbox has it or could not take it: its id, or
// none (also when no answer came in time).
std::optional<std::int64_t> submitAndWait(ReportSender& sender, const QString& body,
                                          const QString& employeeID);
