/*
 * Builds a made-up station list for the benchmarks. Each field is worked out from the station's
 * index alone, so two calls with the same count give equal lists, and a longer list begins with
 * the stations of a shorter one. The two name tables are built on the first call and kept for
 * later ones, while the station records are made anew each time.
 */
#include "DemoStationList.h"

#include <QStringList>

StationList demoStationList(int count) {
    // There are 48 names, a number that shares no factor with the stride of 7 below, so each town
    // is reached before one comes again. With 49 names the stride would visit just 7 of them.
    static const QStringList cities = {
        QStringLiteral("København"),      QStringLiteral("Aarhus"),
        QStringLiteral("Odense"),         QStringLiteral("Aalborg"),
        QStringLiteral("Esbjerg"),        QStringLiteral("Hillerød"),
        QStringLiteral("Køge"),           QStringLiteral("Næstved"),
        QStringLiteral("Ølstykke"),       QStringLiteral("Vejle"),
        QStringLiteral("Roskilde"),       QStringLiteral("Ærøskøbing"),
        QStringLiteral("Åbyhøj"),         QStringLiteral("Svendborg"),
        QStringLiteral("Sæby"),           QStringLiteral("Thisted"),
        QStringLiteral("Brønderslev"),    QStringLiteral("Frederikshavn"),
        QStringLiteral("Grenaa"),         QStringLiteral("Holstebro"),
        QStringLiteral("Ikast"),          QStringLiteral("Jelling"),
        QStringLiteral("Lemvig"),         QStringLiteral("Middelfart"),
        QStringLiteral("Nyborg"),         QStringLiteral("Præstø"),
        QStringLiteral("Ringkøbing"),     QStringLiteral("Skive"),
        QStringLiteral("Tønder"),         QStringLiteral("Viborg"),
        QStringLiteral("Westerby"),       QStringLiteral("Ydby"),
        QStringLiteral("Zealandia"),      QStringLiteral("Ebeltoft"),
        QStringLiteral("Christiansfeld"), QStringLiteral("Dragør"),
        QStringLiteral("Gilleleje"),      QStringLiteral("Kalundborg"),
        QStringLiteral("Lyngby"),         QStringLiteral("Maribo"),
        QStringLiteral("Nakskov"),        QStringLiteral("Randers"),
        QStringLiteral("Silkeborg"),      QStringLiteral("Struer"),
        QStringLiteral("Vordingborg"),    QStringLiteral("Øster Ulslev"),
        QStringLiteral("ribe"),           QStringLiteral("2800 Lyngby"),
    };
    // Each name holds an "e": the station list screen's benchmark relies on that for its search
    // that finds every station.
    static const QStringList streets = {
        QStringLiteral("Vestergade"),  QStringLiteral("Østergade"),    QStringLiteral("Nørregade"),
        QStringLiteral("Søndergade"),  QStringLiteral("Algade"),       QStringLiteral("Hovedgaden"),
        QStringLiteral("Stationsvej"), QStringLiteral("Åboulevarden"),
    };
    StationList stations;
    // The count must not be negative, as the cast would turn it into a huge size.
    stations.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        // Station 7, for example, gets the number 10007, the street "Åboulevarden 8", the town at
        // 49 % 48 = 1, Aarhus, and the segment "Merro", since 7 % 3 is 1.
        auto station = std::make_shared<StationListStructure>();
        station->setShortID(QString::number(10000 + index));
        station->setStreetName(
            QStringLiteral("%1 %2").arg(streets.at(index % streets.size())).arg(index % 97 + 1));
        // A stride through the towns, so that neighbours in the list are in different towns.
        station->setCityName(cities.at((index * 7) % cities.size()));
        station->setSegment(index % 3 == 0 ? QStringLiteral("Tolva") : QStringLiteral("Merro"));
        stations.push_back(std::move(station));
    }
    return stations;
}
