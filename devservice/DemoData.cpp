/*
 * Turns JSON text into DemoData in two passes: the arrays are read element by element, then
 * numbers and links are checked across them. One Reader goes through both passes and keeps the
 * first error. Reading carries on with placeholder values after a failure, so the data is handed
 * out only when that error is still empty. The built-in data takes the same path as any other
 * text.
 */
#include "DemoData.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

// Both bounds are inclusive. The message in checkReferences spells them out as "3 to 6", so change
// it along with them.
constexpr int minCompetitors = 3;
constexpr int maxCompetitors = 6;

// A station number from a JSON number or a text of digits.
std::optional<qint64> stationNumber(const QJsonValue& value) {
    if (value.isDouble()) {
        const double number = value.toDouble();
        // The range test has to come first, because casting a double too large for qint64 is
        // undefined. The cast and back then refuses fractions: 12.5 becomes 12, which differs.
        if (number >= 1 && number <= 1e12 &&
            number == static_cast<double>(static_cast<qint64>(number))) {
            return static_cast<qint64>(number);
        }
        return std::nullopt;
    }
    if (value.isString()) {
        bool ok = false;
        const qint64 number = value.toString().toLongLong(&ok);
        // Printing the number again refuses other spellings of it: "007" parses as 7 but prints as
        // "7".
        if (ok && number >= 1 && QString::number(number) == value.toString()) {
            return number;
        }
    }
    return std::nullopt;
}

bool isNumberOrText(const QJsonValue& value) {
    return value.isDouble() || value.isString();
}

// Reads members of JSON objects and records a missing or mistyped one instead of stopping, so the
// read functions need no check after each call. A missing member comes back as an undefined value
// and fails the same type test as a wrong one. What a method returns after a failure is only a
// filler.
class Reader {
public:
    QString error;

    QString text(const QJsonObject& object, const QString& name, const QString& where) {
        const QJsonValue value = object.value(name);
        if (!value.isString()) {
            fail(where + QStringLiteral(": \"") + name + QStringLiteral("\" is not a text"));
            return {};
        }
        return value.toString();
    }

    // Hands the value back with its JSON type, even when it is the wrong one; parseDemoData
    // discards the data in that case.
    QJsonValue numberOrText(const QJsonObject& object, const QString& name, const QString& where) {
        const QJsonValue value = object.value(name);
        if (!isNumberOrText(value)) {
            fail(where + QStringLiteral(": \"") + name +
                 QStringLiteral("\" is neither a number nor a text"));
        }
        return value;
    }

    qint64 number(const QJsonObject& object, const QString& name, const QString& where) {
        const std::optional<qint64> value = stationNumber(object.value(name));
        if (!value) {
            fail(where + QStringLiteral(": \"") + name +
                 QStringLiteral("\" is not a station number"));
            return 0;
        }
        return *value;
    }

    // The first message wins, since later ones may only follow from it: two stations with
    // unreadable ids both get number 0 and would then be reported as appearing twice.
    void fail(const QString& message) {
        if (error.isEmpty()) {
            error = message;
        }
    }
};

// The index serves only the messages: a fault in the third element is reported under
// "stations[2]".
OwnStation readOwnStation(Reader& reader, const QJsonObject& object, qsizetype index) {
    const QString where = QStringLiteral("stations[%1]").arg(index);
    OwnStation station;
    // "id" is read twice, once with its JSON type and once as the number used for comparing. The
    // text "412" gives the text "412" and the number 412.
    station.id = reader.numberOrText(object, QStringLiteral("id"), where);
    station.kortnr = reader.number(object, QStringLiteral("id"), where);
    station.bkonto = reader.text(object, QStringLiteral("bkonto"), where);
    station.firma = reader.text(object, QStringLiteral("firma"), where);
    station.segment = reader.text(object, QStringLiteral("segment"), where);
    station.adresse = reader.text(object, QStringLiteral("adresse"), where);
    station.postnr = reader.text(object, QStringLiteral("postnr"), where);
    station.by = reader.text(object, QStringLiteral("by"), where);
    station.afstand = reader.numberOrText(object, QStringLiteral("afstand"), where);
    station.listPriceBF92 = reader.text(object, QStringLiteral("l_pris_92"), where);
    station.listPriceDiesel = reader.text(object, QStringLiteral("l_pris_diesel"), where);
    station.pumpPriceBF92 = reader.text(object, QStringLiteral("p_pris_bf92"), where);
    station.pumpPriceDiesel = reader.text(object, QStringLiteral("p_prisdiesel"), where);
    // A missing or mistyped list reads as an empty one without an error here; checkReferences then
    // refuses the station, because 0 is below the minimum.
    const QJsonArray links = object.value(QStringLiteral("konkurrenter")).toArray();
    for (const QJsonValue& link : links) {
        // An element that is not an object turns into an empty object, so its missing "kortnr"
        // gets reported.
        const QJsonObject linkObject = link.toObject();
        const QString linkWhere = where + QStringLiteral(".konkurrenter");
        station.competitors.append(
            {reader.number(linkObject, QStringLiteral("kortnr"), linkWhere),
             reader.numberOrText(linkObject, QStringLiteral("afstand"), linkWhere)});
    }
    return station;
}

// Works as readOwnStation does, but a competitor has no distance of its own: that belongs to the
// link from an own station.
CompetitorStation readCompetitor(Reader& reader, const QJsonObject& object, qsizetype index) {
    const QString where = QStringLiteral("competitors[%1]").arg(index);
    CompetitorStation station;
    station.id = reader.numberOrText(object, QStringLiteral("id"), where);
    station.kortnr = reader.number(object, QStringLiteral("id"), where);
    station.bkonto = reader.text(object, QStringLiteral("bkonto"), where);
    station.firma = reader.text(object, QStringLiteral("firma"), where);
    station.adresse = reader.text(object, QStringLiteral("adresse"), where);
    station.postnr = reader.text(object, QStringLiteral("postnr"), where);
    station.by = reader.text(object, QStringLiteral("by"), where);
    station.reportedPriceBF92 = reader.text(object, QStringLiteral("ind_pris_bf92"), where);
    station.reportedPriceDiesel = reader.text(object, QStringLiteral("ind_pris_diesel"), where);
    return station;
}

DemoEmployee readEmployee(Reader& reader, const QJsonObject& object, qsizetype index) {
    const QString where = QStringLiteral("employees[%1]").arg(index);
    DemoEmployee employee;
    employee.loennr = reader.text(object, QStringLiteral("loennr"), where);
    employee.password = reader.text(object, QStringLiteral("password"), where);
    employee.resultat = reader.text(object, QStringLiteral("resultat"), where);
    // When the member is missing, text() has already recorded that, and this second message is
    // ignored.
    if (employee.resultat != u"SS" && employee.resultat != u"HK") {
        reader.fail(where + QStringLiteral(": \"resultat\" is neither SS nor HK"));
    }
    // Leaving the member out means no station. Once present it must hold a station number, so a
    // JSON null is an error.
    if (object.contains(QStringLiteral("station"))) {
        employee.station = reader.number(object, QStringLiteral("station"), where);
    }
    // These values are checked for their type only; they are not looked up among the known
    // stations.
    for (const QJsonValue& related : object.value(QStringLiteral("tilhoersStationer")).toArray()) {
        if (!isNumberOrText(related)) {
            reader.fail(where +
                        QStringLiteral(": a related station is neither a number nor a text"));
        }
        employee.relatedStations.append(related);
    }
    // A missing or non-boolean member counts as true; only an explicit false switches it off.
    employee.withValidations = object.value(QStringLiteral("valideringer")).toBool(true);
    return employee;
}

// Checks what a single element can't show. The sets of own and competitor numbers must be complete
// before the links and employees are looked up in them, which fixes the order of the loops. It
// also runs on data that has already failed, and its messages are then dropped by the Reader.
void checkReferences(Reader& reader, const DemoData& data) {
    QSet<qint64> own;
    QSet<qint64> competitors;
    QSet<QString> accounts;
    for (const OwnStation& station : data.stations) {
        if (own.contains(station.kortnr)) {
            reader.fail(QStringLiteral("station %1 appears twice").arg(station.kortnr));
        }
        own.insert(station.kortnr);
    }
    for (const CompetitorStation& station : data.competitors) {
        // Own stations and competitors share one range of numbers, so a competitor may not reuse
        // an own station's number either.
        if (competitors.contains(station.kortnr) || own.contains(station.kortnr)) {
            reader.fail(QStringLiteral("competitor %1 appears twice").arg(station.kortnr));
        }
        // Accounts are compared among competitors only, not with those of the own stations.
        if (accounts.contains(station.bkonto)) {
            reader.fail(QStringLiteral("competitor account %1 appears twice").arg(station.bkonto));
        }
        competitors.insert(station.kortnr);
        accounts.insert(station.bkonto);
    }
    for (const OwnStation& station : data.stations) {
        const qsizetype count = station.competitors.size();
        // Counts links, not distinct competitors. The two are equal in accepted data, because the
        // loop below refuses a repeated link.
        if (count < minCompetitors || count > maxCompetitors) {
            reader.fail(QStringLiteral("station %1 has %2 competitors, not 3 to 6")
                            .arg(station.kortnr)
                            .arg(count));
        }
        // Made anew for each station, so two own stations may link the same competitor.
        QSet<qint64> linked;
        for (const CompetitorLink& link : station.competitors) {
            if (!competitors.contains(link.kortnr) || linked.contains(link.kortnr)) {
                reader.fail(QStringLiteral("station %1 links competitor %2, which is unknown or "
                                           "linked twice")
                                .arg(station.kortnr)
                                .arg(link.kortnr));
            }
            linked.insert(link.kortnr);
        }
    }
    for (const DemoEmployee& employee : data.employees) {
        // An employee without a station passes. A competitor's number is refused, as only own
        // stations are in this set.
        if (employee.station && !own.contains(*employee.station)) {
            reader.fail(QStringLiteral("employee %1 reports for unknown station %2")
                            .arg(employee.loennr)
                            .arg(*employee.station));
        }
    }
}

} // namespace

DemoDataResult parseDemoData(const QByteArray& json) {
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // This one test covers both a syntax error, which leaves the document null, and valid JSON
    // whose top level is an array.
    if (!document.isObject()) {
        return {std::nullopt,
                QStringLiteral("demo data is not a JSON object: ") + parseError.errorString()};
    }
    const QJsonObject root = document.object();
    Reader reader;
    DemoData data;
    const QJsonArray validations = root.value(QStringLiteral("valideringer")).toArray();
    for (qsizetype i = 0; i < validations.size(); ++i) {
        const QJsonObject object = validations[i].toObject();
        const QString where = QStringLiteral("valideringer[%1]").arg(i);
        data.validations.append({reader.text(object, QStringLiteral("navn"), where),
                                 reader.numberOrText(object, QStringLiteral("beloeb"), where)});
    }
    const QJsonArray stations = root.value(QStringLiteral("stations")).toArray();
    for (qsizetype i = 0; i < stations.size(); ++i) {
        data.stations.append(readOwnStation(reader, stations[i].toObject(), i));
    }
    const QJsonArray competitors = root.value(QStringLiteral("competitors")).toArray();
    for (qsizetype i = 0; i < competitors.size(); ++i) {
        data.competitors.append(readCompetitor(reader, competitors[i].toObject(), i));
    }
    const QJsonArray employees = root.value(QStringLiteral("employees")).toArray();
    for (qsizetype i = 0; i < employees.size(); ++i) {
        data.employees.append(readEmployee(reader, employees[i].toObject(), i));
    }
    // A missing or misspelt array reads as empty and its loop reports nothing, so these two are
    // checked here.
    if (data.stations.isEmpty() || data.employees.isEmpty()) {
        reader.fail(QStringLiteral("demo data has no stations or no employees"));
    }
    // Comes after all four lists are filled, since the references run between them.
    checkReferences(reader, data);
    if (!reader.error.isEmpty()) {
        return {std::nullopt, reader.error};
    }
    return {std::move(data), {}};
}

DemoDataResult builtInDemoData() {
    // The ":/" prefix names a Qt resource, which is compiled into the program and needs no file on
    // disk.
    QFile file(QStringLiteral(":/devservice/demo-data.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {std::nullopt,
                QStringLiteral("built-in demo data is missing: ") + file.errorString()};
    }
    return parseDemoData(file.readAll());
}
