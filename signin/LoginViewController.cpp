#include "LoginViewController.h"

#include "AfterFirstPaint.h"
#include "AlertPresenter.h"
#include "ConnectionAlert.h"
#include "FileDataController.h"
#include "Info.h"
#include "Login.h"
#include "RESTDataController.h"
#include "ReportSender.h"
#include "SQLDataController.h"
#include "SignInHandOver.h"
#include "SignInJob.h"
#include "StationListRefresh.h"
#include "UINavigationController.h"
#include "UIStoryboardSegue.h"
#include "Utils.h"

#include <QtDebug>
#include <TraceLog.h>

#include <utility>

namespace {

const QString reportingSegue = QStringLiteral("sequeSendToPrisIndberetning");

} // namespace

LoginViewController::LoginViewController(const QString& nibName) : UIViewController(nibName) {}

LoginViewController::~LoginViewController() = default;

void LoginViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    if (_lblVersion) {
        _lblVersion->setText(
            QStringLiteral("v. %1").arg(infoValue(QStringLiteral("CFBundleShortVersionString"))));
    }
    FileDataController::CreateFile(QStringLiteral("loennr"), QStringLiteral("csv"));
    FileDataController::GetLoennr(*this);
    if (_txtLogin && _loennr && !_loennr->isEmpty()) {
        _txtLogin->setText(*_loennr);
    }
    view()->setBackgroundColor(Utils::colorWithHexString(QStringLiteral("03142f")));
    if (_txtPassword) {
        _txtPassword->setDelegate(this);
    }
    // The store and the network stack are not needed for the first picture of the app, so they
    // start right after it.
    afterFirstPaint(view(), [this] {
        takeSharedServices();
        _stationListRefresh->start();
    });
}

void LoginViewController::takeSharedServices() {
    _sqlController = &SQLDataController::connection();
    _restController = &RESTDataController::dataControllor();
    _stationListRefresh = &StationListRefresh::shared();
}

void LoginViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    if (UINavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(true, false);
    }
    if (_txtPassword) {
        _txtPassword->setText(QString());
    }
    // Whoever was signed in has left, whichever screen they left from: from now on no verdict
    // or count of their reports shows, and the sign-in that led there is over.
    if (ReportSender* sender = ReportSender::installed()) {
        sender->endSession();
    }
    _signInUnderWay = false;
}

void LoginViewController::viewDidUnload() {
    _txtLogin = nullptr;
    _txtPassword = nullptr;
    _lblLoginStatus = nullptr;
    _lblVersion = nullptr;
    _actLoginActivity = nullptr;
    UIViewController::viewDidUnload();
}

bool LoginViewController::shouldAutorotateToInterfaceOrientation(
    UIInterfaceOrientation orientation) {
    return orientation == UIInterfaceOrientationPortrait;
}

bool LoginViewController::textFieldShouldBeginEditing(UITextField*) {
    return true;
}

void LoginViewController::doneButton(QObject*) {
    if (_txtPassword) {
        _txtPassword->resignFirstResponder();
    }
}

void LoginViewController::ResetLabel(QObject*) {
    if (_lblLoginStatus) {
        _lblLoginStatus->setText(QString());
    }
}

void LoginViewController::setLoennr(std::optional<QString> loennr) {
    _loennr = std::move(loennr);
}

void LoginViewController::SendLogin(QObject*) {
    // One sign-in at a time: a second could stack a second reporting screen.
    if (_signInUnderWay) {
        qCInfo(traceLog).noquote() << QStringLiteral("SendLogin: a sign-in is under way");
        return;
    }
    _signInUnderWay = true;
    Login login;
    login.setUsername(_txtLogin ? _txtLogin->text() : QString());
    login.setPassword(_txtPassword ? _txtPassword->text() : QString());
    takeSharedServices();
    _signInJob = _restController->InitiateLogin(login);
    connect(_signInJob.get(), &ServiceJob::finished, this, &LoginViewController::signInFinished);
    if (login.username() != _loennr.value_or(QString())) {
        setLoennr(login.username());
        FileDataController::SetLoennr(_loennr);
    }
    if (_actLoginActivity) {
        _actLoginActivity->startAnimating();
    }
}

void LoginViewController::signInFinished() {
    // Let go once its signal is over.
    SignInJob* const job = _signInJob.release();
    job->deleteLater();
    switch (job->status()) {
    case ServiceJob::Status::Failed:
        AlertPresenter::showInstalled(connectionAlertTitle, connectionAlertMessage);
        ConnectionFailed();
        return;
    case ServiceJob::Status::Done:
        _acceptedStations = job->stations();
        ProcessLogin(job->employee());
        return;
    case ServiceJob::Status::Refused:
    case ServiceJob::Status::Running:
        ProcessLogin(nullptr);
        return;
    }
}

void LoginViewController::ProcessLogin(std::shared_ptr<Employee> employee) {
    _employee = std::move(employee);
    if (!_employee) {
        _signInUnderWay = false;
        if (_actLoginActivity) {
            _actLoginActivity->stopAnimating();
        }
        if (_lblLoginStatus) {
            _lblLoginStatus->setText(QStringLiteral("Login afvist"));
        }
        if (_txtPassword) {
            _txtPassword->setText(QString());
        }
        return;
    }

    if (!_acceptedStations) {
        _acceptedStations = std::make_shared<ServiceStationList>();
    }
    const EmployeeNumber employeeID(_employee->employeeID());
    _isFirstLogin = _sqlController->isFirstLogin(employeeID);
    QString ownStation;
    if (!_acceptedStations->empty()) {
        ownStation = _acceptedStations->front()->shortID();
    }
    const QStringList related = _employee->relatedStations();
    const bool shopEmployee = _employee->employeeType() == QLatin1String("SS");
    // The writes are made in order on the refresh's worker, one commit for all, so a reply
    // that comes while the station list is being stored is handled at once; the reporting
    // screen follows once they are stored.
    _stationListRefresh->storeWrites(
        [employeeID, firstLogin = _isFirstLogin, ownStation, related,
         shopEmployee](SQLDataController& store) {
            if (firstLogin) {
                store.setFirstLogin(employeeID);
            }
            if (!ownStation.isEmpty()) {
                store.AddFavorite(ownStation, employeeID);
            }
            qCInfo(traceLog).noquote()
                << QStringLiteral("count relatedStations: %1").arg(related.size());
            if (shopEmployee) {
                for (const QString& station : related) {
                    store.AddFavorite(station, employeeID);
                }
            }
        },
        this, [this] { signInStored(); });
}

void LoginViewController::signInStored() {
    // The indicator turns until the move, so the wait for the store shows as waiting.
    if (_actLoginActivity) {
        _actLoginActivity->stopAnimating();
    }
    if (!isOnDisplay()) {
        _signInUnderWay = false;
        qCInfo(traceLog).noquote()
            << QStringLiteral("ProcessLogin: the sign-in screen is not shown, no segue");
        return;
    }
    performSegueWithIdentifier(reportingSegue, nullptr);
}

void LoginViewController::ConnectionFailed() {
    _signInUnderWay = false;
    if (_actLoginActivity) {
        _actLoginActivity->stopAnimating();
    }
}

void LoginViewController::prepareForSegue(UIStoryboardSegue& segue, QObject*) {
    if (segue.identifier() != reportingSegue) {
        return;
    }
    auto* destination = dynamic_cast<SignInHandOver*>(segue.destinationViewController());
    if (!destination) {
        qWarning().noquote() << QStringLiteral(
                                    "prepareForSegue: the destination of %1 cannot take a sign-in")
                                    .arg(reportingSegue);
        return;
    }
    // Handed over, not shared: the reporting screen's list is its own.
    destination->setServiceStationList(_acceptedStations ? std::exchange(_acceptedStations, {})
                                                         : std::make_shared<ServiceStationList>());
    destination->setIsFirstLogin(_isFirstLogin);
    destination->setEmployee(_employee);
}
