#include "ReportSender.h"

#include <Clock.h>
#include <RESTDataController.h>
#include <ReportOutbox.h>

#include <QtDebug>

#include <array>

namespace {

ReportSender* installedSender = nullptr;

constexpr std::chrono::hours defaultStaleLimit{12};

} // namespace

ReportSender::ReportSender(ReportOutbox& outbox, RESTDataController& client,
                           AlertPresenter* presenter, std::chrono::seconds staleAfter)
    : _outbox(outbox), _client(client), _presenter(presenter),
      _presenterAlive(presenter ? presenter->lifetimeToken() : std::weak_ptr<const void>()),
      _staleAfter(staleAfter), _startedAt(Clock::now()), _retry([this] { SendWaiting(); }) {
    _client.setWholeReplyListener([this] { SendWaiting(); });
    _waiting = _outbox.Count();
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

std::chrono::seconds ReportSender::retryDelay(int failures) {
    using namespace std::chrono_literals;
    static constexpr std::array<std::chrono::seconds, 5> steps{30s, 1min, 2min, 5min, 10min};
    const auto step = static_cast<std::size_t>(std::max(failures, 1) - 1);
    return steps[std::min(step, steps.size() - 1)];
}

std::optional<QDateTime> ReportSender::nextAttempt() const {
    return _retry.isArmed() ? std::optional<QDateTime>(_retry.due()) : std::nullopt;
}

std::optional<std::int64_t> ReportSender::Submit(const QString& body, const QString& employeeID) {
    const QDateTime created = Clock::now();
    const std::optional<std::int64_t> id = _outbox.Add(body, employeeID, created);
    if (!id) {
        qWarning().noquote()
            << QStringLiteral("report of %1 could not be written to the outbox").arg(employeeID);
        return std::nullopt;
    }
    qInfo().noquote()
        << QStringLiteral("report %1 of %2 waits in the outbox").arg(*id).arg(employeeID);
    _announceFailureOf = id;
    if (!_underWay && _waiting == 0) {
        // The only report in the outbox, and just made: none is older or stale, so it goes at
        // once, without reading back what was just written.
        send(OutboxReport{*id, body, employeeID, created, 0, {}});
    }
    recount();
    SendWaiting();
    return id;
}

void ReportSender::SendWaiting() {
    if (_underWay) {
        return;
    }
    dropStale();
    const std::optional<OutboxReport> oldest = _outbox.Oldest();
    if (!oldest) {
        _retry.cancel();
        _failuresInRow = 0;
        return;
    }
    send(*oldest);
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
        // the app stopped. If the service stored it then, it keeps it twice now: the wire format
        // has no report id to tell.
        qInfo().noquote() << QStringLiteral("report %1 is left from an earlier run; if it was "
                                            "being sent when the app stopped, the service may "
                                            "receive it twice")
                                 .arg(report.id);
    }
    _sentThisRun = true;
    // Nothing is written before the request starts: the report's own write was the one commit
    // the press waits for.
    _underWay = report.id;
    _client.XmitPrices(this, report.body);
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
    const bool removed = _outbox.Remove(id);
    recount();
    emit reportAnswered(id, received);
    if (removed) {
        SendWaiting();
    } else {
        // Sending now would only send the same report again; the timer tries later.
        _retry.setDue(Clock::now().addSecs(retryDelay(1).count()));
    }
}

void ReportSender::ReportNotDelivered(const QString& failure) {
    if (!_underWay) {
        return;
    }
    const std::int64_t id = *_underWay;
    _underWay.reset();
    _outbox.RecordFailure(id, failure);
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
                  QStringLiteral("Kunne ikke forbinde til serveren"));
    }
    for (const OutboxReport& report : _outbox.Waiting()) {
        emit reportWaiting(report.id);
    }
}

void ReportSender::dropStale() {
    const QDateTime now = Clock::now();
    int dropped = 0;
    for (const OutboxReport& report : _outbox.Waiting()) {
        // A time that cannot be read never makes a report stale: it is sent, not lost.
        if (!report.created.isValid() || report.created.secsTo(now) < _staleAfter.count()) {
            continue;
        }
        if (_outbox.Remove(report.id)) {
            ++dropped;
            qWarning().noquote()
                << QStringLiteral("report %1 of %2 dropped: not delivered within %3 hours of %4 "
                                  "after %5 attempt(s)")
                       .arg(report.id)
                       .arg(report.employeeID)
                       .arg(_staleAfter.count() / 3600)
                       .arg(report.created.toString(Qt::ISODate))
                       .arg(report.attempts);
        }
    }
    if (dropped == 0) {
        return;
    }
    recount();
    const QString hours = QString::number(_staleAfter.count() / 3600);
    showAlert(QStringLiteral("Indberetning"),
              dropped == 1
                  ? QStringLiteral("1 indberetning kunne ikke sendes inden for %1 timer og er "
                                   "slettet")
                        .arg(hours)
                  : QStringLiteral("%1 indberetninger kunne ikke sendes inden for %2 timer og er "
                                   "slettet")
                        .arg(dropped)
                        .arg(hours));
}

void ReportSender::recount() {
    const int count = _outbox.Count();
    if (count != _waiting) {
        _waiting = count;
        emit waitingCountChanged(count);
    }
}

void ReportSender::showAlert(const QString& title, const QString& message) {
    if (_presenter && !_presenterAlive.expired()) {
        _presenter->showAlert(title, message);
        return;
    }
    qInfo().noquote() << QStringLiteral("alert %1: %2").arg(title, message);
}
