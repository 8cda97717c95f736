#pragma once

#include "Employee.h"
#include "ServiceStationStructure.h"

#include <memory>

// What the sign-in screen hands to the screen it signs in to, in this order, before that
// screen loads its view. The reporting screen implements it; the sign-in screen knows it only
// by this interface.
class SignInHandOver {
public:
    virtual ~SignInHandOver() = default;

    // A list of its own, holding the same station records as the service client's list.
    virtual void setServiceStationList(std::shared_ptr<ServiceStationList> stations) = 0;
    virtual void setIsFirstLogin(bool isFirstLogin) = 0;
    virtual void setEmployee(std::shared_ptr<Employee> employee) = 0;

protected:
    SignInHandOver() = default;
    SignInHandOver(const SignInHandOver&) = default;
    SignInHandOver& operator=(const SignInHandOver&) = default;
};
