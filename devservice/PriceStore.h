#pragma once

#include "DemoData.h"
#include "PasswordHash.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

struct sqlite3;

// One entry of the full station list.
struct StationListEntry {
    qint64 kortnr = 0;
    QString vejnavn;
    QString bynavn;
    QString segment;
};

// A station object as the replies carry it. Competitors have no list or pump prices.
struct WireStation {
    QJsonValue id;
    QString bkonto;
    QString firma;
    QString adresse;
    QString postnr;
    QString by;
    QJsonValue afstand;
    std::optional<QString> listPriceBF92;
    std::optional<QString> listPriceDiesel;
    std::optional<QString> pumpPriceBF92;
    std::optional<QString> pumpPriceDiesel;
    QString reportedPriceBF92;
    QString reportedPriceDiesel;
};

// A station reported for, followed by its competitors in their order.
struct StationData {
    WireStation station;
    QList<WireStation> competitors;
};

struct EmployeeAccount {
    QString loennr;
    QString resultat;
    std::optional<qint64> station;
    QList<QJsonValue> relatedStations;
    bool withValidations = true;
    PasswordHash password;
};

// Reported prices of one competitor, with a decimal comma; none leaves a price as it is.
struct CompetitorPriceUpdate {
    QString bkonto;
    std::optional<QString> priceBF92;
    std::optional<QString> priceDiesel;
};

struct ReportRecord {
    QString receivedAt;
    std::optional<QString> employee; // the "oprettet_af" value, when the body had one
    QByteArray body;                 // exactly as received
    QString resultat;                // the answer given: "OK" or "AFVIST"
    std::optional<QString> key;      // the Idempotency-Key header, when the request had one
};

struct RequestRecord {
    QString receivedAt;
    QString method;
    QString path; // as received, still percent-encoded
    std::optional<QString> contentType;
    std::optional<QString> contentLength; // the header's text
    qint64 bodyLength = 0;
};

// The service's SQLite file. One connection, shared by the request threads under a lock.
class PriceStore {
public:
    // Opens the file, creating it and its tables when `create` is set. None, with `error` set,
    // when the file cannot be opened or is not the service's.
    static std::unique_ptr<PriceStore> open(const QString& path, bool create, QString* error);
    ~PriceStore();
    PriceStore(const PriceStore&) = delete;
    PriceStore& operator=(const PriceStore&) = delete;

    bool isSeeded();
    // Stores the demo data in one transaction; `hashes` holds each employee's password hash.
    bool seed(const DemoData& data, const QList<PasswordHash>& hashes, QString* error);

    QList<StationListEntry> stationList();
    std::optional<StationData> stationData(qint64 kortnr);
    std::optional<EmployeeAccount> employee(const QString& loennr);
    QList<Validation> validations();
    bool hasStation(qint64 kortnr);
    QSet<QString> competitorAccounts(qint64 kortnr);

    // Stores the report and, in the same transaction, the prices it updates; a report whose key
    // is on file already is not stored again. The report on file for it (the earlier one for a
    // copy), or none when it could not be stored.
    std::optional<ReportRecord> storeReport(const ReportRecord& report,
                                            const QList<CompetitorPriceUpdate>& updates);
    QList<ReportRecord> reports();

    bool recordRequest(const RequestRecord& request);
    QList<RequestRecord> requests();

private:
    explicit PriceStore(sqlite3* db);
    bool execute(const char* sql);
    WireStation readOwnStation(qint64 kortnr, bool* found);

    std::mutex _mutex;
    sqlite3* _db;
};
