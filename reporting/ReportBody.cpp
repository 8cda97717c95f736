#include "ReportBody.h"

#include "FormEncoding.h"
#include "OwnStation.h"
#include "PriceValidation.h"

namespace {

QString value(const QString& text) {
    return QString::fromLatin1(formEncode(toLossyAscii(text)));
}

QString price(const QString& text) {
    return value(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
}

QString ownStationPiece(const ServiceStationStructure& own) {
    return QStringLiteral("ss_kortnr=") + value(own.shortID()) + QStringLiteral("&ss_postnr=") +
           value(own.postalcode()) + QStringLiteral("&ss_l_pris_bf92=") +
           price(own.listPrice_BF92()) + QStringLiteral("&ss_l_pris_diesel=") +
           price(own.listPrice_Diesel()) + QStringLiteral("&ss_p_pris_bf92=") +
           price(own.pumpPrice_BF92()) + QStringLiteral("&ss_p_pris_diesel=") +
           price(own.pumpPrice_Diesel());
}

QString competitorPiece(int n, const ServiceStationStructure& competitor,
                        const ServiceStationStructure& own) {
    const QString k = QStringLiteral("&k%1_").arg(n);
    const QString& bf92 =
        competitor.bf92ToBeReported() ? competitor.pumpPrice_BF92() : own.pumpPrice_BF92();
    const QString& diesel =
        competitor.dieselToBeReported() ? competitor.pumpPrice_Diesel() : own.pumpPrice_Diesel();
    return k + QStringLiteral("BKonto=") + value(competitor.bAccount()) + k +
           QStringLiteral("pris_bf92=") + price(bf92) + k + QStringLiteral("pris_diesel=") +
           price(diesel);
}

} // namespace

PriceReport buildPriceReport(const ServiceStationStructure& own,
                             const ServiceStationList& competitors, const QString& employeeID) {
    PriceReport report;
    if (!isStationAttached(own)) {
        return report;
    }
    int n = 0;
    for (const auto& competitor : competitors) {
        if (!competitor->bf92ToBeReported() && !competitor->dieselToBeReported()) {
            continue;
        }
        if (n == mostCompetitorsWaiting) {
            // The service takes three competitors a report; the others keep waiting.
            break;
        }
        if (n == 0) {
            report.body = ownStationPiece(own);
        }
        report.body += competitorPiece(++n, *competitor, own);
        report.entries.push_back(
            {competitor, competitor->bf92ToBeReported(), competitor->dieselToBeReported()});
    }
    if (n > 0) {
        report.body += QStringLiteral("&oprettet_af=") + value(employeeID);
    }
    return report;
}

void clearReportedMarks(const PriceReport& report) {
    for (const ReportedEntries& entries : report.entries) {
        if (const auto competitor = entries.competitor.lock()) {
            competitor->setBf92ToBeReported(false);
            competitor->setDieselToBeReported(false);
        }
    }
}
