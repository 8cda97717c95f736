#pragma once

#include "ScreenLifetime.h"

#include <QString>

// What the service client calls back on whoever sent a price report.
class ReportDelivery : public ScreenLifetime {
public:
    virtual ~ReportDelivery() = default;

    // The report was answered whole with status 200 and a readable verdict: received, or
    // refused by the service. The verdict alert has been shown, unless verdictShown() said
    // otherwise.
    virtual void ReportDelivered(bool received) = 0;
    // Whether the verdict of the report under way is shown as an alert: not for a report whose
    // owner is not the one on screen, nor for one that went in the background.
    virtual bool verdictShown() const { return true; }
    // The report got no usable answer (no connection, a broken reply, a time-out, a status
    // other than 200, or a body that is not the service's answer); `failure` says which, for
    // the log. No alert has been shown.
    virtual void ReportNotDelivered(const QString& failure) = 0;
};
