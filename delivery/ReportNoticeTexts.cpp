#include "ReportNoticeTexts.h"

#include <QStringList>

namespace {

QString reports(int count) {
    return count == 1 ? QStringLiteral("1 indberetning")
                      : QStringLiteral("%1 indberetninger").arg(count);
}

QString hours(std::chrono::seconds staleAfter) {
    return QString::number(std::chrono::duration_cast<std::chrono::hours>(staleAfter).count());
}

} // namespace

QString droppedText(int dropped, std::chrono::seconds staleAfter) {
    return QStringLiteral("%1 kunne ikke sendes inden for %2 timer og er slettet")
        .arg(reports(dropped), hours(staleAfter));
}

QString whatEndedText(int received, int refused, int givenUp, std::chrono::seconds staleAfter) {
    QStringList lines;
    if (received > 0) {
        lines.append(QStringLiteral("%1 blev modtaget").arg(reports(received)));
    }
    if (refused > 0) {
        lines.append(QStringLiteral("%1 blev afvist").arg(reports(refused)));
    }
    if (givenUp > 0) {
        lines.append(QStringLiteral("%1 kunne ikke sendes inden for %2 timer")
                         .arg(reports(givenUp), hours(staleAfter)));
    }
    if (lines.isEmpty()) {
        return QString();
    }
    return QStringLiteral("Siden sidst:\n") + lines.join(QLatin1Char('\n'));
}
