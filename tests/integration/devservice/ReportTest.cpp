#include "DevServiceProcess.h"
#include "ServiceClient.h"

#include <QDateTime>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

const std::string workedExample =
    "ss_kortnr=1234&ss_postnr=6000&ss_l_pris_bf92=11.39&ss_l_pris_diesel=10.19&ss_p_pris_bf92=11."
    "09&ss_p_pris_diesel=9.89&k1_BKonto=55501&k1_pris_bf92=11.05&k1_pris_diesel=9.89&k2_BKonto="
    "55503&k2_pris_bf92=11.15&k2_pris_diesel=9.95&oprettet_af=4711";

const QJsonArray accepted{QJsonObject{{"resultat", "OK"}}};
const QJsonArray refused{QJsonObject{{"resultat", "AFVIST"}}};

class DevServiceReport : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(service.isRunning()); }

    QJsonObject competitor(const std::string& station, const QString& bkonto) {
        const QJsonArray reply = jsonOf(client.get("ssData/" + station)).array();
        for (const QJsonValue& value : reply[0].toObject()[QStringLiteral("stationer")].toArray()) {
            if (value.toObject()[QStringLiteral("bkonto")].toString() == bkonto) {
                return value.toObject();
            }
        }
        ADD_FAILURE() << "no competitor " << bkonto.toStdString() << " at " << station;
        return {};
    }

    DevServiceProcess service;
    ServiceClient client{service};
};

TEST_F(DevServiceReport, AcceptedReportIsStoredAsReceivedAndUpdatesTheReportedPrices) {
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    EXPECT_EQ(jsonOf(client.postForm("indberetning", workedExample)).array(), accepted);

    const QList<QJsonObject> reports = service.reports();
    ASSERT_EQ(reports.size(), 1);
    const QJsonObject& report = reports.first();
    EXPECT_EQ(report[QStringLiteral("body")].toString().toStdString(), workedExample);
    EXPECT_EQ(QByteArray::fromBase64(report[QStringLiteral("body_base64")].toString().toLatin1())
                  .toStdString(),
              workedExample);
    EXPECT_EQ(report[QStringLiteral("employee")], QJsonValue(QStringLiteral("4711")));
    EXPECT_EQ(report[QStringLiteral("resultat")], QJsonValue(QStringLiteral("OK")));
    const QDateTime received =
        QDateTime::fromString(report[QStringLiteral("received_at")].toString(), Qt::ISODateWithMs);
    EXPECT_TRUE(received.isValid());
    EXPECT_GE(received, before);
    const QJsonArray fields = report[QStringLiteral("fields")].toArray();
    ASSERT_EQ(fields.size(), 13);
    EXPECT_EQ(fields[0], QJsonValue(QJsonArray{"ss_kortnr", "1234"}));
    EXPECT_EQ(fields[6], QJsonValue(QJsonArray{"k1_BKonto", "55501"}));
    EXPECT_EQ(fields[12], QJsonValue(QJsonArray{"oprettet_af", "4711"}));

    const QJsonObject first = competitor("1234", QStringLiteral("55501"));
    EXPECT_EQ(first[QStringLiteral("ind_pris_bf92")], QJsonValue(QStringLiteral("11,05")));
    EXPECT_EQ(first[QStringLiteral("ind_pris_diesel")], QJsonValue(QStringLiteral("9,89")));
    const QJsonObject third = competitor("1234", QStringLiteral("55503"));
    EXPECT_EQ(third[QStringLiteral("ind_pris_bf92")], QJsonValue(QStringLiteral("11,15")));
    EXPECT_EQ(third[QStringLiteral("ind_pris_diesel")], QJsonValue(QStringLiteral("9,95")));
    // The next sign-in shows them too.
    const QJsonArray login =
        jsonOf(client.postForm("login", "loennr=4711&password=demo4711")).array();
    EXPECT_EQ(login[0].toObject()[QStringLiteral("stationer")].toArray()[3].toObject(), third);
}

TEST_F(DevServiceReport, EmptyPriceKeepsTheEarlierReport) {
    ASSERT_EQ(jsonOf(client.postForm("indberetning",
                                     "ss_kortnr=1234&k1_BKonto=55502&k1_pris_bf92=&k1_pris_diesel="
                                     "9.95&oprettet_af=4711"))
                  .array(),
              accepted);
    const QJsonObject updated = competitor("1234", QStringLiteral("55502"));
    EXPECT_EQ(updated[QStringLiteral("ind_pris_bf92")], QJsonValue(QStringLiteral("11,19")));
    EXPECT_EQ(updated[QStringLiteral("ind_pris_diesel")], QJsonValue(QStringLiteral("9,95")));
}

TEST_F(DevServiceReport, RefusedReportsAreStoredTooAndChangeNoPrice) {
    const QList<std::string> bodies{
        // unknown station
        "ss_kortnr=9999&k1_BKonto=55501&k1_pris_bf92=1.00&k1_pris_diesel=1.00&oprettet_af=4711",
        // unknown employee
        "ss_kortnr=1234&k1_BKonto=55501&k1_pris_bf92=1.00&k1_pris_diesel=1.00&oprettet_af=9999",
        // a competitor of another station
        "ss_kortnr=1250&k1_BKonto=55501&k1_pris_bf92=1.00&k1_pris_diesel=1.00&oprettet_af=4711",
        // one good and one unknown competitor: nothing of it is taken
        "ss_kortnr=1234&k1_BKonto=55501&k1_pris_bf92=1.00&k1_pris_diesel=1.00&k2_BKonto=1&"
        "oprettet_af=4711",
        // a price that is not a price
        "ss_kortnr=1234&k1_BKonto=55501&k1_pris_bf92=1,00&k1_pris_diesel=1.00&oprettet_af=4711",
        // fields missing
        "ss_kortnr=1234&k1_BKonto=55501",
        "",
        "ss_kortnr=1234&k1_BKonto=55501&oprettet_af=4711&ss_kortnr=",
    };
    for (const std::string& body : bodies) {
        const httplib::Result result = client.postForm("indberetning", body);
        ASSERT_TRUE(result) << body;
        EXPECT_EQ(result->status, 200) << body;
        EXPECT_EQ(jsonOf(result).array(), refused) << body;
    }
    const QList<QJsonObject> reports = service.reports();
    ASSERT_EQ(reports.size(), bodies.size());
    for (qsizetype i = 0; i < bodies.size(); ++i) {
        EXPECT_EQ(reports[i][QStringLiteral("body")].toString().toStdString(), bodies[i]);
        EXPECT_EQ(reports[i][QStringLiteral("resultat")], QJsonValue(QStringLiteral("AFVIST")));
    }
    EXPECT_EQ(reports[1][QStringLiteral("employee")], QJsonValue(QStringLiteral("9999")));
    EXPECT_TRUE(reports[5][QStringLiteral("employee")].isNull());
    EXPECT_EQ(competitor("1234", QStringLiteral("55501"))[QStringLiteral("ind_pris_bf92")],
              QJsonValue(QStringLiteral("11,05")));
}

TEST_F(DevServiceReport, BodyThatIsNotFormEncodedIsStoredByteForByteAndRefused) {
    const std::string body = std::string("ss_kortnr=1234&oprettet_af=4711&note=100%\xff\x01");
    const httplib::Result result = client.postForm("indberetning", body);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 400);
    const QList<QJsonObject> reports = service.reports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(
        QByteArray::fromBase64(reports[0][QStringLiteral("body_base64")].toString().toLatin1())
            .toStdString(),
        body);
    EXPECT_TRUE(reports[0][QStringLiteral("fields")].isNull());
    EXPECT_EQ(reports[0][QStringLiteral("resultat")], QJsonValue(QStringLiteral("AFVIST")));
}

// A report is stored once per Idempotency-Key: a copy is answered with the verdict the first got,
// even when the copy's body would be judged otherwise, and updates no price; without a key
// every report is stored.
TEST_F(DevServiceReport, AReportIsStoredOncePerKeyAndACopyGetsTheFirstVerdict) {
    const auto post = [&](const std::string& body, const char* key) {
        httplib::Headers headers;
        if (key) {
            headers.emplace("Idempotency-Key", key);
        }
        return jsonOf(client.raw().Post(servicePathOf("indberetning"), headers, body,
                                        "application/x-www-form-urlencoded"))
            .array();
    };
    const std::string refusedBody = "ss_kortnr=9999&k1_BKonto=55501&k1_pris_bf92=11.05&"
                                    "oprettet_af=4711";
    EXPECT_EQ(post(refusedBody, "key-1"), refused);
    EXPECT_EQ(post(workedExample, "key-1"), refused);
    EXPECT_EQ(post(workedExample, "key-2"), accepted);
    EXPECT_EQ(post(workedExample, "key-2"), accepted);
    EXPECT_EQ(post(workedExample, nullptr), accepted);
    EXPECT_EQ(post(workedExample, nullptr), accepted);

    const QList<QJsonObject> reports = service.reports();
    ASSERT_EQ(reports.size(), 4);
    EXPECT_EQ(reports[0][QStringLiteral("idempotency_key")], QJsonValue(QStringLiteral("key-1")));
    EXPECT_EQ(reports[0][QStringLiteral("body")].toString().toStdString(), refusedBody);
    EXPECT_EQ(reports[1][QStringLiteral("idempotency_key")], QJsonValue(QStringLiteral("key-2")));
    EXPECT_EQ(reports[2][QStringLiteral("idempotency_key")], QJsonValue(QJsonValue::Null));
    EXPECT_EQ(reports[3][QStringLiteral("idempotency_key")], QJsonValue(QJsonValue::Null));
}

} // namespace
