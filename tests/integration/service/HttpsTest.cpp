#include "Certificates.h"
#include "DevServiceProcess.h"
#include "LogCapture.h"
#include "RESTDataController.h"
#include "RecordingScreens.h"
#include "ServiceConfiguration.h"
#include "Wait.h"

#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

#include <gtest/gtest.h>

namespace {

Login demoLogin() {
    Login login;
    login.setUsername("4711");
    login.setPassword("demo4711");
    return login;
}

QList<QSslCertificate> pem(const QByteArray& certificate) {
    return QSslCertificate::fromData(certificate, QSsl::Pem);
}

// An https peer on 127.0.0.1 with a given certificate; it counts the bytes that reach it
// through TLS, which is what a client sends once the handshake has succeeded.
class CertificateServer {
public:
    explicit CertificateServer(const CertificateAndKey& identity) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(identity.certificate, QSsl::Pem));
        tls.setPrivateKey(QSslKey(identity.key, QSsl::Ec, QSsl::Pem));
        _server.setSslConfiguration(tls);
        QObject::connect(&_server, &QSslServer::pendingConnectionAvailable, &_server, [this] {
            while (QTcpSocket* socket = _server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { bytesReceived += socket->readAll().size(); });
            }
        });
        _server.listen(QHostAddress::LocalHost);
    }

    QString url() const { return QStringLiteral("https://127.0.0.1:%1").arg(_server.serverPort()); }

    qint64 bytesReceived = 0;

private:
    QSslServer _server;
};

} // namespace

TEST(Https, EveryRequestReachesTheServiceOverHttpsWithItsAuthorityAdded) {
    DevServiceProcess service({}, DevServiceProcess::Transport::Https);
    ASSERT_TRUE(service.isRunning());
    ASSERT_EQ(service.baseURL().scheme(), "https");
    LogCapture log;
    Journal journal;
    RecordingSignInScreen signIn(journal);
    RecordingReportingScreen reporting(journal);
    RecordingReportSender sender(journal);
    RESTDataController client(service.baseURL().toString());
    client.transportPolicy().addCertificateAuthorities(
        ServiceConfiguration::readCertificateAuthorities({service.authorityFile()}));

    signIn.refreshStations(client);
    ASSERT_TRUE(waitUntil([&] { return signIn.retrieved.size() == 1; }));
    EXPECT_GE(signIn.retrieved[0].size(), 60u);
    signIn.signIn(client, demoLogin());
    ASSERT_TRUE(waitUntil([&] { return signIn.logins.size() == 1; }));
    ASSERT_TRUE(signIn.logins[0]);
    const auto list = reporting.loadStation(client, "1250");
    ASSERT_TRUE(waitUntil([&] { return reporting.loads == 1; }));
    ASSERT_FALSE(list->empty());
    EXPECT_EQ(list->front()->shortID(), "1250");
    sender.send(client, "ss_kortnr=1250&oprettet_af=4711");
    ASSERT_TRUE(waitUntil([&] { return sender.verdicts.size() == 1; }));
    EXPECT_EQ(service.reports().size(), 1);
    EXPECT_FALSE(log.contains("connection:didFailWithError"));
}

TEST(Https, WithoutItsAuthorityTheServiceIsNotTrustedAndHearsNothing) {
    DevServiceProcess service({}, DevServiceProcess::Transport::Https);
    ASSERT_TRUE(service.isRunning());
    LogCapture log;
    Journal journal;
    RecordingSignInScreen signIn(journal);
    RESTDataController client(service.baseURL().toString());
    signIn.signIn(client, demoLogin());
    ASSERT_TRUE(waitUntil([&] { return signIn.failures == 1; }));
    EXPECT_EQ(journal.entries, (QStringList{"ConnectionFailed"}));
    EXPECT_TRUE(service.requests().isEmpty());
}

// The extra authority is added to the check, never in place of it: a certificate that is
// self-signed, for another host or out of date is refused before any request byte is sent.
TEST(Https, AnUntrustedWrongHostOrExpiredCertificateFailsTheRequest) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const std::optional<CertificateAndKey> authority =
        makeCertificateAuthority("test CA", now.addDays(-2), now.addDays(30));
    ASSERT_TRUE(authority);
    const struct {
        const char* name;
        std::optional<CertificateAndKey> identity;
    } cases[] = {
        {"self-signed", makeServerCertificate(nullptr, {"127.0.0.1", "localhost"}, now.addDays(-1),
                                              now.addDays(30))},
        {"wrong host",
         makeServerCertificate(&*authority, {"priser.example"}, now.addDays(-1), now.addDays(30))},
        {"expired", makeServerCertificate(&*authority, {"127.0.0.1", "localhost"}, now.addDays(-2),
                                          now.addSecs(-3600))},
        {"trusted", makeServerCertificate(&*authority, {"127.0.0.1", "localhost"}, now.addDays(-1),
                                          now.addDays(30))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.identity);
        CertificateServer server(*c.identity);
        LogCapture log;
        Journal journal;
        RecordingSignInScreen signIn(journal);
        RESTDataController client(server.url());
        client.transportPolicy().addCertificateAuthorities(pem(authority->certificate));
        TransportLimits limits;
        limits.stall = std::chrono::seconds(2);
        client.transportPolicy().setLimits(limits);
        signIn.signIn(client, demoLogin());
        ASSERT_TRUE(waitUntil([&] { return signIn.failures == 1; }));
        EXPECT_EQ(journal.entries, (QStringList{"ConnectionFailed"}));
        if (QLatin1String(c.name) == QLatin1String("trusted")) {
            // The control case: this peer never answers, so the request got through and
            // ended by the stall limit.
            EXPECT_GT(server.bytesReceived, 0);
        } else {
            EXPECT_EQ(server.bytesReceived, 0);
        }
    }
}
