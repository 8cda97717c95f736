#include "DevServiceProcess.h"
#include "Wait.h"

#include <SQLDataController.h>

#include <QDateTime>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <optional>
#include <random>

// The app itself, killed with SIGKILL at random instants while reports wait in its outbox and
// while it sends them: after the last restart every report has reached the service and none is
// left behind. A kill after the service stored a report but before its answer arrived sends the
// report again; the service then keeps it twice, which is allowed and counted here.
namespace {

using namespace std::chrono_literals;

QString reportOf(int n) {
    return QStringLiteral("ss_kortnr=1234&ss_postnr=6000&ss_l_pris_bf92=11.39&ss_l_pris_diesel="
                          "10.19&ss_p_pris_bf92=11.09&ss_p_pris_diesel=9.89&k1_BKonto=55501&k1_"
                          "pris_bf92=11.%1&k1_pris_diesel=9.89&oprettet_af=4711")
        .arg(n, 2, 10, QLatin1Char('0'));
}

// The outbox's row count read through a connection of its own; none while the app holds a lock.
std::optional<int> outboxCount(const QString& databasePath) {
    sqlite3* connection = nullptr;
    std::optional<int> count;
    if (sqlite3_open_v2(databasePath.toUtf8().constData(), &connection, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(connection, "SELECT count(*) FROM Outbox WHERE status = 'waiting'",
                               -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            count = sqlite3_column_int(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(connection);
    return count;
}

class App {
public:
    App(const QString& serviceURL, const QString& dataDir) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        _process.setProcessEnvironment(environment);
        _process.setProcessChannelMode(QProcess::MergedChannels);
        _process.start(
            QStringLiteral(TOLVAVALDOR_PROGRAM),
            {QStringLiteral("--service-url"), serviceURL, QStringLiteral("--data-dir"), dataDir});
    }
    ~App() { kill(); }
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    bool started() { return _process.waitForStarted(10000); }
    void kill() {
        if (_process.state() != QProcess::NotRunning) {
            _process.kill(); // SIGKILL: no handler runs, nothing is flushed or closed
            _process.waitForFinished(10000);
        }
    }

private:
    QProcess _process;
};

TEST(SendingAfterAKill, EveryReportIsDeliveredAndNoneIsLost) {
    // Each answer is held back after the service has stored the report, so that kills land
    // while a send is under way as well as before it starts.
    DevServiceProcess service({QStringLiteral("indberetning=delay:120")});
    ASSERT_TRUE(service.isRunning());
    QTemporaryDir documents;
    ASSERT_TRUE(documents.isValid());
    const QString serviceURL = service.baseURL().toString();
    const unsigned seed = std::random_device()();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> instant(0, 900);

    QStringList made;
    QString databasePath;
    // Written as the reporting screen writes them; the app is not running meanwhile.
    const auto write = [&](int count) {
        SQLDataController store(documents.path());
        databasePath = store.dbPath();
        for (int index = 0; index < count; ++index) {
            made.append(reportOf(made.size()));
            ASSERT_TRUE(store.outbox().Add(made.last(), QStringLiteral("4711"),
                                           QDateTime::currentDateTimeUtc()));
        }
    };
    write(6);

    constexpr int kills = 10;
    for (int round = 0; round < kills; ++round) {
        App app(serviceURL, documents.path());
        ASSERT_TRUE(app.started());
        const int waitMs = instant(random);
        waitUntil([] { return false; }, std::chrono::milliseconds(waitMs));
        app.kill();
        write(1);
    }

    App app(serviceURL, documents.path());
    ASSERT_TRUE(app.started());
    ASSERT_TRUE(waitUntil([&] { return outboxCount(databasePath) == 0; }, 60s));
    app.kill();
    EXPECT_EQ(outboxCount(databasePath), 0);

    QStringList received;
    for (const QJsonObject& report : service.reports()) {
        EXPECT_EQ(report["resultat"].toString(), "OK");
        received.append(report["body"].toString());
    }
    for (const QString& body : made) {
        EXPECT_TRUE(received.contains(body)) << "lost: " << body.toStdString();
    }
    for (const QString& body : received) {
        EXPECT_TRUE(made.contains(body)) << "never made: " << body.toStdString();
    }
    const auto duplicates =
        received.size() - QSet<QString>(received.begin(), received.end()).size();
    std::printf("%lld reports made, %lld received, %lld of them again after a kill\n",
                static_cast<long long>(made.size()), static_cast<long long>(received.size()),
                static_cast<long long>(duplicates));
}

} // namespace
