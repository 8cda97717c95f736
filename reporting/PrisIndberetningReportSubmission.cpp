// The reporting screen's report: the entries waiting go in one body to the outbox, whose sender
// delivers it; the entries no longer wait once the outbox has the report.

#include "PrisIndberetningViewController.h"

#include "ReportingTexts.h"
#include "UIActivityIndicatorView.h"
#include "UIBarButtonItem.h"
#include "Utils.h"

#include <TraceLog.h>

void PrisIndberetningViewController::indberetPriser(QObject*) {
    if (_reportBeingStored) {
        return;
    }
    const QString employeeID = _employee ? _employee->employeeID() : QString();
    const PriceReport report = _model.buildReport(employeeID);
    if (report.body.isEmpty()) {
        return;
    }
    qCInfo(traceLog).noquote() << report.body;
    watchReportSender();
    if (!_reportSender) {
        reportStored(report, std::nullopt);
        return;
    }
    // The commit waits for the disk, which a refresh storing its list may keep busy: the screen
    // shows that it waits, and goes on once the outbox has the report.
    _reportBeingStored = true;
    if (_btnIndberet) {
        _btnIndberet->setEnabled(false);
    }
    if (_ssDataActitivtyIndicator) {
        _ssDataActitivtyIndicator->startAnimating();
    }
    _reportSender->Submit(
        report.body, employeeID, this,
        [this, report](std::optional<std::int64_t> id) { reportStored(report, id); });
}

void PrisIndberetningViewController::reportStored(const PriceReport& report,
                                                  std::optional<std::int64_t> id) {
    _reportBeingStored = false;
    if (!id) {
        // Not written, so not sent: the entries keep waiting for another press.
        qWarning().noquote() << QStringLiteral("report not sent: the outbox cannot take it");
        if (_btnIndberet) {
            _btnIndberet->setEnabled(true);
        }
        if (_model.reportsUnderWay().empty()) {
            finishReporting();
        }
        Utils::ShowWarning(QStringLiteral("Indberetning"),
                           QStringLiteral("Indberetningen kunne ikke gemmes og er ikke sendt"));
        return;
    }
    _model.reportHandedOver(report, *id);
    // An entry made while the report was written waits for a press of its own.
    if (_btnIndberet && !_model.buildReport(QString()).body.isEmpty()) {
        _btnIndberet->setEnabled(true);
    }
}

void PrisIndberetningViewController::finishReporting() {
    if (_ssDataActitivtyIndicator) {
        _ssDataActitivtyIndicator->stopAnimating();
    }
}

void PrisIndberetningViewController::watchReportSender() {
    if (_reportSender || !ReportSender::installed()) {
        return;
    }
    _reportSender = ReportSender::installed();
    connect(_reportSender, &ReportSender::waitingCountChanged, this,
            [this](int count) { showWaitingReports(count); });
    connect(_reportSender, &ReportSender::reportAnswered, this,
            [this](std::int64_t id, bool) { reportSettled(id); });
    connect(_reportSender, &ReportSender::reportWaiting, this,
            [this](std::int64_t id) { reportSettled(id); });
    showWaitingReports(_reportSender->waitingCount());
}

void PrisIndberetningViewController::showWaitingReports(int count) {
    if (_lblOutbox) {
        _lblOutbox->setText(waitingReportsText(count));
    }
}

void PrisIndberetningViewController::reportSettled(std::int64_t id) {
    if (_model.reportSettled(id)) {
        finishReporting();
    }
}
