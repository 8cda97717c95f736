/*
 * Computes each station from its position alone, with no random numbers and no stored list, and
 * passes it to the callback. The callback must copy whatever it wants to keep, because the next
 * station overwrites the entry. A count of zero or less visits nothing.
 */
#include "ExtraStations.h"

#include <QString>

#include <array>
#include <charconv>

void forEachExtraStation(int count, const std::function<void(const StationListEntry&)>& visit) {
    static const std::array<QString, 8> towns{
        QStringLiteral("Aabenraa"),  QStringLiteral("Ærøskøbing"), QStringLiteral("Ølstykke"),
        QStringLiteral("Åbybro"),    QStringLiteral("Nordby"),     QStringLiteral("Vejle"),
        QStringLiteral("Haderslev"), QStringLiteral("Skive")};
    static const std::array<QString, 3> segments{QStringLiteral("Tolva"), QStringLiteral("Merro"),
                                                 QStringLiteral("Halvik")};
    StationListEntry entry;
    entry.vejnavn = QStringLiteral("Testvej ");
    const qsizetype streetLength = entry.vejnavn.size();
    // An int has at most ten digits, so appending the number never outgrows this buffer.
    entry.vejnavn.reserve(streetLength + 12);
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<size_t>(i);
        char digits[12];
        const auto written = std::to_chars(digits, digits + sizeof digits, i + 1);
        entry.kortnr = 900000 + i;
        // Refilled in place: the street's text keeps its buffer, the town and segment are shared.
        entry.vejnavn.truncate(streetLength);
        // to_chars writes no terminating zero, so the length comes from the end pointer.
        entry.vejnavn.append(QLatin1String(digits, written.ptr - digits));
        // 8 and 3 have no common factor, so a pair of town and segment returns only after 24
        // stations: index 8 is Aabenraa again, but with Halvik instead of Tolva.
        entry.bynavn = towns[index % towns.size()];
        entry.segment = segments[index % segments.size()];
        visit(entry);
    }
}
