#include "DevServiceProcess.h"
#include "ServiceClient.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

class DevServiceLogin : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(service.isRunning()); }

    QJsonObject signIn(const QString& loennr, const QString& password) {
        const QJsonArray reply =
            jsonOf(client.postForm("login", loginBody(loennr, password))).array();
        EXPECT_EQ(reply.size(), 1);
        return reply.isEmpty() ? QJsonObject() : reply[0].toObject();
    }

    DevServiceProcess service;
    ServiceClient client{service};
};

const QJsonObject rejected{{"resultat", "AFVIST"}};

TEST_F(DevServiceLogin, StationEmployeeGetsRelatedStationsStationsAndLimits) {
    const QJsonObject reply = signIn(QStringLiteral("4711"), QStringLiteral("demo4711"));
    EXPECT_EQ(reply[QStringLiteral("resultat")], QJsonValue(QStringLiteral("SS")));
    EXPECT_EQ(reply[QStringLiteral("loennr")], QJsonValue(QStringLiteral("4711")));
    EXPECT_EQ(reply[QStringLiteral("tilhoersStationer")], QJsonValue(QJsonArray{1234, 1250}));
    const QJsonArray stations = reply[QStringLiteral("stationer")].toArray();
    ASSERT_EQ(stations.size(), 4);
    EXPECT_EQ(stations[0].toObject()[QStringLiteral("id")], QJsonValue(1234));
    EXPECT_EQ(stations[0].toObject()[QStringLiteral("l_pris_92")],
              QJsonValue(QStringLiteral("11,39")));
    EXPECT_EQ(stations[1].toObject()[QStringLiteral("id")], QJsonValue(QStringLiteral("2301")));
    EXPECT_EQ(stations[1].toObject()[QStringLiteral("afstand")], QJsonValue(850));
    const QJsonArray expectedLimits{QJsonObject{{"navn", "AdvarselVedPrisind"}, {"beloeb", 50}},
                                    QJsonObject{{"navn", "FejlVedPrisind"}, {"beloeb", "300"}}};
    EXPECT_EQ(reply[QStringLiteral("valideringer")], QJsonValue(expectedLimits));

    // The stations of a sign-in are the station-data reply of the station reported for.
    const QJsonArray stationData = jsonOf(client.get("ssData/1234")).array();
    EXPECT_EQ(stationData[0].toObject()[QStringLiteral("stationer")], QJsonValue(stations));
}

TEST_F(DevServiceLogin, OfficeEmployeesHaveNoRelatedStations) {
    const QJsonObject office = signIn(QStringLiteral("4712"), QStringLiteral("demo4712"));
    EXPECT_EQ(office[QStringLiteral("resultat")], QJsonValue(QStringLiteral("HK")));
    EXPECT_FALSE(office.contains(QStringLiteral("tilhoersStationer")));
    EXPECT_GE(office[QStringLiteral("stationer")].toArray().size(), 4);
    EXPECT_TRUE(office.contains(QStringLiteral("valideringer")));

    const QJsonObject withoutLimits = signIn(QStringLiteral("4713"), QStringLiteral("demo4713"));
    EXPECT_EQ(withoutLimits[QStringLiteral("resultat")], QJsonValue(QStringLiteral("HK")));
    EXPECT_FALSE(withoutLimits.contains(QStringLiteral("valideringer")));
    EXPECT_GE(withoutLimits[QStringLiteral("stationer")].toArray().size(), 4);

    const QJsonObject withoutStation = signIn(QStringLiteral("4715"), QStringLiteral("demo4715"));
    EXPECT_EQ(withoutStation[QStringLiteral("resultat")], QJsonValue(QStringLiteral("HK")));
    EXPECT_FALSE(withoutStation.contains(QStringLiteral("stationer")));
    EXPECT_TRUE(withoutStation.contains(QStringLiteral("valideringer")));
}

TEST_F(DevServiceLogin, PasswordWithFormCharactersArrivesUnchanged) {
    const QString password = QStringLiteral("pa ss&w=rd+%41");
    EXPECT_EQ(loginBody(QStringLiteral("4714"), password),
              "loennr=4714&password=pa+ss%26w%3Drd%2B%2541");
    EXPECT_EQ(signIn(QStringLiteral("4714"), password)[QStringLiteral("resultat")],
              QJsonValue(QStringLiteral("HK")));
    // What a client gets when it escapes nothing, or "%" twice, or leaves "+" as it is.
    for (const std::string body :
         {"loennr=4714&password=pa ss&w=rd+%41", "loennr=4714&password=pa+ss%26w%3Drd%2B%252541",
          "loennr=4714&password=pa+ss%26w%3Drd+%2541"}) {
        EXPECT_EQ(jsonOf(client.postForm("login", body)).array(), QJsonArray{rejected}) << body;
    }
}

TEST_F(DevServiceLogin, WrongOrMissingCredentialsAreRefused) {
    const QList<std::string> bodies{
        loginBody(QStringLiteral("4711"), QStringLiteral("demo4712")),
        loginBody(QStringLiteral("4711"), QStringLiteral("DEMO4711")),
        loginBody(QStringLiteral("4711"), QString()),
        loginBody(QStringLiteral("9999"), QStringLiteral("demo4711")),
        loginBody(QString(), QString()),
        "loennr=4711",
        "password=demo4711",
        "",
        "{\"loennr\": \"4711\", \"password\": \"demo4711\"}",
    };
    for (const std::string& body : bodies) {
        const httplib::Result result = client.postForm("login", body);
        ASSERT_TRUE(result) << body;
        EXPECT_EQ(result->status, 200) << body;
        EXPECT_EQ(jsonOf(result).array(), QJsonArray{rejected}) << body;
    }
}

TEST_F(DevServiceLogin, BodyThatIsNotFormEncodedIsABadRequest) {
    const httplib::Result result = client.postForm("login", "loennr=4711&password=100%");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 400);
    EXPECT_TRUE(jsonOf(result).isObject());
}

} // namespace
