#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// The demo data the service seeds its store from. Members that the wire format lets be a number
// or a text ("id", "afstand", "beloeb", the related station numbers) keep their JSON type, so the
// replies exercise both.

struct CompetitorLink {
    qint64 kortnr = 0;
    QJsonValue afstand;
};

struct OwnStation {
    qint64 kortnr = 0; // the number that "id" gives, as a number or a text
    QJsonValue id;
    QString bkonto;
    QString firma;
    QString segment;
    QString adresse;
    QString postnr;
    QString by;
    QJsonValue afstand;
    QString listPriceBF92;
    QString listPriceDiesel;
    QString pumpPriceBF92;
    QString pumpPriceDiesel;
    QList<CompetitorLink> competitors;
};

struct CompetitorStation {
    qint64 kortnr = 0;
    QJsonValue id;
    QString bkonto;
    QString firma;
    QString adresse;
    QString postnr;
    QString by;
    QString reportedPriceBF92;
    QString reportedPriceDiesel;
};

struct Validation {
    QString navn;
    QJsonValue beloeb;
};

struct DemoEmployee {
    QString loennr;
    QString password; // published demo password; only its hash reaches the store
    QString resultat; // "SS" or "HK"
    std::optional<qint64> station;
    QList<QJsonValue> relatedStations;
    bool withValidations = true;
};

struct DemoData {
    QList<Validation> validations;
    QList<OwnStation> stations;
    QList<CompetitorStation> competitors;
    QList<DemoEmployee> employees;
};

struct DemoDataResult {
    std::optional<DemoData> data;
    QString error; // what is wrong, when there is no data
};

// Reads and checks the demo data: every station has a number, every link and employee station
// names a known station, and each own station has 3 to 6 competitors.
DemoDataResult parseDemoData(const QByteArray& json);

// The demo data built into the program.
DemoDataResult builtInDemoData();
