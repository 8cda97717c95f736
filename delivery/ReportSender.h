#pragma once

#include <Alarm.h>
#include <AppSettings.h>
#include <OutboxReport.h>

#include "AlertPresenter.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PriceReportJob;
class RESTDataController;
class ReportOutbox;
class StoreWriter;

// Delivers the reports of the outbox, whatever screen shows and whoever is signed in. A report
// is committed to the outbox before it is sent and leaves it only once the service answered it
// whole with status 200 (received or refused), or when it has waited too long for its prices to
// mean anything. Reports go oldest first, one at a time: on a new report, whenever another reply
// of the service came back whole, when the app becomes active, at launch, and on a timer that
// backs off while the service cannot be reached. Each goes with its body exactly as it was
// built. A report handed over is committed by the screens' writer, so the screen never waits for
// the disk; the sender's own changes of the outbox (an answer, a failure, a notice, the pruning)
// come from replies and timers, not taps, and go through the outbox it is given. Owned by the app
// delegate; screens hand reports over and watch the signals.
class ReportSender : public QObject {
    Q_OBJECT
public:
    // A report older than `staleAfter` is no longer sent; one that ended is kept for `keepFor`.
    // `writer` writes to the same database as `outbox`.
    ReportSender(ReportOutbox& outbox, StoreWriter& writer, RESTDataController& client,
                 AlertPresenter* presenter, std::chrono::seconds staleAfter,
                 std::chrono::seconds keepFor = defaultKeepLimit);
    ~ReportSender() override;
    ReportSender(const ReportSender&) = delete;
    ReportSender& operator=(const ReportSender&) = delete;

    // The sender the app delegate installed, or null.
    static ReportSender* installed();
    static void install(ReportSender* sender);

    static constexpr std::chrono::seconds defaultKeepLimit = std::chrono::hours(7 * 24);
    // The setting "reportStaleAfterHours", 12 unless set to a positive number of hours.
    static AppSettings::Value staleLimitSetting();
    static std::chrono::seconds configuredStaleLimit();
    // The setting "reportKeepDays", 7 unless set to a positive number of days.
    static AppSettings::Value keepLimitSetting();
    static std::chrono::seconds configuredKeepLimit();
    // The wait before the next attempt after `failures` failed ones in a row: 30 s, 1, 2 and
    // 5 minutes, then every 10 minutes.
    static std::chrono::seconds retryDelay(int failures);

    // Commits the report to the outbox on the writer's thread; once it is committed, sends what
    // waits and then hands `submitted` the report's id on the main thread, unless `context` is
    // gone by then. None when the outbox could not take it (then nothing is sent).
    using Submitted = std::function<void(std::optional<std::int64_t> id)>;
    void Submit(const QString& body, const QString& employeeID, QObject* context,
                Submitted submitted);
    // Sends the oldest waiting report unless one is under way; drops stale ones first.
    void SendWaiting();
    // The employee on screen asks for their waiting reports to go now rather than at the next
    // try: the back-off ends, their verdicts show to them, and a failed attempt is told.
    void SendNow();
    // The reports of the employee on screen made at or after `since`, newest first; none
    // without a session.
    std::vector<OutboxReport> sessionReportsSince(const QDateTime& since);

    // The employee on screen from sign-in to sign-out: only their reports are counted, and only
    // the verdicts of the reports they hand over now are shown; whatever else ended is kept on
    // the report. At sign-in the employee is told once what ended since they last heard.
    void beginSession(const QString& employeeID);
    void endSession();
    std::optional<QString> sessionEmployee() const { return _sessionEmployee; }

    // The reports of the employee on screen that wait and are worth telling: an attempt failed,
    // or they have waited longer than a normal send takes.
    int waitingCount() const { return _waiting; }
    std::chrono::seconds staleLimit() const { return _staleAfter; }
    // When the next attempt is due, or none while nothing waits for the timer.
    std::optional<QDateTime> nextAttempt() const;

signals:
    // The number of reports in the outbox changed.
    void waitingCountChanged(int count);
    // The report left the outbox with the service's verdict.
    void reportAnswered(std::int64_t id, bool received);
    // An attempt failed and the sending stops until the next occasion: emitted for every report
    // that stays in the outbox, sent or not.
    void reportWaiting(std::int64_t id);

private:
    // What the outbox answered a report handed over: its id, none when it could not be written,
    // and how many reports waited then, this one included.
    struct Written {
        std::optional<std::int64_t> id;
        int waiting = 0;
    };
    // The report is in the outbox, or could not be written: the session counts it, and it goes
    // out now if it was the only one waiting.
    void handedOver(OutboxReport report, const Written& written);
    // The job of the report under way has finished: the verdict, shown to the employee who
    // just handed the report over, or the failure.
    void reportJobFinished();
    // The report was answered whole with status 200 and a readable verdict: received, or
    // refused by the service.
    void ReportDelivered(bool received);
    // The report got no usable answer; `failure` says which, for the log.
    void ReportNotDelivered(const QString& failure);
    // Whether the verdict of the report under way is shown as an alert: not for a report whose
    // owner is not the one on screen, nor for one that went in the background.
    bool verdictShown() const;
    // Whether the report is the employee on screen's, handed over in this session.
    bool inSession(std::int64_t id) const;
    void tellWhatEndedSince();
    void send(const OutboxReport& report);
    // Records the ends the store could not record before; whether none is left.
    bool recordSettled();
    // Ends a report's wait: recorded in the outbox, or held here until the store can take it,
    // so that it is never sent again.
    void settle(std::int64_t id, ReportStatus status, bool noticed);
    bool isSettled(std::int64_t id) const;
    // Removes the reports that ended longer than the keeping time before `now`.
    void prune(const QDateTime& now);
    // The oldest report still to be sent.
    std::optional<OutboxReport> nextToSend();
    void dropStale();
    void recount();
    // Without a presenter the log has the alert, on one line when `oneLineInLog`.
    void showAlert(const QString& title, const QString& message, bool oneLineInLog = false);

    ReportOutbox& _outbox;
    StoreWriter& _writer;
    RESTDataController& _client;
    AlertPresenter* _presenter;
    std::weak_ptr<const void> _presenterAlive;
    std::chrono::seconds _staleAfter;
    // Reports made before this instant come from an earlier run of the app.
    QDateTime _startedAt;
    bool _sentThisRun = false;
    std::optional<QString> _sessionEmployee;
    // The reports handed over in this session, until they end.
    std::vector<std::int64_t> _sessionReports;
    std::optional<std::int64_t> _underWay;
    std::unique_ptr<PriceReportJob> _job;
    int _failuresInRow = 0;
    struct Settlement {
        std::int64_t id;
        ReportStatus status;
        QDateTime at;
        bool noticed;
    };
    // Reports that ended (answered or given up) whose end the store refused (a full disk);
    // recorded again on every occasion and by the timer, never sent again.
    std::vector<Settlement> _unrecorded;
    int _recordFailuresInRow = 0;
    std::chrono::seconds _keepFor;
    QDateTime _prunedAt;
    int _waiting = 0;
    // The report handed over last, until it is delivered or the employee has been told once
    // that the service could not be reached.
    std::optional<std::int64_t> _announceFailureOf;
    Alarm _retry;
    // Wakes the count when a report has waited long enough to be counted.
    Alarm _countDue;
};
