#include "ReportingTexts.h"

QString stationAddressLine(const QString& address, const QString& postalcode, const QString& city) {
    return QStringLiteral("%1, %2 %3").arg(address.trimmed(), postalcode, city.trimmed());
}

QString headingBarText(const QString& caption, int gap) {
    // A "%Ns" of the empty text: N blanks between the columns.
    return caption + QString(gap, u' ') + QStringLiteral("BF92") + QString(7, u' ') +
           QStringLiteral("Diesel");
}

QString competitorTitle(const QString& company, const QString& city) {
    return QStringLiteral("%1 - %2").arg(company, city);
}

QString competitorDetail(const QString& address, const QString& distance) {
    return QStringLiteral("%1 (%2m)").arg(address, distance);
}

QString waitingReportsText(int count) {
    if (count <= 0) {
        return {};
    }
    return count == 1 ? QStringLiteral("1 indberetning venter")
                      : QStringLiteral("%1 indberetninger venter").arg(count);
}
