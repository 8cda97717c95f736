#pragma once

#include <optional>

#include "PasswordHash.h"
#include "PriceStore.h"

#include <QByteArray>
#include <QString>

// What each of the four requests answers when nothing misbehaves.
struct Answer {
    int status = 200;
    QByteArray body; // JSON
};

// The stored stations, grown with made-up ones to `size` entries when it is larger.
Answer answerStationList(PriceStore& store, int size = 0);

// `unknownEmployeeHash` is hashed against for a number the store lacks, so a wrong number takes
// as long as a wrong password.
Answer answerLogin(PriceStore& store, const QByteArray& body,
                   const PasswordHash& unknownEmployeeHash);

Answer answerStationData(PriceStore& store, const QString& stationNumber);

// Stores the report as received, whatever it holds; an accepted one updates the competitors'
// reported prices. A report with a key already on file is a copy: it is not stored again, and
// its answer is the one the report it copies got.
Answer answerReport(PriceStore& store, const QByteArray& body, const QString& receivedAt,
                    const std::optional<QString>& key);
