#include "DevServiceProcess.h"
#include "ServiceClient.h"

#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

namespace {

class DevServiceStationRequests : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(service.isRunning()); }

    DevServiceProcess service;
    ServiceClient client{service};
};

TEST_F(DevServiceStationRequests, StationListHasEveryStationWithNumberStreetCityAndSegment) {
    const httplib::Result result = client.get("ssChunk");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
    const QJsonArray stations = jsonOf(result).array();
    EXPECT_GE(stations.size(), 60);

    QSet<QString> cities;
    QSet<QString> segments;
    for (const QJsonValue& element : stations) {
        const QJsonObject info = element.toObject().value(QStringLiteral("ssinfo")).toObject();
        ASSERT_TRUE(info.value(QStringLiteral("kortnr")).isDouble());
        ASSERT_TRUE(info.value(QStringLiteral("vejnavn")).isString());
        ASSERT_TRUE(info.value(QStringLiteral("bynavn")).isString());
        ASSERT_TRUE(info.value(QStringLiteral("segment")).isString());
        cities.insert(info.value(QStringLiteral("bynavn")).toString());
        segments.insert(info.value(QStringLiteral("segment")).toString());
    }
    const QJsonObject first =
        stations.first().toObject().value(QStringLiteral("ssinfo")).toObject();
    EXPECT_EQ(first.value(QStringLiteral("kortnr")), QJsonValue(1234));
    EXPECT_EQ(first.value(QStringLiteral("vejnavn")), QJsonValue(QStringLiteral("Havnevej 3")));
    EXPECT_EQ(first.value(QStringLiteral("bynavn")), QJsonValue(QStringLiteral("Nordby")));
    // Danish letters arrive as UTF-8 and survive the round trip.
    for (const QString& city :
         {QStringLiteral("Ærholm"), QStringLiteral("Ørsted Mark"), QStringLiteral("Åbyhavn"),
          QStringLiteral("Westerhavn"), QStringLiteral("ved Søen"), QString()}) {
        EXPECT_TRUE(cities.contains(city)) << city.toStdString();
    }
    EXPECT_TRUE(segments.contains(QStringLiteral("Tolva")));
    EXPECT_GT(segments.size(), 1);
}

TEST_F(DevServiceStationRequests, StationDataGivesTheStationAndItsCompetitors) {
    const QJsonArray reply = jsonOf(client.get("ssData/1234")).array();
    ASSERT_EQ(reply.size(), 1);
    const QJsonArray stations = reply[0].toObject().value(QStringLiteral("stationer")).toArray();
    ASSERT_EQ(stations.size(), 4);

    const QJsonObject own = stations[0].toObject();
    const QJsonObject expectedOwn{{"id", 1234},
                                  {"bkonto", "98765"},
                                  {"firma", "Tolva"},
                                  {"adresse", "Havnevej 3"},
                                  {"postnr", "6000"},
                                  {"by", "Nordby"},
                                  {"afstand", "0"},
                                  {"l_pris_92", "11,39"},
                                  {"l_pris_diesel", "10,19"},
                                  {"p_pris_bf92", "11,09"},
                                  {"p_prisdiesel", "9,89"},
                                  {"ind_pris_bf92", ""},
                                  {"ind_pris_diesel", ""}};
    EXPECT_EQ(own, expectedOwn);

    const QJsonObject competitor = stations[1].toObject();
    const QJsonObject expectedCompetitor{{"id", "2301"},
                                         {"bkonto", "55501"},
                                         {"firma", "Halvik"},
                                         {"adresse", "Skolevej 20"},
                                         {"postnr", "6000"},
                                         {"by", "Nordby"},
                                         {"afstand", 850},
                                         {"ind_pris_bf92", "11,05"},
                                         {"ind_pris_diesel", "9,85"}};
    EXPECT_EQ(competitor, expectedCompetitor);
}

TEST_F(DevServiceStationRequests, EveryListedStationHasThreeToSixCompetitors) {
    const QJsonArray list = jsonOf(client.get("ssChunk")).array();
    bool numberAndTextDistances[2] = {false, false};
    for (const QJsonValue& element : list) {
        const qint64 number = element.toObject()[QStringLiteral("ssinfo")]
                                  .toObject()[QStringLiteral("kortnr")]
                                  .toInteger();
        const QJsonArray reply = jsonOf(client.get("ssData/" + std::to_string(number))).array();
        ASSERT_EQ(reply.size(), 1) << number;
        const QJsonArray stations = reply[0].toObject()[QStringLiteral("stationer")].toArray();
        EXPECT_GE(stations.size(), 4) << number;
        EXPECT_LE(stations.size(), 7) << number;
        EXPECT_EQ(QJsonValue(stations[0].toObject()[QStringLiteral("id")]).toVariant().toString(),
                  QString::number(number));
        for (qsizetype i = 1; i < stations.size(); ++i) {
            const QJsonObject competitor = stations[i].toObject();
            EXPECT_FALSE(competitor.contains(QStringLiteral("l_pris_92"))) << number;
            EXPECT_FALSE(competitor.contains(QStringLiteral("p_prisdiesel"))) << number;
            EXPECT_TRUE(competitor[QStringLiteral("ind_pris_bf92")].isString()) << number;
            numberAndTextDistances[competitor[QStringLiteral("afstand")].isString() ? 1 : 0] = true;
        }
    }
    EXPECT_TRUE(numberAndTextDistances[0] && numberAndTextDistances[1]);
}

TEST_F(DevServiceStationRequests, UnknownOrMalformedStationGivesAnEmptyList) {
    for (const char* station : {"9999", "2301", "abc", "12%2034", "-1", "99999999999999999999"}) {
        const httplib::Result result = client.get(std::string("ssData/") + station);
        ASSERT_TRUE(result) << station;
        EXPECT_EQ(result->status, 200) << station;
        EXPECT_EQ(result->body, "[]") << station;
    }
}

TEST_F(DevServiceStationRequests, StationDataWithoutNumberOrWithExtraSegmentsIsNotFound) {
    for (const char* endpoint : {"ssData", "ssData/", "ssData/1234/extra", "ssdata/1234"}) {
        const httplib::Result result = client.get(endpoint);
        ASSERT_TRUE(result) << endpoint;
        EXPECT_EQ(result->status, 404) << endpoint;
        EXPECT_TRUE(jsonOf(result).isObject()) << endpoint;
    }
}

} // namespace
