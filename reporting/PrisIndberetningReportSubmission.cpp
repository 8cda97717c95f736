// The reporting screen's report: the entries waiting go to the price service in one body; a
// report that is not delivered marks its entries again.

#include "PrisIndberetningViewController.h"

#include "OwnStation.h"
#include "RESTDataController.h"
#include "UIActivityIndicatorView.h"
#include "UIBarButtonItem.h"

#include <TraceLog.h>
#include <algorithm>

void PrisIndberetningViewController::indberetPriser(QObject*) {
    if (!_competitorList || _competitorList->empty()) {
        return;
    }
    PriceReport report = buildPriceReport(ownStationOrEmpty(_myPrimeStation), *_competitorList,
                                          _employee ? _employee->employeeID() : QString());
    if (report.body.isEmpty()) {
        return;
    }
    clearReportedMarks(report);
    qCInfo(traceLog).noquote() << report.body;
    if (_restController) {
        _restController->XmitPrices(this, report.body);
    }
    _reportsUnderWay.push_back(std::move(report));
    ++_unansweredReports;
    if (_btnIndberet) {
        _btnIndberet->setEnabled(false);
    }
    if (_ssDataActitivtyIndicator) {
        _ssDataActitivtyIndicator->startAnimating();
    }
}

void PrisIndberetningViewController::finishReporting() {
    if (_ssDataActitivtyIndicator) {
        _ssDataActitivtyIndicator->stopAnimating();
    }
    if (_unansweredReports > 0 && --_unansweredReports == 0) {
        _reportsUnderWay.clear();
    }
}

void PrisIndberetningViewController::ReportNotDelivered(const QString& body) {
    const auto report =
        std::find_if(_reportsUnderWay.begin(), _reportsUnderWay.end(),
                     [&body](const PriceReport& sent) { return sent.body == body; });
    if (report != _reportsUnderWay.end()) {
        if (_competitorList) {
            markReportedAgain(*report, *_competitorList);
        }
        _reportsUnderWay.erase(report);
    }
    if (_unansweredReports > 0 && --_unansweredReports == 0) {
        _reportsUnderWay.clear();
    }
    const bool waiting =
        _competitorList &&
        std::any_of(_competitorList->begin(), _competitorList->end(), [](const auto& competitor) {
            return competitor->bf92ToBeReported() || competitor->dieselToBeReported();
        });
    if (_btnIndberet && waiting) {
        _btnIndberet->setEnabled(true);
    }
    if (_ssDataActitivtyIndicator) {
        _ssDataActitivtyIndicator->stopAnimating();
    }
}
