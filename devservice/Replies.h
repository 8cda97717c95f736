#pragma once

#include "PriceStore.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The JSON bodies of the price service's answers, in UTF-8 (the station list's is in
// StationListReply.h).

QJsonObject stationObject(const WireStation& station);
QByteArray acceptedLoginReply(const EmployeeAccount& employee,
                              const std::optional<StationData>& stations,
                              const QList<Validation>& validations);
QByteArray stationDataReply(const std::optional<StationData>& stations);
QByteArray resultReply(const QString& resultat); // [{"resultat": ...}]: "AFVIST", "OK"
QByteArray errorReply(const QString& message);   // the small body of a refused request
QByteArray notJsonReply();
