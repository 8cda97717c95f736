#pragma once

#include "ScreenLifetime.h"

// What the service client calls back on the reporting screen.
class ReportingScreen : public ScreenLifetime {
public:
    virtual ~ReportingScreen() = default;

    // A station-data reply has refilled the list that InitiateSSData returned.
    virtual void viewDidLoad() = 0;
    // The report's verdict has been shown.
    virtual void finishReporting() = 0;
    // A station-data request or a report got no usable answer (no connection, or a status
    // other than 200); the connection alert is shown. Neither viewDidLoad nor finishReporting
    // follows for that request.
    virtual void ConnectionFailed() = 0;
};
