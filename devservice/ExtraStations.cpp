#include "ExtraStations.h"

#include <array>

QList<StationListEntry> extraStations(int count) {
    static const std::array<const char*, 8> towns{"Aabenraa", "Ærøskøbing", "Ølstykke",  "Åbybro",
                                                  "Nordby",   "Vejle",      "Haderslev", "Skive"};
    static const std::array<const char*, 3> segments{"Tolva", "Merro", "Halvik"};
    QList<StationListEntry> stations;
    stations.reserve(count);
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<size_t>(i);
        stations.append({900000 + i, QStringLiteral("Testvej %1").arg(i + 1),
                         QString::fromUtf8(towns[index % towns.size()]),
                         QString::fromUtf8(segments[index % segments.size()])});
    }
    return stations;
}

QList<StationListEntry> stationListOfSize(QList<StationListEntry> stations, int size) {
    if (stations.size() < size) {
        stations.append(extraStations(size - static_cast<int>(stations.size())));
    }
    return stations;
}
