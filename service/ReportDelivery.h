#pragma once

#include "ScreenLifetime.h"

#include <QString>

// What the service client calls back on whoever sent a price report.
class ReportDelivery : public ScreenLifetime {
public:
    virtual ~ReportDelivery() = default;

    // The report was answered whole with status 200: received, or refused by the service. The
    // verdict alert has been shown.
    virtual void ReportDelivered(bool received) = 0;
    // The report got no usable answer (no connection, a broken reply, a time-out or a status
    // other than 200); `failure` says which, for the log. No alert has been shown.
    virtual void ReportNotDelivered(const QString& failure) = 0;
};
