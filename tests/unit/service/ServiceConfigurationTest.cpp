/*
 * Checks where the service address, the permission for plain HTTP and the extra certificate files
 * come from, which URLs are built from them, and what a request carries. Functions that take their
 * sources as arguments are tested with tables. Those that look the sources up themselves run in a
 * fixture with settings files in a temporary folder. The environment and the overrides belong to
 * the whole process, so the fixture clears them before and after each test.
 */
#include "ServiceConfiguration.h"
#include "LogCapture.h"
#include "TransportPolicy.h"

#include <QFile>
#include <QNetworkRequest>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ServiceConfiguration;

TEST(ServiceConfiguration, CommandLineThenEnvironmentThenSettingThenDefault) {
    EXPECT_EQ(resolveServiceURL(QString("https://a"), "https://b", QString("https://c")),
              "https://a");
    EXPECT_EQ(resolveServiceURL(std::nullopt, "https://b", QString("https://c")), "https://b");
    // An empty text counts as not given, just like nullopt, so both the command line and the
    // environment are passed over here.
    EXPECT_EQ(resolveServiceURL(QString(), "", QString("https://c")), "https://c");
    EXPECT_EQ(resolveServiceURL(std::nullopt, "", QVariant()), "http://127.0.0.1:8642");
}

TEST(ServiceConfiguration, ServicePathIsAppendedOnce) {
    // A slash at the end is dropped before the path is added, and a URL that already ends in the
    // service path does not get it twice. Any other path, such as /api, is kept in front.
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
    // Slash, space, question mark and hash are escaped, so each segment stays one step of the
    // path: 12/../../x becomes 12%2F..%2F..%2Fx. The segments "." and ".." have nothing to escape
    // and would be resolved as steps within the path, so they give no URL. Three dots have no such
    // meaning and pass.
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
        // FullyEncoded is needed because the default form of toString decodes some escapes, which
        // would hide the difference between an escaped and a bare character.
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

// The settings files in folders of the test's own: XDG_CONFIG_HOME for the user's, two folders
// in XDG_CONFIG_DIRS for the system's. Every source is empty to begin with.
class SettingsSources : public testing::Test {
protected:
    // Also called in the middle of a test to start afresh. It clears the environment and the
    // overrides but deletes no settings files, so a test that needs those gone must remove them
    // itself.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath("home")));
        // The folders are separated by a colon and searched in order, so a value in site wins over
        // the same key in vendor.
        qputenv("XDG_CONFIG_DIRS",
                QFile::encodeName(folder.filePath("site") + ":" + folder.filePath("vendor")));
        qunsetenv("PRICE_SERVICE_URL");
        qunsetenv("PRICE_SERVICE_ALLOW_INSECURE_HTTP");
        setServiceURLOverride(QString());
        setCertificateAuthorityFileOverride(QString());
    }
    void TearDown() override {
        // Reuses SetUp to clear what the test set, then drops the two folder variables, which
        // would otherwise point later tests at a folder that is removed with the fixture.
        SetUp();
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_CONFIG_DIRS");
    }

    void write(const QString& file, const QString& key, const QVariant& value) {
        // The object lives only for this call, and its destructor writes the value to the file, so
        // the code under test finds it there on its next read.
        QSettings settings(folder.filePath(file), QSettings::IniFormat);
        settings.setValue(key, value);
    }

    QTemporaryDir folder;
    const QString userFile = "home/tolvavaldor/tolvavaldor.conf";
    // QSettings uses this folder name when the application has set no organization.
    const QString oldUserFile = "home/Unknown Organization/tolvavaldor.conf";
    const QString systemFile = "site/tolvavaldor/tolvavaldor.conf";
    const QString vendorFile = "vendor/tolvavaldor/tolvavaldor.conf";
};

TEST_F(SettingsSources, ServiceURLFromTheFirstSourceThatGivesOne) {
    using AppSettings::Source;
    // Which sources give a URL, as bits: command line, environment, user file, system file.
    for (int given = 0; given < 16; ++given) {
        SCOPED_TRACE(given);
        // Each round has to begin with no source at all, or a file written in an earlier round
        // would still give its URL.
        SetUp();
        QFile::remove(folder.filePath(userFile));
        QFile::remove(folder.filePath(systemFile));
        if (given & 8) {
            setServiceURLOverride("https://kommandolinje.example");
        }
        if (given & 4) {
            qputenv("PRICE_SERVICE_URL", "https://miljoe.example");
        }
        if (given & 2) {
            write(userFile, "serviceURL", "https://bruger.example");
        }
        if (given & 1) {
            write(systemFile, "serviceURL", "https://system.example");
        }
        const AppSettings::Value setting = serviceURLSetting();
        // The highest bit set decides. With 6, for instance, both the environment and the user
        // file give a URL, and the environment's is expected; with 0 the built-in default is left.
        const auto expected = given & 8
                                  ? std::pair("https://kommandolinje.example", Source::CommandLine)
                              : given & 4 ? std::pair("https://miljoe.example", Source::Environment)
                              : given & 2 ? std::pair("https://bruger.example", Source::UserFile)
                              : given & 1 ? std::pair("https://system.example", Source::SystemFile)
                                          : std::pair("http://127.0.0.1:8642", Source::Default);
        EXPECT_EQ(setting.value.toString(), expected.first);
        EXPECT_EQ(setting.source, expected.second);
        EXPECT_EQ(configuredServiceURL(), expected.first);
    }
    // The last round, 15, wrote both files. With the override, the variable and the user file
    // gone, the system file is the first source left, and origin must give its path.
    SetUp();
    QFile::remove(folder.filePath(userFile));
    EXPECT_EQ(serviceURLSetting().origin, folder.filePath(systemFile));
}

TEST_F(SettingsSources, OldUserFileBetweenTheUserFileAndTheSystemFilesAndNamedOnce) {
    // The files are written from the lowest rank to the highest, so each new one must take over
    // from the one before while that still exists.
    write(vendorFile, "serviceURL", "https://leverandoer.example");
    EXPECT_EQ(configuredServiceURL(), "https://leverandoer.example");
    write(systemFile, "serviceURL", "https://system.example");
    EXPECT_EQ(configuredServiceURL(), "https://system.example");
    write(oldUserFile, "serviceURL", "https://gammel.example");
    EXPECT_EQ(configuredServiceURL(), "https://gammel.example");
    // The old file is reported as a user file, so the source alone does not tell which of the two
    // was read; origin holds the path.
    EXPECT_EQ(serviceURLSetting().source, AppSettings::Source::UserFile);
    write(userFile, "serviceURL", "https://bruger.example");
    EXPECT_EQ(configuredServiceURL(), "https://bruger.example");

    LogCapture log;
    AppSettings::noteOldSettingsFile();
    // One line has to name both files, the old one and the one that replaces it.
    ASSERT_EQ(log.lines().size(), 1) << log.lines().join("\n").toStdString();
    EXPECT_TRUE(log.contains(folder.filePath(oldUserFile)));
    EXPECT_TRUE(log.contains(folder.filePath(userFile)));
}

TEST_F(SettingsSources, PlainHttpSwitchAndAuthoritiesFromTheirSources) {
    EXPECT_FALSE(insecureHttpAllowed());
    EXPECT_FALSE(
        transportRefusal(serviceRoot("http://priser.example"), insecureHttpAllowed()).isEmpty());
    write(systemFile, "allowInsecureHttp", true);
    EXPECT_TRUE(insecureHttpAllowed());
    // A false in the user file is a value that was given, so it overrules the system's true
    // instead of falling through to it.
    write(userFile, "allowInsecureHttp", false);
    EXPECT_FALSE(insecureHttpAllowed());
    qputenv("PRICE_SERVICE_ALLOW_INSECURE_HTTP", "1");
    EXPECT_TRUE(insecureHttpAllowed());
    EXPECT_EQ(insecureHttpSetting().source, AppSettings::Source::Environment);

    write(systemFile, "caCertificates", QStringList{"a.pem", "b.pem"});
    EXPECT_EQ(configuredCertificateAuthorityFiles(), (QStringList{"a.pem", "b.pem"}));
    // The command line's file replaces the two from the setting; the lists are not joined.
    setCertificateAuthorityFileOverride("c.pem");
    EXPECT_EQ(configuredCertificateAuthorityFiles(), QStringList{"c.pem"});
    EXPECT_EQ(certificateAuthoritySetting().source, AppSettings::Source::CommandLine);
}

TEST(ServiceConfiguration, ExtraAuthoritiesFromTheCommandLineElseTheSetting) {
    // The setting may hold one text or a list of them, and both forms come out as a list. As with
    // the URL, an empty command-line value falls through to the setting.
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
    // The full station list may take 64 MiB, while each of the other replies is held to 1 MiB.
    EXPECT_EQ(limits.replyBytes(ServiceOperation::AllStations), 64 * 1024 * 1024);
    for (const ServiceOperation operation :
         {ServiceOperation::SignIn, ServiceOperation::StationData, ServiceOperation::PriceReport}) {
        EXPECT_EQ(limits.replyBytes(operation), 1024 * 1024);
    }

    QNetworkRequest request(QUrl("https://priser.example/tolvavaldor/restful/service/login"));
    // Qt counts the transfer timeout in milliseconds, so the 60000 expected below is twice the
    // stall limit of 30 seconds.
    TransportPolicy().apply(request);
    // Qt's own timeout backs up the watchdog that holds the 30 s, and never races it.
    EXPECT_EQ(request.transferTimeout(), 60000);
    // Under this policy Qt follows a redirect only after the reply has been told redirectAllowed,
    // so no request moves to another address by itself.
    EXPECT_EQ(request.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
              QNetworkRequest::UserVerifiedRedirectPolicy);
    EXPECT_EQ(request.sslConfiguration().peerVerifyMode(), QSslSocket::VerifyPeer);
}
