#include "DevServiceProcess.h"
#include "Wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The service as the app's own HTTP client sees it.
class DevServiceQtClient : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(service.isRunning()); }

    struct Outcome {
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        int status = 0;
        QByteArray body;
    };

    Outcome post(const QString& endpoint, const QByteArray& body) {
        QNetworkRequest request(QUrl(service.serviceURL().toString() + u'/' + endpoint));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QStringLiteral("application/x-www-form-urlencoded"));
        request.setTransferTimeout(10000);
        std::unique_ptr<QNetworkReply> reply(network.post(request, body));
        EXPECT_TRUE(waitUntil([&reply] { return reply->isFinished(); }));
        return {reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                reply->readAll()};
    }

    DevServiceProcess service;
    QNetworkAccessManager network;
};

TEST_F(DevServiceQtClient, PasswordEscapedByTheFormRulesSignsIn) {
    const QByteArray password =
        QUrl::toPercentEncoding(QStringLiteral("pa ss&w=rd+%41"), "*").replace("%20", "+");
    const Outcome outcome = post(QStringLiteral("login"), "loennr=4714&password=" + password);
    EXPECT_EQ(outcome.error, QNetworkReply::NoError);
    EXPECT_EQ(outcome.status, 200);
    const QJsonArray reply = QJsonDocument::fromJson(outcome.body).array();
    ASSERT_EQ(reply.size(), 1);
    EXPECT_EQ(reply[0].toObject()[QStringLiteral("resultat")], QJsonValue(QStringLiteral("HK")));
}

TEST_F(DevServiceQtClient, TruncatedReplyIsAnErrorAfterStatus200) {
    ASSERT_TRUE(service.setFault(QStringLiteral("login"), QStringLiteral("truncate")));
    const Outcome outcome = post(QStringLiteral("login"), "loennr=4711&password=demo4711");
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(outcome.error, QNetworkReply::RemoteHostClosedError);
}

TEST_F(DevServiceQtClient, DroppedReportIsRecordedEachTimeItArrives) {
    ASSERT_TRUE(service.setFault(QStringLiteral("indberetning"), QStringLiteral("drop")));
    const QByteArray body = "ss_kortnr=1234&k1_BKonto=55501&k1_pris_bf92=11.00&k1_pris_diesel=&"
                            "oprettet_af=4711";
    const Outcome outcome = post(QStringLiteral("indberetning"), body);
    EXPECT_EQ(outcome.error, QNetworkReply::RemoteHostClosedError);
    EXPECT_EQ(outcome.status, 0);
    // Qt sends a POST again when its connection closes unanswered, so the service may see two.
    const QList<QJsonObject> reports = service.reports();
    ASSERT_GE(reports.size(), 1);
    ASSERT_LE(reports.size(), 2);
    for (const QJsonObject& report : reports) {
        EXPECT_EQ(report[QStringLiteral("body")].toString().toUtf8(), body);
    }
}

} // namespace
