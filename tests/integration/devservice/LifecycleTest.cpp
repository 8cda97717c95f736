#include "DevServiceProcess.h"
#include "ServiceClient.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Starts `serve` on a data folder the test owns and returns the printed URL.
QString startServe(QProcess& process, const QString& dataDir, const QStringList& extra = {}) {
    process.start(QStringLiteral(PRICE_SERVICE_PROGRAM),
                  QStringList{"serve", "--data", dataDir} + extra);
    QDeadlineTimer deadline(10000);
    while (!process.canReadLine() && !deadline.hasExpired() &&
           process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    }
    return QString::fromUtf8(process.readLine()).trimmed();
}

int freePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    int port = 0;
    if (bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    close(probe);
    return port;
}

void stop(QProcess& process, int stopSignal = SIGTERM) {
    ::kill(static_cast<pid_t>(process.processId()), stopSignal);
    EXPECT_TRUE(process.waitForFinished(5000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
}

TEST(DevServiceLifecycle, FixtureGivesTheUrlsOfTheRunningService) {
    DevServiceProcess service;
    ASSERT_TRUE(service.isRunning());
    EXPECT_EQ(service.serviceURL().scheme(), QStringLiteral("http"));
    EXPECT_EQ(service.serviceURL().host(), QStringLiteral("127.0.0.1"));
    EXPECT_GT(service.serviceURL().port(), 0);
    EXPECT_EQ(service.serviceURL().path(), QStringLiteral("/tolvavaldor/restful/service"));
    EXPECT_EQ(service.baseURL().toString(),
              QStringLiteral("http://127.0.0.1:%1").arg(service.serviceURL().port()));
    EXPECT_TRUE(QDir(service.dataDir()).exists());
}

TEST(DevServiceLifecycle, FixtureReportsAServiceThatDoesNotStart) {
    EXPECT_NONFATAL_FAILURE(
        {
            const DevServiceProcess service({"login=explode"});
            EXPECT_FALSE(service.isRunning());
            EXPECT_FALSE(service.baseURL().isValid());
        },
        "printed no \"listening on\" line");
}

// Owner, group and others, without Qt's bits for the current user.
constexpr QFile::Permissions permissionBits =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup |
    QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

TEST(DevServiceLifecycle, CreatesAMissingFolderAndKeepsItsDataOverARestart) {
    QTemporaryDir folder;
    const QString dataDir = folder.filePath(QStringLiteral("nested/data"));
    static const QRegularExpression ready(
        QStringLiteral("^listening on http://127\\.0\\.0\\.1:(\\d+)/tolvavaldor/restful/service$"));

    QProcess first;
    const QRegularExpressionMatch match = ready.match(startServe(first, dataDir));
    ASSERT_TRUE(match.hasMatch());
    // Password hashes and reports are for the user alone; the parents are left as they were.
    EXPECT_EQ(QFileInfo(dataDir).permissions() & permissionBits,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    {
        httplib::Client client("127.0.0.1", match.captured(1).toInt());
        const httplib::Result result = client.Post(
            servicePathOf("indberetning"),
            "ss_kortnr=1234&k1_BKonto=55501&k1_pris_bf92=12.34&k1_pris_diesel=&oprettet_af=4711",
            "application/x-www-form-urlencoded");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->body, R"([{"resultat":"OK"}])");
    }
    stop(first);

    // A folder left open to others by an earlier version is narrowed at the next start.
    ASSERT_TRUE(QFile::setPermissions(dataDir, QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ExeOwner | QFile::ReadOther |
                                                   QFile::ExeOther));
    QProcess second;
    const QRegularExpressionMatch again = ready.match(startServe(second, dataDir));
    EXPECT_EQ(QFileInfo(dataDir).permissions() & permissionBits,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(again.hasMatch());
    httplib::Client client("127.0.0.1", again.captured(1).toInt());
    const httplib::Result result = client.Get(servicePathOf("ssData/1234"));
    ASSERT_TRUE(result);
    EXPECT_NE(result->body.find(R"("ind_pris_bf92":"12,34")"), std::string::npos);
    stop(second, SIGINT);

    QProcess listing;
    listing.start(QStringLiteral(PRICE_SERVICE_PROGRAM), {"reports", "--data", dataDir});
    ASSERT_TRUE(listing.waitForFinished(10000));
    EXPECT_EQ(listing.readAllStandardOutput().count('\n'), 1);
}

// A folder the service does not own (it holds other files, and no store yet) keeps its mode.
TEST(DevServiceLifecycle, AFolderSharedWithOtherFilesKeepsItsMode) {
    QTemporaryDir folder;
    QFile other(folder.filePath(QStringLiteral("other.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    const QFile::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                      QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(folder.path(), shared));
    QProcess service;
    ASSERT_TRUE(startServe(service, folder.path()).startsWith(QStringLiteral("listening on")));
    stop(service);
    EXPECT_EQ(QFileInfo(folder.path()).permissions() & permissionBits, shared);
}

TEST(DevServiceLifecycle, ListensOnTheGivenPort) {
    // A port that was free a moment ago; the kernel rarely hands it out again at once.
    const int port = freePort();
    ASSERT_GT(port, 0);
    QTemporaryDir folder;
    QProcess process;
    EXPECT_EQ(
        startServe(process, folder.path(), {"--port", QString::number(port)}),
        QStringLiteral("listening on http://127.0.0.1:%1/tolvavaldor/restful/service").arg(port));
    stop(process);
}

TEST(DevServiceLifecycle, APortInUseIsAClearError) {
    DevServiceProcess service;
    ASSERT_TRUE(service.isRunning());
    QTemporaryDir folder;
    QProcess process;
    process.start(
        QStringLiteral(PRICE_SERVICE_PROGRAM),
        {"serve", "--data", folder.path(), "--port", QString::number(service.serviceURL().port())});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardError().contains("cannot listen"));
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
}

TEST(DevServiceLifecycle, AnHttpsKeyThatCannotBeUsedIsAClearError) {
    QTemporaryDir folder;
    {
        QProcess first;
        ASSERT_TRUE(
            startServe(first, folder.path(), {"--tls"}).startsWith("certificate authority"));
        stop(first);
    }
    QFile key(QDir(folder.path()).filePath("tls/server-key.pem"));
    ASSERT_TRUE(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
    key.write("-----BEGIN PRIVATE KEY-----\nbm90IGEga2V5\n-----END PRIVATE KEY-----\n");
    key.close();

    QProcess process;
    process.start(QStringLiteral(PRICE_SERVICE_PROGRAM),
                  {"serve", "--data", folder.path(), "--tls"});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardError().contains("cannot use the https certificate"));
    EXPECT_FALSE(process.readAllStandardOutput().contains("listening"));
}

TEST(DevServiceLifecycle, StopsPromptlyWithAnAnswerStillDelayedAndAConnectionKeptOpen) {
    QTemporaryDir folder;
    QProcess process;
    const QString line = startServe(process, folder.path(), {"--fault", "ssChunk=delay:600000"});
    const int port = QUrl(line.section(' ', 2)).port();
    ASSERT_GT(port, 0) << line.toStdString();

    httplib::Client idle("127.0.0.1", port);
    idle.set_keep_alive(true);
    ASSERT_TRUE(idle.Get(servicePathOf("ssData/1234")));
    // Whether the delayed request then gets its answer early or none at all, it ends.
    std::thread waiting([port] {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(30);
        client.Get(servicePathOf("ssChunk"));
    });
    // The delayed request is under way once the service has recorded it.
    QDeadlineTimer recorded(10000);
    while (!recorded.hasExpired()) {
        QProcess listing;
        listing.start(QStringLiteral(PRICE_SERVICE_PROGRAM), {"requests", "--data", folder.path()});
        listing.waitForFinished(10000);
        if (listing.readAllStandardOutput().count('\n') >= 2) {
            break;
        }
    }
    QElapsedTimer timer;
    timer.start();
    stop(process);
    EXPECT_LT(timer.elapsed(), 3000);
    waiting.join();
}

TEST(DevServiceLifecycle, ListingAFolderWithoutDataIsAClearError) {
    QTemporaryDir folder;
    for (const char* command : {"reports", "requests"}) {
        QProcess listing;
        listing.start(QStringLiteral(PRICE_SERVICE_PROGRAM), {command, "--data", folder.path()});
        ASSERT_TRUE(listing.waitForFinished(10000));
        EXPECT_EQ(listing.exitCode(), 1) << command;
        EXPECT_TRUE(listing.readAllStandardError().contains("no price service data")) << command;
        EXPECT_TRUE(QDir(folder.path()).isEmpty()) << command;
    }
}

} // namespace
