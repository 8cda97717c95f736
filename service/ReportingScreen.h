#pragma once

#include "ScreenLifetime.h"

#include <QString>

// What the service client calls back on the reporting screen.
class ReportingScreen : public ScreenLifetime {
public:
    virtual ~ReportingScreen() = default;

    // A station-data reply has refilled the list that InitiateSSData returned.
    virtual void viewDidLoad() = 0;
    // The report's verdict has been shown.
    virtual void finishReporting() = 0;
    // A station-data request got no usable answer (no connection, or a status other than 200);
    // the connection alert is shown and viewDidLoad does not follow.
    virtual void ConnectionFailed() = 0;
    // The report with this body, as handed to XmitPrices, got no usable answer: it was not
    // delivered. The connection alert is shown and finishReporting does not follow.
    virtual void ReportNotDelivered(const QString& body) = 0;
};
