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
};
