#include "DevServiceProcess.h"
#include "ServiceClient.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct EndpointCase {
    const char* name;
    bool post;
    std::string endpoint;
    std::string body;
};

const EndpointCase endpoints[] = {
    {"ssChunk", false, "ssChunk", ""},
    {"login", true, "login", "loennr=4711&password=demo4711"},
    {"ssData", false, "ssData/1234", ""},
    {"indberetning", true, "indberetning",
     "ss_kortnr=1234&k1_BKonto=55501&k1_pris_bf92=11.00&k1_pris_diesel=9.00&oprettet_af=4711"},
};

void PrintTo(const EndpointCase& endpoint, std::ostream* out) {
    *out << endpoint.name;
}

httplib::Result call(ServiceClient& client, const EndpointCase& endpoint) {
    return endpoint.post ? client.postForm(endpoint.endpoint, endpoint.body)
                         : client.get(endpoint.endpoint);
}

class DevServiceFaults : public testing::TestWithParam<EndpointCase> {
protected:
    void SetUp() override { ASSERT_TRUE(service.isRunning()); }

    bool setFault(const char* mode) { return service.setFault(GetParam().name, mode); }

    DevServiceProcess service;
    ServiceClient client{service};
};

TEST_P(DevServiceFaults, StatusAnswersThatStatusWithASmallJsonBody) {
    ASSERT_TRUE(setFault("status:503"));
    const httplib::Result result = call(client, GetParam());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 503);
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
    EXPECT_TRUE(jsonOf(result).isObject());
}

TEST_P(DevServiceFaults, NotJsonAnswers200WithABodyThatIsNotJson) {
    ASSERT_TRUE(setFault("notjson"));
    const httplib::Result result = call(client, GetParam());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_FALSE(result->body.empty());
    EXPECT_TRUE(QJsonDocument::fromJson(QByteArray::fromStdString(result->body)).isNull());
}

TEST_P(DevServiceFaults, TruncateSendsHalfTheBodyOfTheFullLengthAndCloses) {
    const httplib::Result normal = call(client, GetParam());
    ASSERT_TRUE(normal);
    ASSERT_TRUE(setFault("truncate"));
    std::string received;
    const std::string path = servicePathOf(GetParam().endpoint);
    const auto collect = [&received](const char* data, size_t length) {
        received.append(data, length);
        return true;
    };
    const auto fetch = [&]() -> httplib::Result {
        if (!GetParam().post) {
            return client.raw().Get(path, collect);
        }
        httplib::Request request;
        request.method = "POST";
        request.path = path;
        request.body = GetParam().body;
        request.set_header("Content-Type", "application/x-www-form-urlencoded");
        request.content_receiver = [&](const char* data, size_t length, uint64_t, uint64_t) {
            return collect(data, length);
        };
        return client.raw().send(request);
    };
    const httplib::Result result = fetch();
    EXPECT_FALSE(result) << "a cut-off body must not read as a whole reply";
    EXPECT_EQ(received.size(), normal->body.size() / 2);
    EXPECT_EQ(received, normal->body.substr(0, normal->body.size() / 2));
}

TEST_P(DevServiceFaults, DropReadsTheRequestAndAnswersNothing) {
    ASSERT_TRUE(setFault("drop"));
    const httplib::Result result = call(client, GetParam());
    EXPECT_FALSE(result);
    const QList<QJsonObject> requests = service.requests();
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_EQ(requests.last()[QStringLiteral("path")].toString().toStdString(),
              servicePathOf(GetParam().endpoint));
    EXPECT_EQ(requests.last()[QStringLiteral("body_length")].toInteger(),
              static_cast<qint64>(GetParam().body.size()));
}

TEST_P(DevServiceFaults, DelayAnswersNormallyAfterTheDelay) {
    const httplib::Result normal = call(client, GetParam());
    ASSERT_TRUE(normal);
    ASSERT_TRUE(setFault("delay:150"));
    QElapsedTimer timer;
    timer.start();
    const httplib::Result result = call(client, GetParam());
    ASSERT_TRUE(result);
    EXPECT_GE(timer.elapsed(), 150);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, normal->body);
}

TEST_P(DevServiceFaults, NoneClearsTheFault) {
    ASSERT_TRUE(setFault("status:500"));
    ASSERT_TRUE(setFault("none"));
    const httplib::Result result = call(client, GetParam());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_TRUE(jsonOf(result).isArray());
}

INSTANTIATE_TEST_SUITE_P(Endpoints, DevServiceFaults, testing::ValuesIn(endpoints),
                         [](const testing::TestParamInfo<EndpointCase>& endpoint) {
                             return std::string(endpoint.param.name);
                         });

TEST(DevServiceFaultOption, FaultsGivenAtStartApplyToTheirEndpointOnly) {
    DevServiceProcess service({"login=status:500", "ssChunk=notjson"});
    ASSERT_TRUE(service.isRunning());
    ServiceClient client(service);
    EXPECT_EQ(client.postForm("login", "loennr=4711&password=demo4711")->status, 500);
    EXPECT_TRUE(
        QJsonDocument::fromJson(QByteArray::fromStdString(client.get("ssChunk")->body)).isNull());
    EXPECT_EQ(client.get("ssData/1234")->status, 200);
}

TEST(DevServiceFaultOption, FaultOnAReportStillStoresTheReport) {
    DevServiceProcess service({"indberetning=status:500"});
    ASSERT_TRUE(service.isRunning());
    ServiceClient client(service);
    EXPECT_EQ(client.postForm("indberetning", endpoints[3].body)->status, 500);
    ASSERT_EQ(service.reports().size(), 1);
}

TEST(DevServiceFaultOption, ServiceRefusesAnUnknownFault) {
    QProcess process;
    process.start(QStringLiteral(PRICE_SERVICE_PROGRAM),
                  {"serve", "--data", "unused", "--fault", "login=explode"});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(process.readAllStandardError().contains("login=explode"));
}

TEST(DevServiceAdminFault, RefusesUnknownEndpointsAndModes) {
    DevServiceProcess service;
    ASSERT_TRUE(service.isRunning());
    ServiceClient client(service);
    for (const char* form : {"endpoint=login", "mode=drop", "endpoint=admin&mode=drop",
                             "endpoint=login&mode=status:42", "endpoint=login&mode=%zz"}) {
        const httplib::Result result =
            client.raw().Post("/admin/fault", form, "application/x-www-form-urlencoded");
        ASSERT_TRUE(result) << form;
        EXPECT_EQ(result->status, 400) << form;
    }
    EXPECT_EQ(client.raw().Get("/admin/fault")->status, 405);
    EXPECT_EQ(client.postForm("login", "loennr=4711&password=demo4711")->status, 200);
}

} // namespace
