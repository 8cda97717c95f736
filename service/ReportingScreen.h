#pragma once

#include "ScreenLifetime.h"

#include <QString>

// What the service client calls back on the reporting screen.
class ReportingScreen : public ScreenLifetime {
public:
    virtual ~ReportingScreen() = default;

    // A station-data reply has refilled the list that InitiateSSData returned.
    virtual void viewDidLoad() = 0;
    // A station-data request got no usable answer (no connection, or a status other than 200);
    // the connection alert is shown and viewDidLoad does not follow.
    virtual void ConnectionFailed() = 0;
};
