#include "DevServiceProcess.h"
#include "ServiceClient.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class DevServiceMalformedRequests : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(service.isRunning()); }

    // The service still answers normally after whatever came before.
    void expectStillServing() {
        const httplib::Result result = client.get("ssData/1234");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
    }

    DevServiceProcess service;
    ServiceClient client{service};
};

TEST_F(DevServiceMalformedRequests, UnknownPathsAndWrongMethodsGetA4xxJsonReply) {
    struct Case {
        const char* method;
        std::string path;
        int status;
    };
    const Case cases[] = {
        {"GET", "/", 404},
        {"GET", servicePathOf("nothing"), 404},
        {"GET", "/tolvavaldor/restful/service", 404},
        {"GET", servicePathOf("login"), 405},
        {"GET", servicePathOf("indberetning"), 405},
        {"POST", servicePathOf("ssChunk"), 405},
        {"POST", servicePathOf("ssData/1234"), 405},
        {"PUT", servicePathOf("login"), 405},
        {"DELETE", servicePathOf("ssChunk"), 405},
        {"POST", "/../../etc/passwd", 404},
    };
    for (const Case& c : cases) {
        httplib::Request request;
        request.method = c.method;
        request.path = c.path;
        const httplib::Result result = client.raw().send(request);
        ASSERT_TRUE(result) << c.method << " " << c.path;
        EXPECT_EQ(result->status, c.status) << c.method << " " << c.path;
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/json") << c.path;
        EXPECT_TRUE(jsonOf(result).isObject()) << c.path;
    }
    expectStillServing();
}

TEST_F(DevServiceMalformedRequests, OversizedBodyIsRefusedAndRecorded) {
    const std::string body = "loennr=4711&password=" + std::string(70 * 1024, 'x');
    const httplib::Result result = client.postForm("login", body);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 413);
    expectStillServing();
    const QList<QJsonObject> requests = service.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0][QStringLiteral("content_length")].toInteger(),
              static_cast<qint64>(body.size()));
    EXPECT_EQ(requests[0][QStringLiteral("path")].toString().toStdString(), servicePathOf("login"));
}

// Sent in chunks, a body has no Content-Length for the library to check: it is held to the same
// limit while it is read, and the connection is ended after the refusal.
TEST_F(DevServiceMalformedRequests, ChunkedBodiesAreHeldToTheSameLimit) {
    struct Case {
        size_t noteBytes;
        int status;
        qsizetype reportsStored;
    };
    const Case cases[] = {{60 * 1024, 200, 1}, {200 * 1024, 413, 1}};
    for (const Case& c : cases) {
        const std::string body =
            "ss_kortnr=1234&oprettet_af=4711&note=" + std::string(c.noteBytes, 'x');
        const httplib::Result result = client.raw().Post(
            servicePathOf("indberetning"),
            [&body](size_t offset, httplib::DataSink& sink) {
                if (offset < body.size()) {
                    sink.write(body.data() + offset, std::min<size_t>(4096, body.size() - offset));
                } else {
                    sink.done();
                }
                return true;
            },
            "application/x-www-form-urlencoded");
        ASSERT_TRUE(result) << c.noteBytes;
        EXPECT_EQ(result->status, c.status) << c.noteBytes;
        EXPECT_EQ(service.reports().size(), c.reportsStored) << c.noteBytes;
    }
    expectStillServing();
}

TEST_F(DevServiceMalformedRequests, ReportOfTheLargestAllowedSizeIsStored) {
    const std::string body = "ss_kortnr=1234&oprettet_af=4711&note=" + std::string(60 * 1024, 'x');
    const httplib::Result result = client.postForm("indberetning", body);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    const QList<QJsonObject> reports = service.reports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0][QStringLiteral("body")].toString().size(),
              static_cast<qsizetype>(body.size()));
}

TEST_F(DevServiceMalformedRequests, RequestsAreListedWithoutBodies) {
    ASSERT_TRUE(client.raw().Get(servicePathOf("ssData/12%334?x=1")));
    const std::string login = loginBody(QStringLiteral("4711"), QStringLiteral("demo4711"));
    ASSERT_TRUE(client.postForm("login", login));

    const QList<QJsonObject> requests = service.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0][QStringLiteral("method")], QJsonValue(QStringLiteral("GET")));
    // Of a query only the names are kept: a value may be a secret sent the wrong way.
    EXPECT_EQ(requests[0][QStringLiteral("path")].toString().toStdString(),
              servicePathOf("ssData/12%334?x"));
    EXPECT_TRUE(requests[0][QStringLiteral("content_length")].isNull());
    EXPECT_TRUE(requests[0][QStringLiteral("content_type")].isNull());
    EXPECT_EQ(requests[0][QStringLiteral("body_length")], QJsonValue(0));
    EXPECT_EQ(requests[1][QStringLiteral("method")], QJsonValue(QStringLiteral("POST")));
    EXPECT_EQ(requests[1][QStringLiteral("content_type")],
              QJsonValue(QStringLiteral("application/x-www-form-urlencoded")));
    EXPECT_EQ(requests[1][QStringLiteral("content_length")].toInteger(),
              static_cast<qint64>(login.size()));
    EXPECT_EQ(requests[1][QStringLiteral("body_length")].toInteger(),
              static_cast<qint64>(login.size()));
    EXPECT_TRUE(requests[0].contains(QStringLiteral("received_at")));
    for (const QJsonObject& request : requests) {
        EXPECT_FALSE(QJsonDocument(request).toJson().contains("demo4711"));
    }
}

TEST_F(DevServiceMalformedRequests, DataFolderHoldsNoClearPassword) {
    for (const char* loennr : {"4711", "4712", "4713", "4715"}) {
        const QString number = QString::fromUtf8(loennr);
        ASSERT_TRUE(client.postForm("login", loginBody(number, QStringLiteral("demo") + number)));
    }
    ASSERT_TRUE(client.postForm(
        "login", loginBody(QStringLiteral("4714"), QStringLiteral("pa ss&w=rd+%41"))));
    // A password sent the wrong way, in a query, is not stored either.
    ASSERT_TRUE(client.raw().Get(servicePathOf("login?loennr=4716&password=query4716")));
    ASSERT_TRUE(client.raw().Post(servicePathOf("nothing?password=query4717"), "",
                                  "application/x-www-form-urlencoded"));
    const QByteArrayList secrets{"demo4711",   "demo4712",  "demo4713",  "demo4715",
                                 "pa ss&w=rd", "query4716", "query4717", "pa+ss%26w%3Drd"};
    for (const QJsonObject& request : service.requests()) {
        for (const QByteArray& secret : secrets) {
            EXPECT_FALSE(QJsonDocument(request).toJson().contains(secret));
        }
    }
    const QDir folder(service.dataDir());
    const QStringList files = folder.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray content = file.readAll();
        for (const QByteArray& secret : secrets) {
            EXPECT_FALSE(content.contains(secret))
                << name.toStdString() << " holds " << secret.toStdString();
            EXPECT_FALSE(content.contains(QString::fromUtf8(secret).toUtf8().toHex()))
                << name.toStdString();
        }
    }
}

} // namespace
