/*
 * Turns one outbox report into the three Danish texts of a history row. The stored body is parsed
 * once for the station and the competitors' prices, while times and status come from the outbox
 * record. Nothing is kept between calls.
 */
#include "ReportHistoryTexts.h"

#include <ReportBodyReading.h>

#include <QStringList>

namespace {

QString clockTime(const QDateTime& at) {
    return at.toLocalTime().toString(QStringLiteral("HH:mm"));
}

// Prices are shown as the screens show them, with a decimal comma.
QString shownPrice(const QString& sent) {
    // A price left out shows as a dash, so the fuel's name never stands without a value.
    return sent.isEmpty() ? QStringLiteral("–")
                          : QString(sent).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString waitingText(const OutboxReport& report, const std::optional<QDateTime>& nextAttempt) {
    QString text = QStringLiteral("venter");
    // After two attempts with the next at 09:20 this gives "venter, 2 forsøg, næste forsøg kl.
    // 09:20"; before the first attempt and with no timer, just "venter".
    if (report.attempts > 0) {
        text += QStringLiteral(", %1 forsøg").arg(report.attempts);
    }
    if (nextAttempt && nextAttempt->isValid()) {
        text += QStringLiteral(", næste forsøg kl. %1").arg(clockTime(*nextAttempt));
    }
    return text;
}

} // namespace

ReportHistoryTexts reportHistoryTexts(const OutboxReport& report,
                                      const std::optional<QDateTime>& nextAttempt) {
    const SentReport sent = readReportBody(report.body);
    ReportHistoryTexts texts;
    // The outbox record's station wins; the one in the body fills in only when that is empty.
    const QString station = report.stationID.isEmpty() ? sent.stationID : report.stationID;
    texts.made = report.created.isValid()
                     ? report.created.toLocalTime().toString(QStringLiteral("dd.MM. 'kl.' HH:mm"))
                     : QStringLiteral("ukendt tid");
    texts.made += QStringLiteral(" · station %1").arg(station);
    QStringList lines;
    for (const SentCompetitor& competitor : sent.competitors) {
        // One arg() call with all three texts replaces the markers in a single pass, so a "%2"
        // inside an account is not taken for a marker.
        lines.append(QStringLiteral("%1: BF92 %2 · Diesel %3")
                         .arg(competitor.account, shownPrice(competitor.bf92),
                              shownPrice(competitor.diesel)));
    }
    texts.prices = lines.join(QLatin1Char('\n'));
    switch (report.status) {
    case ReportStatus::Waiting:
        texts.status = waitingText(report, nextAttempt);
        break;
    case ReportStatus::Received:
        texts.status = QStringLiteral("modtaget kl. %1").arg(clockTime(report.settled));
        break;
    case ReportStatus::Refused:
        texts.status = QStringLiteral("afvist kl. %1").arg(clockTime(report.settled));
        break;
    case ReportStatus::GivenUp:
        texts.status = QStringLiteral("opgivet");
        break;
    }
    return texts;
}
