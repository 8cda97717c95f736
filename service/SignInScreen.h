#pragma once

#include "Employee.h"
#include "ScreenLifetime.h"
#include "StationListStructure.h"

#include <memory>

// What the service client calls back on the sign-in screen.
class SignInScreen : public ScreenLifetime {
public:
    virtual ~SignInScreen() = default;

    // The full station list of a usable station-list reply, in reply order; empty when the
    // refresh has stored the list without making records of it.
    virtual void RetrieveStations(const StationList& stations) = 0;
    // The accepted employee, or null when the sign-in was rejected.
    virtual void ProcessLogin(std::shared_ptr<Employee> employee) = 0;
    // The sign-in got no usable answer (no connection, or a status other than 200); the
    // connection alert is shown. No ProcessLogin follows for that request.
    virtual void ConnectionFailed() = 0;
};
