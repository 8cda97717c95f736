#include "ServiceAnswers.h"

#include "FormDecoding.h"
#include "Replies.h"
#include "ReportReading.h"
#include "StationListReply.h"

#include <QRegularExpression>

namespace {

const QString rejected = QStringLiteral("AFVIST");

Answer notFormEncoded() {
    return {400, errorReply(QStringLiteral("the body is not application/x-www-form-urlencoded"))};
}

// The competitor prices an acceptable report updates; none when the report is refused.
std::optional<QList<CompetitorPriceUpdate>> acceptReport(PriceStore& store,
                                                         const std::optional<FormFields>& fields) {
    if (!fields) {
        return std::nullopt;
    }
    const std::optional<PriceReport> report = readPriceReport(*fields);
    if (!report || !store.hasStation(report->station) || !store.employee(report->employee)) {
        return std::nullopt;
    }
    const QSet<QString> accounts = store.competitorAccounts(report->station);
    QList<CompetitorPriceUpdate> updates;
    for (const ReportedCompetitor& competitor : report->competitors) {
        if (!accounts.contains(competitor.bkonto)) {
            return std::nullopt;
        }
        updates.append({competitor.bkonto, competitor.priceBF92, competitor.priceDiesel});
    }
    return updates;
}

} // namespace

Answer answerStationList(PriceStore& store, int size) {
    return {200, stationListReply(store.stationList(), size)};
}

Answer answerLogin(PriceStore& store, const QByteArray& body,
                   const PasswordHash& unknownEmployeeHash) {
    const std::optional<FormFields> fields = decodeForm(body);
    if (!fields) {
        return notFormEncoded();
    }
    const std::optional<QString> loennr = formValue(*fields, u"loennr");
    const QString password = formValue(*fields, u"password").value_or(QString());
    const std::optional<EmployeeAccount> employee = loennr ? store.employee(*loennr) : std::nullopt;
    if (!employee) {
        passwordMatches(password, unknownEmployeeHash);
        return {200, resultReply(rejected)};
    }
    if (!passwordMatches(password, employee->password)) {
        return {200, resultReply(rejected)};
    }
    const std::optional<StationData> stations =
        employee->station ? store.stationData(*employee->station) : std::nullopt;
    return {200, acceptedLoginReply(*employee, stations, store.validations())};
}

Answer answerStationData(PriceStore& store, const QString& stationNumber) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,12}$"));
    if (!digits.match(stationNumber).hasMatch()) {
        return {200, stationDataReply(std::nullopt)};
    }
    return {200, stationDataReply(store.stationData(stationNumber.toLongLong()))};
}

Answer answerReport(PriceStore& store, const QByteArray& body, const QString& receivedAt,
                    const std::optional<QString>& key) {
    const std::optional<FormFields> fields = decodeForm(body);
    const std::optional<QList<CompetitorPriceUpdate>> updates = acceptReport(store, fields);
    const QString resultat = updates ? QStringLiteral("OK") : rejected;
    const ReportRecord record{receivedAt,
                              fields ? formValue(*fields, u"oprettet_af") : std::nullopt, body,
                              resultat, key};
    const std::optional<ReportRecord> onFile =
        store.storeReport(record, updates.value_or(QList<CompetitorPriceUpdate>()));
    if (!onFile) {
        return {500, errorReply(QStringLiteral("the report could not be stored"))};
    }
    // A copy is answered as the report it copies was.
    if (!decodeForm(onFile->body)) {
        return notFormEncoded();
    }
    return {200, resultReply(onFile->resultat)};
}
