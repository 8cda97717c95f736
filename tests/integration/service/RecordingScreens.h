#pragma once

#include "AlertPresenter.h"
#include "ReportDelivery.h"
#include "ReportingScreen.h"
#include "SignInScreen.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// Screens and an alert presenter that remember what the service client told them, in order, in
// one shared journal so that tests can see the order across them.
struct Journal {
    QStringList entries;
};

class RecordingSignInScreen : public SignInScreen {
public:
    explicit RecordingSignInScreen(Journal& journal) : _journal(journal) {}

    void RetrieveStations(const StationList& stations) override {
        retrieved.push_back(stations);
        _journal.entries.append(QStringLiteral("RetrieveStations"));
    }
    void ProcessLogin(std::shared_ptr<Employee> employee) override {
        logins.push_back(std::move(employee));
        _journal.entries.append(QStringLiteral("ProcessLogin"));
    }
    void ConnectionFailed() override {
        ++failures;
        _journal.entries.append(QStringLiteral("ConnectionFailed"));
    }

    std::vector<StationList> retrieved;
    std::vector<std::shared_ptr<Employee>> logins;
    int failures = 0;

private:
    Journal& _journal;
};

class RecordingReportingScreen : public ReportingScreen {
public:
    explicit RecordingReportingScreen(Journal& journal) : _journal(journal) {}

    void viewDidLoad() override {
        ++loads;
        _journal.entries.append(QStringLiteral("viewDidLoad"));
    }
    void ConnectionFailed() override {
        ++failures;
        _journal.entries.append(QStringLiteral("ConnectionFailed"));
    }

    int loads = 0;
    int failures = 0;

private:
    Journal& _journal;
};

class RecordingReportSender : public ReportDelivery {
public:
    explicit RecordingReportSender(Journal& journal) : _journal(journal) {}

    void ReportDelivered(bool received) override {
        verdicts.push_back(received);
        _journal.entries.append(QStringLiteral("ReportDelivered"));
    }
    void ReportNotDelivered(const QString& failure) override {
        undelivered.append(failure);
        _journal.entries.append(QStringLiteral("ReportNotDelivered"));
    }

    std::vector<bool> verdicts;
    QStringList undelivered;

private:
    Journal& _journal;
};

class RecordingAlerts : public AlertPresenter {
public:
    explicit RecordingAlerts(Journal& journal) : _journal(journal) {}

    void showAlert(const QString& title, const QString& message) override {
        alerts.push_back({title, message});
        _journal.entries.append(QStringLiteral("alert ") + title);
    }

    struct Alert {
        QString title;
        QString message;
    };
    std::vector<Alert> alerts;

private:
    Journal& _journal;
};
