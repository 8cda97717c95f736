#pragma once

#include "Employee.h"
#include "ServiceJob.h"
#include "ServiceStationStructure.h"

#include <memory>

// A sign-in: done with the accepted employee and the stations, or refused.
class SignInJob : public ServiceJob {
    Q_OBJECT
public:
    SignInJob() : ServiceJob(ServiceOperation::SignIn) {}

    // The accepted employee; null unless done.
    const std::shared_ptr<Employee>& employee() const { return _employee; }
    // The station reported for first, carrying the limits, then its competitors: a list of the
    // job's own, filled when it is done.
    const std::shared_ptr<ServiceStationList>& stations() const { return _stations; }

private:
    QString decode(ReplyBody body) override;

    std::shared_ptr<Employee> _employee;
    const std::shared_ptr<ServiceStationList> _stations = std::make_shared<ServiceStationList>();
};
