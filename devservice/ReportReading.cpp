#include "ReportReading.h"

#include <QRegularExpression>
#include <QSet>

#include <map>

std::optional<std::optional<QString>> reportedPrice(const QString& value) {
    if (value.isEmpty()) {
        return std::optional<QString>();
    }
    static const QRegularExpression price(QStringLiteral("^[0-9]{1,4}(\\.[0-9]{1,2})?$"));
    if (!price.match(value).hasMatch()) {
        return std::nullopt;
    }
    return std::optional<QString>(QString(value).replace(u'.', u','));
}

std::optional<PriceReport> readPriceReport(const FormFields& fields) {
    static const QRegularExpression stationNumber(QStringLiteral("^[0-9]{1,12}$"));
    static const QRegularExpression piece(
        QStringLiteral("^k([1-9][0-9]{0,5})_(BKonto|pris_bf92|pris_diesel)$"));

    // A name given twice could mean either value: such a report is refused, not guessed at.
    QSet<QString> names;
    for (const auto& field : fields) {
        if (names.contains(field.first)) {
            return std::nullopt;
        }
        names.insert(field.first);
    }

    PriceReport report;
    const std::optional<QString> station = formValue(fields, u"ss_kortnr");
    const std::optional<QString> employee = formValue(fields, u"oprettet_af");
    if (!station || !stationNumber.match(*station).hasMatch() || !employee || employee->isEmpty()) {
        return std::nullopt;
    }
    report.station = station->toLongLong();
    report.employee = *employee;

    struct Piece {
        std::optional<QString> bkonto;
        std::optional<QString> bf92;
        std::optional<QString> diesel;
    };
    std::map<int, Piece> pieces;
    for (const auto& [name, value] : fields) {
        const QRegularExpressionMatch match = piece.match(name);
        if (!match.hasMatch()) {
            continue;
        }
        Piece& entry = pieces[match.captured(1).toInt()];
        const QString member = match.captured(2);
        std::optional<QString>& slot = member == u"BKonto"      ? entry.bkonto
                                       : member == u"pris_bf92" ? entry.bf92
                                                                : entry.diesel;
        if (!slot) {
            slot = value;
        }
    }
    for (const auto& [number, entry] : pieces) {
        if (!entry.bkonto || entry.bkonto->isEmpty()) {
            return std::nullopt;
        }
        const auto bf92 = reportedPrice(entry.bf92.value_or(QString()));
        const auto diesel = reportedPrice(entry.diesel.value_or(QString()));
        if (!bf92 || !diesel) {
            return std::nullopt;
        }
        report.competitors.append({*entry.bkonto, *bf92, *diesel});
    }
    return report;
}
