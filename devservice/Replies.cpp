#include "Replies.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

QByteArray compact(const QJsonArray& array) {
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

void insertPrice(QJsonObject& object, const QString& name, const std::optional<QString>& price) {
    if (price) {
        object.insert(name, *price);
    }
}

QJsonArray stationArray(const StationData& stations) {
    QJsonArray array{stationObject(stations.station)};
    for (const WireStation& competitor : stations.competitors) {
        array.append(stationObject(competitor));
    }
    return array;
}

} // namespace

QJsonObject stationObject(const WireStation& station) {
    QJsonObject object{{QStringLiteral("id"), station.id},
                       {QStringLiteral("bkonto"), station.bkonto},
                       {QStringLiteral("firma"), station.firma},
                       {QStringLiteral("adresse"), station.adresse},
                       {QStringLiteral("postnr"), station.postnr},
                       {QStringLiteral("by"), station.by},
                       {QStringLiteral("afstand"), station.afstand},
                       {QStringLiteral("ind_pris_bf92"), station.reportedPriceBF92},
                       {QStringLiteral("ind_pris_diesel"), station.reportedPriceDiesel}};
    insertPrice(object, QStringLiteral("l_pris_92"), station.listPriceBF92);
    insertPrice(object, QStringLiteral("l_pris_diesel"), station.listPriceDiesel);
    insertPrice(object, QStringLiteral("p_pris_bf92"), station.pumpPriceBF92);
    insertPrice(object, QStringLiteral("p_prisdiesel"), station.pumpPriceDiesel);
    return object;
}

QByteArray acceptedLoginReply(const EmployeeAccount& employee,
                              const std::optional<StationData>& stations,
                              const QList<Validation>& validations) {
    QJsonObject element{{QStringLiteral("resultat"), employee.resultat},
                        {QStringLiteral("loennr"), employee.loennr}};
    if (employee.resultat == u"SS") {
        QJsonArray related;
        for (const QJsonValue& station : employee.relatedStations) {
            related.append(station);
        }
        element.insert(QStringLiteral("tilhoersStationer"), related);
    }
    if (stations) {
        element.insert(QStringLiteral("stationer"), stationArray(*stations));
    }
    if (employee.withValidations) {
        QJsonArray limits;
        for (const Validation& validation : validations) {
            limits.append(QJsonObject{{QStringLiteral("navn"), validation.navn},
                                      {QStringLiteral("beloeb"), validation.beloeb}});
        }
        element.insert(QStringLiteral("valideringer"), limits);
    }
    return compact(QJsonArray{element});
}

QByteArray stationDataReply(const std::optional<StationData>& stations) {
    if (!stations) {
        return compact(QJsonArray());
    }
    return compact(QJsonArray{QJsonObject{{QStringLiteral("stationer"), stationArray(*stations)}}});
}

QByteArray resultReply(const QString& resultat) {
    return compact(QJsonArray{QJsonObject{{QStringLiteral("resultat"), resultat}}});
}

QByteArray errorReply(const QString& message) {
    return QJsonDocument(QJsonObject{{QStringLiteral("error"), message}})
        .toJson(QJsonDocument::Compact);
}

QByteArray notJsonReply() {
    return QByteArrayLiteral("<html>Service temporarily unavailable");
}
