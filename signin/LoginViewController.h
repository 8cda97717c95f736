#pragma once

#include "Employee.h"
#include "LoennrReceiver.h"
#include "ServiceStationStructure.h"
#include "UIActivityIndicatorView.h"
#include "UIButton.h"
#include "UILabel.h"
#include "UITextField.h"
#include "UITextFieldDelegate.h"
#include "UIViewController.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class RESTDataController;
class SQLDataController;
class SignInJob;
class StationListRefresh;

// The sign-in screen, the root of the navigation stack for the whole run: it remembers the
// employee number last used, refreshes the stored station list, signs in against the price
// service and hands the employee's stations to the reporting screen.
class LoginViewController : public UIViewController,
                            public LoennrReceiver,
                            public UITextFieldDelegate {
    Q_OBJECT
public:
    explicit LoginViewController(const QString& nibName = {});
    ~LoginViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload() override;
    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) override;
    void prepareForSegue(UIStoryboardSegue& segue, QObject* sender) override;

    bool textFieldShouldBeginEditing(UITextField* textField) override;

    // The actions the layout binds to its controls.
    void SendLogin(QObject* sender);
    void doneButton(QObject* sender);
    void ResetLabel(QObject* sender);

    // The sign-in's outcome: the accepted employee, or null when the sign-in was rejected.
    void ProcessLogin(std::shared_ptr<Employee> employee);
    // The sign-in got no usable answer; the connection alert is shown.
    void ConnectionFailed();

    // The remembered employee number, as read from and written to the device file.
    const std::optional<QString>& loennr() const { return _loennr; }
    void setLoennr(std::optional<QString> loennr) override;

    const std::shared_ptr<Employee>& employee() const { return _employee; }
    bool isFirstLogin() const { return _isFirstLogin; }

    UITextField* txtLogin() const { return _txtLogin; }
    void setTxtLogin(UITextField* field) { _txtLogin = field; }
    UITextField* txtPassword() const { return _txtPassword; }
    void setTxtPassword(UITextField* field) { _txtPassword = field; }
    UILabel* lblLoginStatus() const { return _lblLoginStatus; }
    void setLblLoginStatus(UILabel* label) { _lblLoginStatus = label; }
    UILabel* lblVersion() const { return _lblVersion; }
    void setLblVersion(UILabel* label) { _lblVersion = label; }
    UIActivityIndicatorView* actLoginActivity() const { return _actLoginActivity; }
    void setActLoginActivity(UIActivityIndicatorView* indicator) { _actLoginActivity = indicator; }
    UIButton* btnLogin() const { return _btnLogin; }
    void setBtnLogin(UIButton* button) { _btnLogin = button; }

private:
    // The shared store and service client, taken once the first picture is out or at the first
    // press of the button, whichever comes first.
    void takeSharedServices();
    // The sign-in's job has finished.
    void signInFinished();
    // Sign-in's writes are stored: on to the reporting screen.
    void signInStored();

    RESTDataController* _restController = nullptr;
    SQLDataController* _sqlController = nullptr;
    StationListRefresh* _stationListRefresh = nullptr;
    std::shared_ptr<Employee> _employee;
    // The sign-in under way, until its outcome.
    std::unique_ptr<SignInJob> _signInJob;
    // The accepted sign-in's stations: what the reporting screen is handed.
    std::shared_ptr<ServiceStationList> _acceptedStations;
    // From the press of "Log ind" until its refusal, its failure or the move to the reporting
    // screen (and back): a press meanwhile does nothing.
    bool _signInUnderWay = false;
    bool _isFirstLogin = false;
    std::optional<QString> _loennr;

    // The widgets belong to the view; these go null when the view is dropped.
    QPointer<UITextField> _txtLogin;
    QPointer<UITextField> _txtPassword;
    QPointer<UILabel> _lblLoginStatus;
    QPointer<UILabel> _lblVersion;
    QPointer<UIActivityIndicatorView> _actLoginActivity;
    QPointer<UIButton> _btnLogin;
};
