#include "ServiceConfiguration.h"
#include "TransportPolicy.h"

#include <QNetworkRequest>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ServiceConfiguration;

TEST(ServiceConfiguration, CommandLineThenEnvironmentThenSettingThenDefault) {
    EXPECT_EQ(resolveServiceURL(QString("https://a"), "https://b", QString("https://c")),
              "https://a");
    EXPECT_EQ(resolveServiceURL(std::nullopt, "https://b", QString("https://c")), "https://b");
    EXPECT_EQ(resolveServiceURL(QString(), "", QString("https://c")), "https://c");
    EXPECT_EQ(resolveServiceURL(std::nullopt, "", QVariant()), "http://127.0.0.1:8642");
}

TEST(ServiceConfiguration, ProcessSourcesOverrideAndInsecureSwitch) {
    setServiceURLOverride("https://kommandolinje.example");
    EXPECT_EQ(configuredServiceURL(), "https://kommandolinje.example");
    setServiceURLOverride(QString());

    qputenv("PRICE_SERVICE_ALLOW_INSECURE_HTTP", "1");
    EXPECT_TRUE(insecureHttpAllowed());
    qunsetenv("PRICE_SERVICE_ALLOW_INSECURE_HTTP");
}

TEST(ServiceConfiguration, ServicePathIsAppendedOnce) {
    const struct {
        const char* configured;
        const char* root;
    } cases[] = {
        {"http://127.0.0.1:8642", "http://127.0.0.1:8642/tolvavaldor/restful/service"},
        {"https://priser.example/", "https://priser.example/tolvavaldor/restful/service"},
        {"https://priser.example/tolvavaldor/restful/service",
         "https://priser.example/tolvavaldor/restful/service"},
        {"https://priser.example/tolvavaldor/restful/service/",
         "https://priser.example/tolvavaldor/restful/service"},
        {"https://priser.example/api", "https://priser.example/api/tolvavaldor/restful/service"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(serviceRoot(c.configured).toString(), c.root) << c.configured;
    }
}

TEST(ServiceConfiguration, EndpointSegmentsCannotChangeThePath) {
    const QUrl root = serviceRoot("http://127.0.0.1:8642");
    const struct {
        QStringList segments;
        std::optional<QString> url;
    } cases[] = {
        {{"ssChunk"}, "http://127.0.0.1:8642/tolvavaldor/restful/service/ssChunk"},
        {{"ssData", "1234"}, "http://127.0.0.1:8642/tolvavaldor/restful/service/ssData/1234"},
        {{"ssData", "12/../../x"},
         "http://127.0.0.1:8642/tolvavaldor/restful/service/ssData/12%2F..%2F..%2Fx"},
        {{"ssData", "1 2?a=b#c"},
         "http://127.0.0.1:8642/tolvavaldor/restful/service/ssData/1%202%3Fa%3Db%23c"},
        {{"ssData", ".."}, std::nullopt},
        {{"ssData", "."}, std::nullopt},
        {{"ssData", "..."}, "http://127.0.0.1:8642/tolvavaldor/restful/service/ssData/..."},
    };
    for (const auto& c : cases) {
        const std::optional<QUrl> url = endpointURL(root, c.segments);
        EXPECT_EQ(url ? std::optional(url->toString(QUrl::FullyEncoded)) : std::nullopt, c.url)
            << c.segments.join('|').toStdString();
    }
}

TEST(ServiceConfiguration, PlainHttpOnlyToThisMachineUnlessAllowed) {
    const struct {
        const char* url;
        bool allowInsecure;
        bool allowed;
    } cases[] = {
        {"https://priser.example", false, true},
        {"http://127.0.0.1:8642", false, true},
        {"http://127.8.9.10", false, true},
        {"http://[::1]:8642", false, true},
        {"http://LOCALHOST:8642", false, true},
        {"http://priser.example", false, false},
        {"http://10.0.0.2", false, false},
        {"http://128.0.0.1", false, false},
        {"http://localhost.priser.example", false, false},
        {"http://priser.example", true, true},
        {"ftp://priser.example", true, false},
        {"not a url", true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(transportRefusal(serviceRoot(c.url), c.allowInsecure).isEmpty(), c.allowed)
            << c.url;
    }
}

TEST(ServiceConfiguration, PlainHttpToAnotherHostIsRefusedWithNoSettingAndNoEnvironment) {
    QTemporaryDir settingsFolder;
    ASSERT_TRUE(settingsFolder.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    qunsetenv("PRICE_SERVICE_ALLOW_INSECURE_HTTP");
    ASSERT_FALSE(QSettings().contains("allowInsecureHttp"));

    EXPECT_FALSE(insecureHttpAllowed());
    EXPECT_FALSE(
        transportRefusal(serviceRoot("http://priser.example"), insecureHttpAllowed()).isEmpty());

    QSettings().setValue("allowInsecureHttp", true);
    EXPECT_TRUE(insecureHttpAllowed());
    QSettings().remove("allowInsecureHttp");
}

TEST(ServiceConfiguration, ExtraAuthoritiesFromTheCommandLineElseTheSetting) {
    EXPECT_EQ(certificateAuthorityFiles(QString("a.pem"), QStringList{"b.pem"}),
              QStringList{"a.pem"});
    EXPECT_EQ(certificateAuthorityFiles(std::nullopt, QString("b.pem")), QStringList{"b.pem"});
    EXPECT_EQ(certificateAuthorityFiles(QString(), QStringList{"b.pem", "c.pem"}),
              (QStringList{"b.pem", "c.pem"}));
    EXPECT_TRUE(certificateAuthorityFiles(std::nullopt, QVariant()).isEmpty());
    // A file that holds no certificate adds none.
    EXPECT_TRUE(readCertificateAuthorities({"no-such-file.pem"}).isEmpty());
}

TEST(TransportPolicy, DefaultLimitsAndWhatEveryRequestCarries) {
    const TransportLimits limits;
    EXPECT_EQ(limits.stall, std::chrono::seconds(30));
    EXPECT_EQ(limits.deadline, std::chrono::seconds(120));
    EXPECT_EQ(limits.replyBytes(ServiceOperation::AllStations), 64 * 1024 * 1024);
    for (const ServiceOperation operation :
         {ServiceOperation::SignIn, ServiceOperation::StationData, ServiceOperation::PriceReport}) {
        EXPECT_EQ(limits.replyBytes(operation), 1024 * 1024);
    }

    QNetworkRequest request(QUrl("https://priser.example/tolvavaldor/restful/service/login"));
    TransportPolicy().apply(request);
    EXPECT_EQ(request.transferTimeout(), 30000);
    EXPECT_EQ(request.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
              QNetworkRequest::UserVerifiedRedirectPolicy);
    EXPECT_EQ(request.sslConfiguration().peerVerifyMode(), QSslSocket::VerifyPeer);
}
