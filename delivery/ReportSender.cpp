#include "ReportSender.h"

#include <Clock.h>
#include <PriceReportJob.h>
#include <RESTDataController.h>
#include <ReportOutbox.h>
#include <StoreWriter.h>

#include "ReportNoticeTexts.h"

#include <QPointer>
#include <QUuid>
#include <QtDebug>

#include <algorithm>
#include <array>

namespace {

ReportSender* installedSender = nullptr;

constexpr std::chrono::hours defaultStaleLimit{12};

// A normal send takes less: a report that waits longer is counted even before an attempt failed.
constexpr std::chrono::milliseconds countedAfter{2000};

constexpr std::chrono::seconds pruneEvery = std::chrono::hours(1);

} // namespace

ReportSender::ReportSender(ReportOutbox& outbox, StoreWriter& writer, RESTDataController& client,
                           AlertPresenter* presenter, std::chrono::seconds staleAfter,
                           std::chrono::seconds keepFor)
    : _outbox(outbox), _writer(writer), _client(client), _presenter(presenter),
      _presenterAlive(presenter ? presenter->lifetimeToken() : std::weak_ptr<const void>()),
      _staleAfter(staleAfter), _startedAt(Clock::now()), _keepFor(keepFor),
      _retry([this] { SendWaiting(); }), _countDue([this] { recount(); }) {
    _client.setWholeReplyListener([this] { SendWaiting(); });
    prune(_startedAt);
}

ReportSender::~ReportSender() {
    _client.setWholeReplyListener({});
    if (installedSender == this) {
        installedSender = nullptr;
    }
}

ReportSender* ReportSender::installed() {
    return installedSender;
}

void ReportSender::install(ReportSender* sender) {
    installedSender = sender;
}

AppSettings::Value ReportSender::staleLimitSetting() {
    const std::optional<AppSettings::Value> stored =
        AppSettings::fromFiles(QStringLiteral("reportStaleAfterHours"));
    bool number = false;
    const int hours = stored ? stored->value.toInt(&number) : 0;
    if (number && hours > 0) {
        return {hours, stored->source, stored->origin};
    }
    return {static_cast<int>(defaultStaleLimit.count()), AppSettings::Source::Default, {}};
}

std::chrono::seconds ReportSender::configuredStaleLimit() {
    return std::chrono::hours(staleLimitSetting().value.toInt());
}

AppSettings::Value ReportSender::keepLimitSetting() {
    const std::optional<AppSettings::Value> stored =
        AppSettings::fromFiles(QStringLiteral("reportKeepDays"));
    bool number = false;
    const int days = stored ? stored->value.toInt(&number) : 0;
    if (number && days > 0) {
        return {days, stored->source, stored->origin};
    }
    return {static_cast<int>(
                std::chrono::duration_cast<std::chrono::hours>(defaultKeepLimit).count() / 24),
            AppSettings::Source::Default,
            {}};
}

std::chrono::seconds ReportSender::configuredKeepLimit() {
    return std::chrono::hours(24 * keepLimitSetting().value.toInt());
}

std::chrono::seconds ReportSender::retryDelay(int failures) {
    using namespace std::chrono_literals;
    static constexpr std::array<std::chrono::seconds, 5> steps{30s, 1min, 2min, 5min, 10min};
    const auto step = static_cast<std::size_t>(std::max(failures, 1) - 1);
    return steps[std::min(step, steps.size() - 1)];
}

std::optional<QDateTime> ReportSender::nextAttempt() const {
    return _retry.isArmed() ? std::optional<QDateTime>(_retry.due()) : std::nullopt;
}

void ReportSender::Submit(const QString& body, const QString& employeeID, QObject* context,
                          Submitted submitted) {
    OutboxReport report;
    report.body = body;
    report.employeeID = employeeID;
    report.created = Clock::now();
    report.key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    _writer.write<Written>(
        [report](SQLDataController& store) {
            ReportOutbox& outbox = store.outbox();
            Written written;
            written.id = outbox.Add(report.body, report.employeeID, report.created, report.key);
            // Read where the write was made, while its pages are at hand.
            written.waiting = written.id ? outbox.Count() : 0;
            return written;
        },
        this,
        [this, report, context = QPointer<QObject>(context),
         submitted = std::move(submitted)](const Written& written) mutable {
            handedOver(std::move(report), written);
            if (context) {
                submitted(written.id);
            }
            // Qt starts the request from the event loop, and reads its body from there: the
            // count waits behind it.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    recount();
                    SendWaiting();
                },
                Qt::QueuedConnection);
        });
}

void ReportSender::handedOver(OutboxReport report, const Written& written) {
    if (!written.id) {
        qWarning().noquote() << QStringLiteral("report of %1 could not be written to the outbox")
                                    .arg(report.employeeID);
        return;
    }
    const std::int64_t id = *written.id;
    qInfo().noquote()
        << QStringLiteral("report %1 of %2 waits in the outbox").arg(id).arg(report.employeeID);
    _announceFailureOf = id;
    if (_sessionEmployee == report.employeeID) {
        _sessionReports.push_back(id);
    }
    if (!_underWay && written.waiting == 1 + static_cast<int>(_unrecorded.size())) {
        // The only report in the outbox when it was written, and just made: none is older or
        // stale, so it goes at once, without reading back what was just written.
        report.id = id;
        send(report);
    }
}

void ReportSender::SendWaiting() {
    if (_underWay) {
        return;
    }
    const bool allRecorded = recordSettled();
    dropStale();
    const std::optional<OutboxReport> oldest = nextToSend();
    if (!oldest) {
        _failuresInRow = 0;
        if (allRecorded) {
            _retry.cancel();
        }
        return;
    }
    send(*oldest);
}

void ReportSender::SendNow() {
    if (!_sessionEmployee) {
        return;
    }
    std::optional<std::int64_t> oldestOfSession;
    for (const OutboxReport& report : _outbox.Waiting()) {
        if (report.employeeID != *_sessionEmployee || isSettled(report.id)) {
            continue;
        }
        if (!inSession(report.id)) {
            _sessionReports.push_back(report.id);
        }
        if (!oldestOfSession) {
            oldestOfSession = report.id;
        }
    }
    if (!oldestOfSession) {
        return;
    }
    qInfo().noquote()
        << QStringLiteral("%1 asks for the waiting reports to be sent now").arg(*_sessionEmployee);
    _announceFailureOf = oldestOfSession;
    _retry.cancel();
    SendWaiting();
}

std::vector<OutboxReport> ReportSender::sessionReportsSince(const QDateTime& since) {
    return _sessionEmployee ? _outbox.MadeBy(*_sessionEmployee, since)
                            : std::vector<OutboxReport>();
}

std::optional<OutboxReport> ReportSender::nextToSend() {
    if (_unrecorded.empty()) {
        return _outbox.Oldest();
    }
    for (OutboxReport& report : _outbox.Waiting()) {
        if (!isSettled(report.id)) {
            return std::move(report);
        }
    }
    return std::nullopt;
}

bool ReportSender::isSettled(std::int64_t id) const {
    return std::any_of(_unrecorded.begin(), _unrecorded.end(),
                       [id](const Settlement& settlement) { return settlement.id == id; });
}

bool ReportSender::recordSettled() {
    if (_unrecorded.empty()) {
        return true;
    }
    std::erase_if(_unrecorded, [this](const Settlement& settlement) {
        return _outbox.Settle(settlement.id, settlement.status, settlement.at, settlement.noticed);
    });
    if (_unrecorded.empty()) {
        _recordFailuresInRow = 0;
        return true;
    }
    ++_recordFailuresInRow;
    const std::chrono::seconds delay = retryDelay(_recordFailuresInRow);
    qWarning().noquote() << QStringLiteral("%1 report(s) ended but the outbox could not record "
                                           "it; recorded again in %2 s")
                                .arg(_unrecorded.size())
                                .arg(delay.count());
    if (!_retry.isArmed() || _retry.due() > Clock::now().addSecs(delay.count())) {
        _retry.setDue(Clock::now().addSecs(delay.count()));
    }
    return false;
}

void ReportSender::settle(std::int64_t id, ReportStatus status, bool noticed) {
    const QDateTime now = Clock::now();
    std::erase(_sessionReports, id);
    if (!_outbox.Settle(id, status, now, noticed)) {
        _unrecorded.push_back({id, status, now, noticed});
        return;
    }
    // The pruning reads every report kept, days of them: once in a while is enough, and a
    // report that ended stays at most that much longer.
    if (_prunedAt.secsTo(now) >= pruneEvery.count()) {
        prune(now);
    }
}

void ReportSender::prune(const QDateTime& now) {
    _outbox.Prune(now.addSecs(-_keepFor.count()));
    _prunedAt = now;
}

bool ReportSender::inSession(std::int64_t id) const {
    return std::find(_sessionReports.begin(), _sessionReports.end(), id) != _sessionReports.end();
}

bool ReportSender::verdictShown() const {
    return _underWay && inSession(*_underWay);
}

void ReportSender::beginSession(const QString& employeeID) {
    _sessionEmployee = employeeID;
    _sessionReports.clear();
    _announceFailureOf.reset();
    recount();
    tellWhatEndedSince();
}

void ReportSender::endSession() {
    _sessionEmployee.reset();
    _sessionReports.clear();
    _announceFailureOf.reset();
    recount();
}

void ReportSender::tellWhatEndedSince() {
    int received = 0;
    int refused = 0;
    int givenUp = 0;
    const std::vector<OutboxReport> ended = _outbox.Unnoticed(*_sessionEmployee);
    for (const OutboxReport& report : ended) {
        if (isSettled(report.id)) {
            continue;
        }
        received += report.status == ReportStatus::Received ? 1 : 0;
        refused += report.status == ReportStatus::Refused ? 1 : 0;
        givenUp += report.status == ReportStatus::GivenUp ? 1 : 0;
    }
    const QString message = whatEndedText(received, refused, givenUp, _staleAfter);
    if (message.isEmpty()) {
        return;
    }
    for (const OutboxReport& report : ended) {
        _outbox.MarkNoticed(report.id);
    }
    showAlert(QStringLiteral("Indberetninger"), message);
}

void ReportSender::send(const OutboxReport& report) {
    if (report.attempts > 0) {
        qInfo().noquote() << QStringLiteral("report %1 is sent again after %2 failed attempt(s); "
                                            "last: %3")
                                 .arg(report.id)
                                 .arg(report.attempts)
                                 .arg(report.lastFailure);
    }
    if (!_sentThisRun && report.created < _startedAt) {
        // Reports go one at a time, oldest first, so only this one can have been under way when
        // the app stopped. If the service stored it then, only its key tells the service that
        // this is a copy.
        qInfo().noquote() << QStringLiteral("report %1 is left from an earlier run; if it was "
                                            "being sent when the app stopped, the service may "
                                            "receive it twice")
                                 .arg(report.id);
    }
    _sentThisRun = true;
    // Nothing is written before the request starts: the report's own write was the one commit
    // the press waits for.
    _underWay = report.id;
    _job = _client.XmitPrices(report.body, report.key);
    connect(_job.get(), &ServiceJob::finished, this, &ReportSender::reportJobFinished);
}

void ReportSender::reportJobFinished() {
    // Let go once its signal is over; the next report may have its own job by then.
    PriceReportJob* const job = _job.release();
    job->deleteLater();
    if (job->status() == ServiceJob::Status::Failed) {
        ReportNotDelivered(job->failure());
        return;
    }
    const bool received = job->status() == ServiceJob::Status::Done;
    if (verdictShown()) {
        const QString verdict = received ? QStringLiteral("Indberetningen blev modtaget\n")
                                         : QStringLiteral("Indberetningen blev afvist\n");
        showAlert(
            QStringLiteral("Indberetning"),
            QStringLiteral("%1 %2").arg(verdict, Clock::now().toString(QStringLiteral("HH:mm:ss"))),
            true);
    }
    ReportDelivered(received);
}

void ReportSender::ReportDelivered(bool received) {
    if (!_underWay) {
        return;
    }
    const std::int64_t id = *_underWay;
    _underWay.reset();
    if (_announceFailureOf == id) {
        _announceFailureOf.reset();
    }
    _failuresInRow = 0;
    qInfo().noquote() << QStringLiteral("report %1 delivered: %2")
                             .arg(id)
                             .arg(received ? QStringLiteral("received")
                                           : QStringLiteral("refused"));
    // Shown only to the employee who just handed it over.
    settle(id, received ? ReportStatus::Received : ReportStatus::Refused, inSession(id));
    recount();
    emit reportAnswered(id, received);
    SendWaiting();
}

void ReportSender::ReportNotDelivered(const QString& failure) {
    if (!_underWay) {
        return;
    }
    const std::int64_t id = *_underWay;
    _underWay.reset();
    _outbox.RecordFailure(id, failure);
    recount();
    ++_failuresInRow;
    const std::chrono::seconds delay = retryDelay(_failuresInRow);
    qWarning().noquote() << QStringLiteral("report %1 not delivered (%2); it waits in the outbox, "
                                           "next attempt in %3 s")
                                .arg(id)
                                .arg(failure)
                                .arg(delay.count());
    _retry.setDue(Clock::now().addSecs(delay.count()));
    if (_announceFailureOf) {
        _announceFailureOf.reset();
        showAlert(QStringLiteral("Forbindelse"),
                  QStringLiteral("Kunne ikke forbinde til serveren\nIndberetningen er gemt og "
                                 "sendes af sig selv, så snart der er forbindelse"));
    }
    for (const OutboxReport& report : _outbox.Waiting()) {
        emit reportWaiting(report.id);
    }
}

void ReportSender::dropStale() {
    const QDateTime now = Clock::now();
    int droppedOfSession = 0;
    bool dropped = false;
    for (const OutboxReport& report : _outbox.Waiting()) {
        // A time that cannot be read never makes a report stale: it is sent, not lost.
        if (!report.created.isValid() || report.created.secsTo(now) < _staleAfter.count() ||
            isSettled(report.id)) {
            continue;
        }
        // The employee on screen is told now; anyone else at their next sign-in.
        const bool ofSession = _sessionEmployee == report.employeeID;
        settle(report.id, ReportStatus::GivenUp, ofSession);
        dropped = true;
        droppedOfSession += ofSession ? 1 : 0;
        qWarning().noquote() << QStringLiteral(
                                    "report %1 of %2 dropped: not delivered within %3 hours of %4 "
                                    "after %5 attempt(s)")
                                    .arg(report.id)
                                    .arg(report.employeeID)
                                    .arg(_staleAfter.count() / 3600)
                                    .arg(report.created.toString(Qt::ISODate))
                                    .arg(report.attempts);
    }
    if (!dropped) {
        return;
    }
    recount();
    if (droppedOfSession > 0) {
        showAlert(QStringLiteral("Indberetning"), droppedText(droppedOfSession, _staleAfter));
    }
}

void ReportSender::recount() {
    int count = 0;
    if (_sessionEmployee) {
        const QDateTime now = Clock::now();
        std::optional<QDateTime> nextDue;
        for (const OutboxReport& report : _outbox.Waiting()) {
            if (report.employeeID != *_sessionEmployee || isSettled(report.id)) {
                continue;
            }
            const QDateTime due = report.created.addMSecs(countedAfter.count());
            if (report.attempts > 0 || !report.created.isValid() || due <= now) {
                ++count;
            } else if (!nextDue || due < *nextDue) {
                nextDue = due;
            }
        }
        if (nextDue) {
            _countDue.setDue(*nextDue);
        } else {
            _countDue.cancel();
        }
    } else {
        _countDue.cancel();
    }
    if (count != _waiting) {
        _waiting = count;
        emit waitingCountChanged(count);
    }
}

void ReportSender::showAlert(const QString& title, const QString& message, bool oneLineInLog) {
    if (_presenter && !_presenterAlive.expired()) {
        _presenter->showAlert(title, message);
        return;
    }
    qInfo().noquote() << QStringLiteral("alert %1: %2")
                             .arg(title, oneLineInLog ? QString(message).replace(QLatin1Char('\n'),
                                                                                 QLatin1Char(' '))
                                                      : message);
}
