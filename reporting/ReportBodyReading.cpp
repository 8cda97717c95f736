#include "ReportBodyReading.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace {

constexpr int mostCompetitors = 9;

QString decoded(const QString& value) {
    return QUrl::fromPercentEncoding(
        QString(value).replace(QLatin1Char('+'), QLatin1Char(' ')).toLatin1());
}

// The competitor number of a field "k<n>_<name>", 0 when it is none; `name` gets what follows.
int competitorField(const QString& field, QString& name) {
    if (field.size() < 4 || field.at(0) != QLatin1Char('k')) {
        return 0;
    }
    const qsizetype underscore = field.indexOf(QLatin1Char('_'));
    bool number = false;
    const int n = field.mid(1, underscore - 1).toInt(&number);
    if (underscore < 2 || !number || n < 1 || n > mostCompetitors) {
        return 0;
    }
    name = field.mid(underscore + 1);
    return n;
}

} // namespace

SentReport readReportBody(const QString& body) {
    SentReport report;
    std::vector<std::pair<int, SentCompetitor>> found;
    for (const QString& pair : body.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        if (equals < 0) {
            continue;
        }
        const QString field = pair.left(equals);
        const QString value = decoded(pair.mid(equals + 1));
        if (field == QLatin1String("ss_kortnr")) {
            report.stationID = value;
            continue;
        }
        QString name;
        const int n = competitorField(field, name);
        if (n == 0) {
            continue;
        }
        auto at = std::find_if(found.begin(), found.end(),
                               [n](const auto& entry) { return entry.first == n; });
        if (at == found.end()) {
            found.push_back({n, {}});
            at = found.end() - 1;
        }
        if (name == QLatin1String("BKonto")) {
            at->second.account = value;
        } else if (name == QLatin1String("pris_bf92")) {
            at->second.bf92 = value;
        } else if (name == QLatin1String("pris_diesel")) {
            at->second.diesel = value;
        }
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& entry : found) {
        report.competitors.push_back(std::move(entry.second));
    }
    return report;
}
