#include "DevServiceProcess.h"
#include "LogCapture.h"
#include "PowerCutDisk.h"
#include "ScriptedServer.h"
#include "SubmitReport.h"
#include "Wait.h"

#include <AlertPresenter.h>
#include <Clock.h>
#include <Login.h>
#include <RESTDataController.h>
#include <ReportSender.h>
#include <SQLDataController.h>
#include <StoreWriter.h>
#include <TestClock.h>

#include <QDir>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <memory>

// The sender of the outbox against the development service: the order of delivery, the verdicts
// that end a report's wait, the backing-off timer, stale prices and a restart of the app.
namespace {

using namespace std::chrono_literals;

QString reportOf(const QString& station, const QString& employee = QStringLiteral("4711")) {
    return QStringLiteral("ss_kortnr=%1&ss_postnr=6000&ss_l_pris_bf92=11.39&ss_l_pris_diesel=10.19&"
                          "ss_p_pris_bf92=11.09&ss_p_pris_diesel=9.89&k1_BKonto=55501&k1_pris_bf92="
                          "11.05&k1_pris_diesel=9.89&oprettet_af=%2")
        .arg(station, employee);
}

struct Alert {
    QString title;
    QString message;
};

class Alerts : public AlertPresenter {
public:
    void showAlert(const QString& title, const QString& message) override {
        shown.push_back({title, message});
    }
    std::vector<Alert> shown;
};

// What the sender said about each report, in order.
struct Outcomes {
    explicit Outcomes(ReportSender& sender) {
        QObject::connect(&sender, &ReportSender::reportAnswered, &context,
                         [this](std::int64_t id, bool received) {
                             answered.push_back({id, received});
                         });
        QObject::connect(&sender, &ReportSender::reportWaiting, &context,
                         [this](std::int64_t id) { failed.push_back(id); });
    }
    QObject context;
    std::vector<std::pair<std::int64_t, bool>> answered;
    std::vector<std::int64_t> failed;
};

class ReportSenderTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(service.isRunning());
        ASSERT_TRUE(documents.isValid());
        start();
    }

    // The store, the client and the sender as the app makes them at launch.
    void start() {
        store = std::make_unique<SQLDataController>(documents.path());
        client = std::make_unique<RESTDataController>(service.baseURL().toString());
        client->setTransferTimeout(1000);
        writer = std::make_unique<StoreWriter>(documents.path());
        sender = std::make_unique<ReportSender>(store->outbox(), *writer, *client, &alerts, 12h);
        // 4711 is signed in, as on the reporting screen.
        sender->beginSession("4711");
    }
    void stop() {
        sender.reset();
        writer.reset();
        client.reset();
        store.reset();
    }

    QStringList bodiesReceived() const {
        QStringList bodies;
        for (const QJsonObject& report : service.reports()) {
            bodies.append(report["body"].toString());
        }
        return bodies;
    }
    bool waitForOutboxCount(int count) {
        return waitUntil([&] { return store->outbox().Count() == count; }, 5s);
    }
    int waiting() const { return store->outbox().Count(); }
    QStringList alertTitles() const {
        QStringList titles;
        for (const Alert& alert : alerts.shown) {
            titles.append(alert.title);
        }
        return titles;
    }

    TestClock clock;
    LogCapture log;
    DevServiceProcess service;
    QTemporaryDir documents;
    Alerts alerts;
    std::unique_ptr<SQLDataController> store;
    std::unique_ptr<StoreWriter> writer;
    std::unique_ptr<RESTDataController> client;
    std::unique_ptr<ReportSender> sender;
};

TEST_F(ReportSenderTest, ReportsAreDeliveredOneAtATimeInTheOrderMade) {
    // Each answer comes late, so the later reports are handed over while one is under way.
    ASSERT_TRUE(service.setFault("indberetning", "delay:200"));
    Outcomes outcomes(*sender);
    const QStringList made = {reportOf("1234", "4711"), reportOf("1234", "4712"),
                              reportOf("1234", "4713")};
    std::vector<std::int64_t> ids;
    for (const QString& body : made) {
        ids.push_back(submitAndWait(*sender, body, "4711").value_or(0));
    }
    EXPECT_EQ(waiting(), 3);
    EXPECT_EQ(sender->waitingCount(), 0); // a normal send is not counted as waiting
    ASSERT_TRUE(waitUntil([&] { return outcomes.answered.size() == 3; }, 10s));
    EXPECT_EQ(bodiesReceived(), made);
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(outcomes.answered[static_cast<std::size_t>(index)].first,
                  ids[static_cast<std::size_t>(index)]);
        EXPECT_TRUE(outcomes.answered[static_cast<std::size_t>(index)].second);
    }
    EXPECT_EQ(waiting(), 0);
    EXPECT_EQ(sender->waitingCount(), 0);
    EXPECT_EQ(alertTitles(), (QStringList{"Indberetning", "Indberetning", "Indberetning"}));
    EXPECT_EQ(sender->nextAttempt(), std::nullopt);
}

TEST_F(ReportSenderTest, ARefusedReportLeavesTheOutboxWithItsVerdict) {
    Outcomes outcomes(*sender);
    const std::int64_t id = submitAndWait(*sender, reportOf("9999"), "4711").value_or(0);
    ASSERT_TRUE(waitUntil([&] { return outcomes.answered.size() == 1; }));
    EXPECT_EQ(outcomes.answered[0].first, id);
    EXPECT_FALSE(outcomes.answered[0].second);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_TRUE(alerts.shown[0].message.startsWith("Indberetningen blev afvist\n "));
    EXPECT_EQ(waiting(), 0);
    EXPECT_EQ(service.reports().size(), 1);
}

TEST_F(ReportSenderTest, WhileTheServiceRefusesReportsTheTimerBacksOffAndTheEmployeeIsToldOnce) {
    ASSERT_TRUE(service.setFault("indberetning", "status:500"));
    Outcomes outcomes(*sender);
    const QString body = reportOf("1234");
    ASSERT_TRUE(submitAndWait(*sender, body, "4711"));
    const int expectedSeconds[] = {30, 60, 120, 300, 600, 600};
    for (int attempt = 1; attempt <= 6; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(
            waitUntil([&] { return outcomes.failed.size() == static_cast<std::size_t>(attempt); }));
        const int seconds = expectedSeconds[attempt - 1];
        ASSERT_EQ(sender->nextAttempt(), clock.now().addSecs(seconds));
        EXPECT_EQ(store->outbox().Oldest()->attempts, attempt);
        EXPECT_EQ(store->outbox().Oldest()->lastFailure, "status 500");
        clock.advance(seconds - 1);
        EXPECT_EQ(service.requestsTo("indberetning"), attempt); // nothing before it is due
        clock.advance(1);
    }
    ASSERT_TRUE(waitUntil([&] { return outcomes.failed.size() == 7; }));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].title, "Forbindelse");
    EXPECT_EQ(alerts.shown[0].message,
              "Kunne ikke forbinde til serveren\nIndberetningen er gemt og sendes af "
              "sig selv, så snart der er forbindelse");
    EXPECT_TRUE(log.contains("not delivered (status 500); it waits in the outbox"));

    ASSERT_TRUE(service.setFault("indberetning", "none"));
    clock.advance(600);
    ASSERT_TRUE(waitForOutboxCount(0));
    EXPECT_EQ(bodiesReceived().last(), body);
    EXPECT_EQ(sender->nextAttempt(), std::nullopt);
}

TEST_F(ReportSenderTest, AReportHandedOverWhileAnotherIsUnderWayIsAnnouncedWhenItFails) {
    client->setTransferTimeout(10000);
    ASSERT_TRUE(service.setFault("indberetning", "delay:3000"));
    Outcomes outcomes(*sender);
    ASSERT_TRUE(submitAndWait(*sender, reportOf("1234", "4711"), "4711"));
    ASSERT_TRUE(waitUntil([&] { return service.reports().size() == 1; })); // stored, answer held
    ASSERT_TRUE(submitAndWait(*sender, reportOf("1234", "4712"), "4712"));
    ASSERT_TRUE(service.setFault("indberetning", "status:500"));
    ASSERT_TRUE(waitUntil([&] { return !outcomes.failed.empty(); }));
    ASSERT_EQ(outcomes.answered.size(), 1u); // the first was delivered
    EXPECT_EQ(alertTitles(), (QStringList{"Indberetning", "Forbindelse"}));
}

// The employee who handed the report over sees the verdict with the time before anyone hears
// that the report was answered.
TEST_F(ReportSenderTest, TheVerdictIsShownWithTheTimeBeforeTheReportIsAnswered) {
    clock.advance(5 * 60 + 9); // 09:05:09
    QStringList heard;
    QObject::connect(sender.get(), &ReportSender::reportAnswered, sender.get(),
                     [&] { heard.append(alertTitles().join(',')); });
    ASSERT_TRUE(submitAndWait(*sender, reportOf("1234"), "4711"));
    ASSERT_TRUE(waitUntil([&] { return !heard.isEmpty(); }));
    EXPECT_EQ(heard, QStringList{"Indberetning"});
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].message, "Indberetningen blev modtaget\n 09:05:09");
}

// A report that ended is kept for its days, and deleted by a later verdict once they are over;
// a report that ended since is kept.
TEST_F(ReportSenderTest, AnEndedReportIsDeletedByALaterVerdictOnceItsDaysAreOver) {
    Outcomes outcomes(*sender);
    const QDateTime madeAt = Clock::now();
    const std::optional<std::int64_t> first = submitAndWait(*sender, reportOf("1234"), "4711");
    ASSERT_TRUE(waitUntil([&] { return outcomes.answered.size() == 1; }));
    clock.advance(2 * 3600);
    ASSERT_TRUE(submitAndWait(*sender, reportOf("1234"), "4711"));
    ASSERT_TRUE(waitUntil([&] { return outcomes.answered.size() == 2; }));
    EXPECT_EQ(store->outbox().MadeBy("4711", madeAt).size(), 2u);

    clock.advance(7 * 24 * 3600 - 3600);
    const std::optional<std::int64_t> third = submitAndWait(*sender, reportOf("1234"), "4711");
    ASSERT_TRUE(waitUntil([&] { return outcomes.answered.size() == 3; }));
    std::vector<std::int64_t> kept;
    for (const OutboxReport& report : store->outbox().MadeBy("4711", madeAt)) {
        kept.push_back(report.id);
    }
    ASSERT_TRUE(first && third);
    EXPECT_EQ(kept.size(), 2u);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), *first), 0);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), *third), 1);
}

TEST_F(ReportSenderTest, AnyWholeReplyOfTheServiceSendsWhatWaits) {
    ASSERT_TRUE(service.setFault("indberetning", "drop"));
    Outcomes outcomes(*sender);
    ASSERT_TRUE(submitAndWait(*sender, reportOf("1234"), "4711"));
    ASSERT_TRUE(waitUntil([&] { return outcomes.failed.size() == 1; }));
    ASSERT_TRUE(service.setFault("indberetning", "none"));
    // Long before the timer is due, a sign-in's reply says the service is there again.
    Login login;
    login.setUsername("4712");
    login.setPassword("demo4712");
    const std::unique_ptr<SignInJob> signIn = client->InitiateLogin(login);
    ASSERT_TRUE(waitUntil([&] { return outcomes.answered.size() == 1; }));
    EXPECT_EQ(waiting(), 0);
}

TEST_F(ReportSenderTest, AReportNotDeliveredWithinTwelveHoursIsDroppedAndTheEmployeeToldOnce) {
    ASSERT_TRUE(service.setFault("indberetning", "status:500"));
    Outcomes outcomes(*sender);
    ASSERT_TRUE(submitAndWait(*sender, reportOf("1234"), "4711"));
    ASSERT_TRUE(waitUntil([&] { return outcomes.failed.size() == 1; }));
    clock.advance(11 * 3600 + 3599); // the timer's attempts meanwhile, none of them waited for
    ASSERT_TRUE(waitUntil([&] { return sender->nextAttempt().has_value(); }));
    const int attempts = service.requestsTo("indberetning");
    alerts.shown.clear();

    clock.advance(600); // past twelve hours: the next attempt drops it instead
    EXPECT_EQ(waiting(), 0);
    EXPECT_EQ(sender->waitingCount(), 0);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].title, "Indberetning");
    EXPECT_EQ(alerts.shown[0].message,
              "1 indberetning kunne ikke sendes inden for 12 timer og er slettet");
    EXPECT_TRUE(log.contains("dropped: not delivered within 12 hours"));
    sender->SendWaiting();
    clock.advance(3600);
    EXPECT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(service.requestsTo("indberetning"), attempts);
}

// The disk is full when a report's end is to be recorded: it is delivered once and dropped once,
// never sent again, the count says it no longer waits, and it leaves the store once the disk
// has room again.
TEST_F(ReportSenderTest, AReportThatEndedOnAFullDiskIsNeverSentAgain) {
    struct Case {
        const char* name;
        const char* fault; // of the service before the disk fills up
        int lateBy;        // seconds advanced once the disk is full
        const char* alert;
    };
    const Case cases[] = {
        {"delivered", "delay:300", 0, "Indberetningen blev modtaget\n"},
        {"dropped after twelve hours", "status:500", 12 * 3600,
         "1 indberetning kunne ikke sendes inden for 12 timer og er slettet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stop();
        PowerCutDisk disk;
        start();
        alerts.shown.clear();
        ASSERT_TRUE(service.setFault("indberetning", c.fault));
        const int before = service.requestsTo("indberetning");
        Outcomes outcomes(*sender);
        ASSERT_TRUE(submitAndWait(*sender, reportOf("1234"), "4711"));
        ASSERT_TRUE(waitUntil([&] { return service.requestsTo("indberetning") == before + 1; }));
        disk.setFull(true);
        if (c.lateBy > 0) {
            ASSERT_TRUE(waitUntil([&] { return outcomes.failed.size() == 1; }));
            alerts.shown.clear();
            // The attempt the timer makes on the way fails too; the next one is past the limit.
            clock.advance(c.lateBy);
            ASSERT_TRUE(waitUntil([&] { return outcomes.failed.size() == 2; }));
            clock.advance(600);
        }
        ASSERT_TRUE(waitUntil([&] { return !alerts.shown.empty(); }));
        for (int seconds : {30, 60, 120, 300, 600, 600}) {
            clock.advance(seconds);
            sender->SendWaiting();
        }
        EXPECT_EQ(service.requestsTo("indberetning"), before + (c.lateBy > 0 ? 2 : 1));
        ASSERT_EQ(alerts.shown.size(), 1u) << alertTitles().join('|').toStdString();
        EXPECT_TRUE(alerts.shown[0].message.startsWith(QString(c.alert)))
            << alerts.shown[0].message.toStdString();
        EXPECT_EQ(sender->waitingCount(), 0);
        EXPECT_EQ(waiting(), 1); // still in the store

        disk.setFull(false);
        clock.advance(600);
        EXPECT_EQ(waiting(), 0);
        EXPECT_EQ(sender->nextAttempt(), std::nullopt);
        ASSERT_TRUE(service.setFault("indberetning", "none"));
        stop();
    }
    start();
}

// The service stored a report but its answer was lost: the retry carries the same key and the
// same body, so the service keeps the report once and answers it as before.
TEST_F(ReportSenderTest, ARetryAfterALostAnswerIsStoredOnce) {
    ASSERT_TRUE(service.setFault("indberetning", "drop"));
    Outcomes outcomes(*sender);
    const QString body = reportOf("1234");
    ASSERT_TRUE(submitAndWait(*sender, body, "4711"));
    ASSERT_TRUE(waitUntil([&] { return outcomes.failed.size() == 1; }));
    const QString key = store->outbox().Oldest()->key;
    ASSERT_FALSE(key.isEmpty());
    ASSERT_TRUE(service.setFault("indberetning", "none"));
    clock.advance(30);
    ASSERT_TRUE(waitUntil([&] { return outcomes.answered.size() == 1; }));
    EXPECT_TRUE(outcomes.answered[0].second);
    const QList<QJsonObject> reports = service.reports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0]["body"].toString(), body);
    EXPECT_EQ(reports[0]["idempotency_key"].toString(), key);
    EXPECT_EQ(service.requestsTo("indberetning"), 2);
}

// Two employees share the device: the reports of both wait, each goes out in the other's
// session, and each verdict reaches only its owner: shown to the one who just handed the report
// over, else kept on the report and told once at the owner's next sign-in. Each sees only their
// own reports counted.
TEST_F(ReportSenderTest, TwoEmployeesEachSeeOnlyTheirOwnReportsAndVerdicts) {
    ASSERT_TRUE(service.setFault("indberetning", "status:500"));
    Outcomes outcomes(*sender);
    const std::int64_t of4711 =
        submitAndWait(*sender, reportOf("9999", "4711"), "4711").value_or(0);
    ASSERT_TRUE(waitUntil([&] { return outcomes.failed.size() == 1; }));
    EXPECT_EQ(sender->waitingCount(), 1);
    sender->endSession();
    EXPECT_EQ(sender->waitingCount(), 0);

    sender->beginSession("4712");
    EXPECT_EQ(sender->waitingCount(), 0); // 4711's report is not 4712's to see
    const std::int64_t of4712 =
        submitAndWait(*sender, reportOf("1234", "4712"), "4712").value_or(0);
    ASSERT_TRUE(waitUntil([&] { return outcomes.failed.size() == 3; }));
    clock.advance(2);
    EXPECT_EQ(sender->waitingCount(), 1);
    // Each press was told that its report could not be sent, and no one of the other's.
    EXPECT_EQ(alertTitles(), (QStringList{"Forbindelse", "Forbindelse"}));

    ASSERT_TRUE(service.setFault("indberetning", "none"));
    clock.advance(60);
    ASSERT_TRUE(waitUntil([&] { return outcomes.answered.size() == 2; }));
    EXPECT_EQ(outcomes.answered[0], std::make_pair(of4711, false));
    EXPECT_EQ(outcomes.answered[1], std::make_pair(of4712, true));
    // 4712 sees the verdict of their own report only.
    ASSERT_EQ(alerts.shown.size(), 3u) << alertTitles().join('|').toStdString();
    EXPECT_EQ(alerts.shown[2].title, "Indberetning");
    EXPECT_TRUE(alerts.shown[2].message.startsWith("Indberetningen blev modtaget\n "));
    EXPECT_EQ(sender->waitingCount(), 0);
    sender->endSession();

    sender->beginSession("4711");
    ASSERT_EQ(alerts.shown.size(), 4u);
    EXPECT_EQ(alerts.shown[3].title, "Indberetninger");
    EXPECT_EQ(alerts.shown[3].message, "Siden sidst:\n1 indberetning blev afvist");
    sender->endSession();
    sender->beginSession("4711");
    sender->endSession();
    sender->beginSession("4712");
    EXPECT_EQ(alerts.shown.size(), 4u); // each told once
}

// Only status 200 with the service's answer is a verdict: another success status leaves the
// report waiting, to be sent again.
TEST_F(ReportSenderTest, ASuccessStatusOtherThan200IsNoVerdict) {
    for (const char* fault : {"status:201", "status:202"}) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(service.setFault("indberetning", fault));
        Outcomes outcomes(*sender);
        const std::int64_t id = submitAndWait(*sender, reportOf("1234"), "4711").value_or(0);
        ASSERT_TRUE(waitUntil([&] { return !outcomes.failed.empty(); }));
        EXPECT_TRUE(outcomes.answered.empty());
        ASSERT_TRUE(store->outbox().Oldest());
        EXPECT_EQ(store->outbox().Oldest()->id, id);
        ASSERT_TRUE(service.setFault("indberetning", "none"));
        clock.advance(30);
        ASSERT_TRUE(waitUntil([&] { return outcomes.answered.size() == 1; }));
        EXPECT_EQ(waiting(), 0);
    }
}

// A report made while an older one waits for its back-off goes after it, never before.
TEST_F(ReportSenderTest, ANewReportNeverOvertakesAnOlderOneWaitingForItsBackOff) {
    ASSERT_TRUE(service.setFault("indberetning", "status:500"));
    Outcomes outcomes(*sender);
    const std::int64_t older = submitAndWait(*sender, reportOf("1234"), "4711").value_or(0);
    ASSERT_TRUE(waitUntil([&] { return outcomes.failed.size() == 1; }));
    const std::int64_t newer = submitAndWait(*sender, reportOf("1250"), "4711").value_or(0);
    ASSERT_TRUE(waitUntil([&] { return outcomes.failed.size() == 3; }));
    const std::vector<OutboxReport> queued = store->outbox().Waiting();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].attempts, 2);
    EXPECT_EQ(queued[1].attempts, 0); // never tried while the older one waits
    ASSERT_TRUE(service.setFault("indberetning", "none"));
    clock.advance(60);
    ASSERT_TRUE(waitUntil([&] { return outcomes.answered.size() == 2; }));
    EXPECT_EQ(outcomes.answered[0].first, older);
    EXPECT_EQ(outcomes.answered[1].first, newer);
}

// A report is sent until it is twelve hours old, and a report exactly twelve hours old is
// dropped without a request.
TEST_F(ReportSenderTest, AReportExactlyTwelveHoursOldIsDropped) {
    struct Case {
        int ageSeconds;
        bool dropped;
    };
    for (const Case c : {Case{12 * 3600 - 1, false}, Case{12 * 3600, true}}) {
        SCOPED_TRACE(c.ageSeconds);
        Outcomes outcomes(*sender);
        alerts.shown.clear();
        const int before = service.requestsTo("indberetning");
        const std::int64_t id =
            store->outbox()
                .Add(reportOf("1234"), "4711", clock.now().addSecs(-c.ageSeconds))
                .value_or(0);
        ASSERT_GT(id, 0);
        sender->SendWaiting();
        if (c.dropped) {
            EXPECT_EQ(waiting(), 0);
            EXPECT_EQ(alertTitles(), QStringList{"Indberetning"});
            EXPECT_EQ(service.requestsTo("indberetning"), before);
            for (const OutboxReport& report :
                 store->outbox().MadeBy("4711", clock.now().addDays(-1))) {
                EXPECT_EQ(report.status,
                          report.id == id ? ReportStatus::GivenUp : ReportStatus::Received);
            }
        } else {
            ASSERT_TRUE(waitUntil([&] { return outcomes.answered.size() == 1; }));
            EXPECT_EQ(service.requestsTo("indberetning"), before + 1);
        }
    }
}

TEST_F(ReportSenderTest, AReportWhoseTimeCannotBeReadIsSentNotDropped) {
    stop();
    {
        SQLDataController lastRun(documents.path());
        ASSERT_TRUE(lastRun.outbox().Add(reportOf("1234"), "4711", clock.now()));
        sqlite3* connection = nullptr;
        ASSERT_EQ(sqlite3_open(lastRun.dbPath().toUtf8().constData(), &connection), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(connection, "UPDATE Outbox SET created = 'gestern'", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(connection);
    }
    clock.advance(13 * 3600);
    start();
    Outcomes outcomes(*sender);
    sender->SendWaiting();
    ASSERT_TRUE(waitUntil([&] { return outcomes.answered.size() == 1; }));
    EXPECT_EQ(bodiesReceived(), QStringList{reportOf("1234")});
    EXPECT_FALSE(log.contains("dropped"));
}

TEST_F(ReportSenderTest, AReportWaitingWhenTheAppStopsGoesOutAfterTheRestartAsItWasMade) {
    ASSERT_TRUE(service.setFault("indberetning", "status:500"));
    Outcomes outcomes(*sender);
    const QString body = reportOf("1250", "4712");
    ASSERT_TRUE(submitAndWait(*sender, body, "4712"));
    ASSERT_TRUE(waitUntil([&] { return outcomes.failed.size() == 1; }));
    stop();
    ASSERT_TRUE(service.setFault("indberetning", "none"));
    clock.advance(60); // the app is started again a minute later

    start();
    EXPECT_EQ(waiting(), 1);
    EXPECT_EQ(sender->waitingCount(), 0); // 4712's, not for 4711 on screen to count
    Outcomes afterRestart(*sender);
    sender->SendWaiting(); // as the app delegate does at launch
    ASSERT_TRUE(waitUntil([&] { return afterRestart.answered.size() == 1; }));
    EXPECT_EQ(bodiesReceived().last(), body);
    EXPECT_TRUE(bodiesReceived().last().endsWith("&oprettet_af=4712"));
    EXPECT_EQ(waiting(), 0);
    EXPECT_TRUE(log.contains("is sent again after 1 failed attempt(s); last: status 500"));
    EXPECT_TRUE(log.contains("is left from an earlier run; if it was being sent when the app "
                             "stopped, the service may receive it twice"));
}

// On a slow disk, each of many reports is on the disk when the sender hears it is stored and when
// its request reaches the service: a power cut at either instant keeps it.
TEST(ReportSenderDurability, EveryReportIsOnTheDiskBeforeItsRequestReachesTheService) {
    TestClock clock;
    QTemporaryDir documents;
    PowerCutDisk disk(std::chrono::milliseconds(5));
    ScriptedServer service(
        ScriptedServer::Script{{{ScriptedServer::answer(200, R"([{"resultat":"OK"}])")}}});
    ASSERT_TRUE(service.isListening());
    SQLDataController store(documents.path());
    StoreWriter writer(documents.path());
    RESTDataController client(service.baseURL().toString());
    ReportSender sender(store.outbox(), writer, client, nullptr, 12h);
    // How many reports a power cut now would leave waiting in the outbox.
    const auto keptByAPowerCut = [&] {
        QTemporaryDir afterPowerCut;
        if (!disk.writeSurvivors(afterPowerCut.path())) {
            return -1;
        }
        // Read past the disk under test, which would take the copy for a file of its own.
        sqlite3* survivor = nullptr;
        sqlite3_stmt* count = nullptr;
        int reports = -1;
        if (sqlite3_open_v2(QDir(afterPowerCut.path()).filePath("appdb.sqlite3").toUtf8(),
                            &survivor, SQLITE_OPEN_READWRITE, "unix") == SQLITE_OK &&
            sqlite3_prepare_v2(survivor, "SELECT count(*) FROM Outbox WHERE status = 'waiting'", -1,
                               &count, nullptr) == SQLITE_OK &&
            sqlite3_step(count) == SQLITE_ROW) {
            reports = sqlite3_column_int(count, 0);
        }
        sqlite3_finalize(count);
        sqlite3_close(survivor);
        return reports;
    };
    std::vector<int> keptAtArrival;
    service.setHeadListener([&] { keptAtArrival.push_back(keptByAPowerCut()); });
    Outcomes outcomes(sender);
    const int presses = 20;
    for (int press = 1; press <= presses; ++press) {
        SCOPED_TRACE(press);
        ASSERT_TRUE(submitAndWait(sender, reportOf(QString::number(press)), "4711"));
        EXPECT_EQ(keptByAPowerCut(), 1);
        ASSERT_TRUE(waitUntil([&] { return outcomes.answered.size() == std::size_t(press); }));
    }
    EXPECT_EQ(keptAtArrival, std::vector<int>(presses, 1));
}

} // namespace
