#pragma once

#include "AlertViewPresenter.h"
#include "DevServiceProcess.h"
#include "Installed.h"
#include "LoginViewController.h"
#include "ScreenTest.h"
#include "SignInHandOver.h"
#include "UIViewController.h"

#include <QStringList>

#include <memory>
#include <optional>

// Stands in for the reporting screen: it records what the sign-in screen hands over, in order.
class HandOverRecorder : public UIViewController, public SignInHandOver {
    Q_OBJECT
public:
    void setServiceStationList(std::shared_ptr<ServiceStationList> stations) override;
    void setIsFirstLogin(bool isFirstLogin) override;
    void setEmployee(std::shared_ptr<Employee> employee) override;
    void viewDidLoad() override;

    QStringList calls;
    std::shared_ptr<ServiceStationList> stations;
    bool firstLogin = false;
    std::shared_ptr<Employee> employee;
    bool loadedAfterHandOver = false;
};

// The sign-in screen at the root of a navigation stack in the key window, against a fresh
// development price service and a fresh documents directory.
class SignInScreenTest : public ScreenTest {
protected:
    enum class Destination { StandIn, ReportingScreen };
    // `serviceURL` empty: the development service started for the case. The sign-in leads to
    // the stand-in unless the real reporting screen is asked for.
    void startApp(const QString& serviceURL = {}, Destination destination = Destination::StandIn);
    // All of startApp but the screen.
    void prepareApp(const QString& serviceURL = {}, Destination destination = Destination::StandIn);
    // A new window with a new sign-in screen, as after a restart of the app.
    void restartScreen();
    // The same, with the screen loaded and shown but not yet painted.
    void restartScreenUnpainted();

    LoginViewController* screen() const;
    // The screen on top of the stack, when it is the stand-in for the reporting screen.
    HandOverRecorder* handedOver() const;

    // Types the number and the password into the fields and taps "Log ind", all on the window.
    void signIn(const QString& number, const QString& password);
    // Signs in and waits until the stand-in for the reporting screen is on top.
    HandOverRecorder* signInAccepted(const QString& number, const QString& password);
    // Back to the sign-in screen, as a sign-out does.
    void signOut();

    QString loennrPath() const;
    // The employee's favourite station numbers in the order they were added.
    QStringList favouritesInAddOrder(const QString& employeeID) const;

    DevServiceProcess service;
    AlertViewPresenter alerts;
    std::optional<Installed<AlertPresenter>> installedAlerts;
};
