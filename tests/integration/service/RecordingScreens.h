#pragma once

#include "Login.h"
#include "RESTDataController.h"
#include "StationListReply.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// Callers of the service client that start requests as the screens and the report sender do
// and remember what each job came to, in order, in one shared journal so that tests can see the
// order across them. A caller keeps its jobs until it goes, so a job of a caller that is gone
// delivers nothing.
// The requests a caller starts, by the endpoint of the service that answers each (unnamed, as
// `StationList` names a record type too).
namespace {
enum class Request { StationList, SignIn, StationData, Report };

inline const char* endpointOf(Request request) {
    switch (request) {
    case Request::StationList:
        return "ssChunk";
    case Request::SignIn:
        return "login";
    case Request::StationData:
        return "ssData";
    case Request::Report:
        return "indberetning";
    }
    return "";
}
} // namespace

struct Journal {
    QStringList entries;
};

class RecordingSignInScreen {
public:
    explicit RecordingSignInScreen(Journal& journal) : _journal(journal) {}

    // Signs in; the returned list is the job's, filled when it is done.
    std::shared_ptr<ServiceStationList> signIn(RESTDataController& client, const Login& login) {
        std::unique_ptr<SignInJob> job = client.InitiateLogin(login);
        SignInJob* const started = job.get();
        QObject::connect(started, &ServiceJob::finished, [this, started] {
            if (started->status() == ServiceJob::Status::Failed) {
                ++failures;
                _journal.entries.append(QStringLiteral("ConnectionFailed"));
                return;
            }
            logins.push_back(started->employee());
            _journal.entries.append(QStringLiteral("ProcessLogin"));
        });
        std::shared_ptr<ServiceStationList> stations = job->stations();
        _jobs.push_back(std::move(job));
        return stations;
    }

    // Fetches the station list; a usable list's records are kept, in reply order.
    void refreshStations(RESTDataController& client) {
        std::unique_ptr<StationListJob> job = client.InitiateStationList();
        StationListJob* const started = job.get();
        QObject::connect(started, &ServiceJob::finished, [this, started] {
            if (started->status() != ServiceJob::Status::Done) {
                ++stationListFailures;
                return;
            }
            const StationListReply reply = decodeStationList(started->takeBody());
            if (!reply.usable) {
                ++unusableStationLists;
                return;
            }
            retrieved.push_back(reply.stations);
            _journal.entries.append(QStringLiteral("RetrieveStations"));
        });
        _jobs.push_back(std::move(job));
    }

    std::vector<StationList> retrieved;
    std::vector<std::shared_ptr<Employee>> logins;
    int failures = 0;
    int stationListFailures = 0;
    int unusableStationLists = 0;

private:
    Journal& _journal;
    std::vector<std::unique_ptr<ServiceJob>> _jobs;
};

class RecordingReportingScreen {
public:
    explicit RecordingReportingScreen(Journal& journal) : _journal(journal) {}

    // Asks for one station's data; only the latest station asked for may load the screen, so an
    // earlier job is abandoned. The returned list is the job's, filled when it is done.
    std::shared_ptr<ServiceStationList> loadStation(RESTDataController& client,
                                                    const QString& stationNumber) {
        if (_job) {
            abandoned.push_back(_job->isRunning());
        }
        _job = client.InitiateSSData(stationNumber);
        StationDataJob* const started = _job.get();
        QObject::connect(started, &ServiceJob::finished, [this, started] {
            if (started->status() == ServiceJob::Status::Failed) {
                ++failures;
                _journal.entries.append(QStringLiteral("ConnectionFailed"));
                return;
            }
            ++loads;
            _journal.entries.append(QStringLiteral("viewDidLoad"));
        });
        return _job->stations();
    }

    int loads = 0;
    int failures = 0;
    // For each request replaced by a later one: whether it was still under way.
    std::vector<bool> abandoned;

private:
    Journal& _journal;
    std::unique_ptr<StationDataJob> _job;
};

class RecordingReportSender {
public:
    explicit RecordingReportSender(Journal& journal) : _journal(journal) {}

    void send(RESTDataController& client, const QString& body, const QString& key = QString()) {
        std::unique_ptr<PriceReportJob> job = client.XmitPrices(body, key);
        PriceReportJob* const started = job.get();
        QObject::connect(started, &ServiceJob::finished, [this, started] {
            if (started->status() == ServiceJob::Status::Failed) {
                undelivered.append(started->failure());
                _journal.entries.append(QStringLiteral("ReportNotDelivered"));
                return;
            }
            verdicts.push_back(started->status() == ServiceJob::Status::Done);
            _journal.entries.append(QStringLiteral("ReportDelivered"));
        });
        _jobs.push_back(std::move(job));
    }

    std::vector<bool> verdicts;
    QStringList undelivered;

private:
    Journal& _journal;
    std::vector<std::unique_ptr<PriceReportJob>> _jobs;
};
