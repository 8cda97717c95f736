// The reporting screen's choice of station: the favourite picker, or the station list when the
// employee has no favourites yet; a picked favourite's data, and the chosen station's again, from
// the price service.

#include "PrisIndberetningViewController.h"

#include "AlertPresenter.h"
#include "ConnectionAlert.h"
#include "FavoritePickerViewController.h"
#include "RESTDataController.h"
#include "SQLDataController.h"
#include "StationDataJob.h"
#include "StationListViewController.h"
#include "StoreWriter.h"
#include "UIActivityIndicatorView.h"
#include "UINavigationController.h"
#include "UIStoryboardSegue.h"

#include <TraceLog.h>

namespace {

const QString stationListSegue = QStringLiteral("segueSendToStationList");

} // namespace

void PrisIndberetningViewController::showPickerView(QObject*) {
    if (_favoritesAwaited) {
        return;
    }
    _favoritesAwaited = true;
    // A favourite tapped on the station list just before it was left may still be on its way to
    // the store: the picker offers what the employee has just chosen.
    StoreWriter::shared().whenWritten(this, [this] {
        if (!_favoritesAwaited) {
            // Signed out meanwhile: the favourites are the leaving employee's.
            return;
        }
        _favoritesAwaited = false;
        const QString employeeID = _employee ? _employee->employeeID() : QString();
        _favoriteList = _sqlController ? _sqlController->GetFavorites(employeeID) : FavoriteList();
        if (_favoriteList->empty()) {
            performSegueWithIdentifier(stationListSegue, nullptr);
            return;
        }
        auto* picker = new FavoritePickerViewController;
        picker->setFavorites(*_favoriteList);
        picker->setDelegate(this);
        UIViewController* presenter = navigationController();
        (presenter ? presenter : this)->presentViewController(picker, true);
    });
}

void PrisIndberetningViewController::favoritePickerPicked(
    const std::shared_ptr<Favorite>& favorite) {
    qCDebug(traceLog, "%s", "-[PrisIndberetningViewController favoritePickerPicked:]");
    _model.setChosenTolvaServiceStationID(favorite ? favorite->stationID() : QString());
    if (!_model.chosenTolvaServiceStationID()->isEmpty()) {
        requestStationData(*_model.chosenTolvaServiceStationID());
    }
    dismissViewControllerAnimated(true);
}

void PrisIndberetningViewController::tolvaRefresh(QObject*) {
    qCDebug(traceLog, "%s", "-[PrisIndberetningViewController tolvaRefresh:]");
    const std::optional<QString>& chosen = _model.chosenTolvaServiceStationID();
    if (!chosen || chosen->isEmpty()) {
        return;
    }
    requestStationData(*chosen);
}

void PrisIndberetningViewController::requestStationData(const QString& stationNumber) {
    if (_restController) {
        // A late answer for an earlier station would show a station other than the one chosen.
        if (_stationDataJob && _stationDataJob->isRunning()) {
            qCInfo(traceLog,
                   "station data request superseded by a later one; its answer is dropped");
        }
        _stationDataJob = _restController->InitiateSSData(stationNumber);
        connect(_stationDataJob.get(), &ServiceJob::finished, this,
                &PrisIndberetningViewController::stationDataFinished);
    }
    // The station button keeps what it shows until the station's data has arrived, so a request
    // that fails leaves it as it was.
    if (_ssDataActitivtyIndicator) {
        _ssDataActitivtyIndicator->startAnimating();
    }
}

void PrisIndberetningViewController::stationDataFinished() {
    // Let go once its signal is over.
    StationDataJob* const job = _stationDataJob.release();
    job->deleteLater();
    if (job->status() != ServiceJob::Status::Done) {
        AlertPresenter::showInstalled(connectionAlertTitle, connectionAlertMessage);
        ConnectionFailed();
        return;
    }
    _model.setServiceStationList(job->stations());
    viewDidLoad();
}

void PrisIndberetningViewController::prepareForSegue(UIStoryboardSegue& segue, QObject*) {
    if (segue.identifier() != stationListSegue) {
        return;
    }
    if (auto* stationList =
            qobject_cast<StationListViewController*>(segue.destinationViewController())) {
        stationList->setEmployeeID(_employee ? _employee->employeeID() : QString());
    }
}
