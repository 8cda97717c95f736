#include "CannedReplyServer.h"
#include "Clock.h"
#include "DevServiceProcess.h"
#include "LogCapture.h"
#include "RESTDataController.h"
#include "RecordingScreens.h"
#include "Wait.h"

#include <QJsonArray>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QString passwordWithFormCharacters = QStringLiteral("pa ss&w=rd+%41");
const QString reportBody = QStringLiteral(
    "ss_kortnr=1234&ss_postnr=6000&ss_l_pris_bf92=11.39&ss_l_pris_diesel=10.19&ss_p_pris_bf92="
    "11.09&ss_p_pris_diesel=9.89&k1_BKonto=55501&k1_pris_bf92=11.05&k1_pris_diesel=9.89&"
    "oprettet_af=4711");

Login login(const QString& username, const QString& password) {
    Login credentials;
    credentials.setUsername(username);
    credentials.setPassword(password);
    return credentials;
}

// A client of a fresh development service, with recording screens and alerts.
class ServiceClient : public testing::Test {
protected:
    explicit ServiceClient(const QStringList& faults = {}) : service(faults) {}

    void SetUp() override {
        ASSERT_TRUE(service.isRunning());
        client = std::make_unique<RESTDataController>(service.baseURL().toString());
        client->setAlertPresenter(&alerts);
    }

    // Waits until the service has seen `count` requests and returns them.
    QList<QJsonObject> requestsSeen(qsizetype count) {
        QList<QJsonObject> seen;
        waitUntil([&] { return (seen = service.requests()).size() >= count; },
                  std::chrono::seconds(5));
        return seen;
    }

    LogCapture log{LogCapture::Trace::on};
    Journal journal;
    RecordingSignInScreen signIn{journal};
    RecordingReportingScreen reporting{journal};
    RecordingReportSender sender{journal};
    RecordingAlerts alerts{journal};
    DevServiceProcess service;
    std::unique_ptr<RESTDataController> client;
};

} // namespace

TEST_F(ServiceClient, EachRequestReachesTheServiceWithItsMethodPathAndBody) {
    client->InitiateStationList(&signIn);
    ASSERT_TRUE(waitUntil([&] { return signIn.retrieved.size() == 1; }));
    client->InitiateLogin(login("4711", "demo4711"), &signIn);
    ASSERT_TRUE(waitUntil([&] { return signIn.logins.size() == 1; }));
    client->InitiateSSData("1234", &reporting);
    ASSERT_TRUE(waitUntil([&] { return reporting.loads == 1; }));
    client->XmitPrices(&sender, reportBody);
    ASSERT_TRUE(waitUntil([&] { return sender.verdicts.size() == 1; }));

    const QList<QJsonObject> seen = requestsSeen(4);
    ASSERT_EQ(seen.size(), 4);
    const struct {
        const char* method;
        const char* path;
        qint64 bodyLength;
    } expected[] = {
        {"GET", "/tolvavaldor/restful/service/ssChunk", 0},
        {"POST", "/tolvavaldor/restful/service/login", 29},
        {"GET", "/tolvavaldor/restful/service/ssData/1234", 0},
        {"POST", "/tolvavaldor/restful/service/indberetning", reportBody.size()},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].path);
        EXPECT_EQ(seen[i]["method"].toString(), expected[i].method);
        EXPECT_EQ(seen[i]["path"].toString(), expected[i].path);
        EXPECT_EQ(seen[i]["body_length"].toInteger(), expected[i].bodyLength);
        if (QLatin1String(expected[i].method) == QLatin1String("POST")) {
            EXPECT_EQ(seen[i]["content_type"].toString(), "application/x-www-form-urlencoded");
            EXPECT_EQ(seen[i]["content_length"].toVariant().toLongLong(), expected[i].bodyLength);
        }
    }

    const QList<QJsonObject> reports = service.reports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0]["body"].toString(), reportBody);
    EXPECT_EQ(reports[0]["employee"].toString(), "4711");

    EXPECT_EQ(log.count("request: "), 2); // the station list and the sign-in only
    EXPECT_TRUE(log.contains("request: " + service.baseURL().toString() +
                             "/tolvavaldor/restful/service/login"));
    EXPECT_TRUE(log.contains("connectionDidFinishLoading status=200 length="));
    EXPECT_FALSE(log.contains("demo4711"));
}

TEST_F(ServiceClient, StationNumberStaysOnePathSegment) {
    client->InitiateSSData("../login", &reporting);
    ASSERT_TRUE(waitUntil([&] { return alerts.alerts.size() == 1; })); // no such station
    // A URL path cannot carry ".." as a value: it would climb out of ssData.
    client->InitiateSSData("..", &reporting);
    ASSERT_TRUE(waitUntil([&] { return alerts.alerts.size() == 2; }));
    EXPECT_EQ(alerts.alerts[1].title, "Forbindelse");
    EXPECT_TRUE(log.contains("request refused: an endpoint component may not be"));

    const QList<QJsonObject> seen = requestsSeen(1);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0]["path"].toString(), "/tolvavaldor/restful/service/ssData/..%2Flogin");
    EXPECT_EQ(reporting.loads, 0);
    EXPECT_EQ(reporting.failures, 2);
}

TEST_F(ServiceClient, PasswordWithFormCharactersArrivesUnchanged) {
    client->InitiateLogin(login("4714", passwordWithFormCharacters), &signIn);
    ASSERT_TRUE(waitUntil([&] { return signIn.logins.size() == 1; }));
    ASSERT_TRUE(signIn.logins[0]);
    EXPECT_EQ(signIn.logins[0]->employeeID(), "4714");
    EXPECT_EQ(signIn.logins[0]->employeeType(), "HK");

    // One character less must not pass: the service compares what it received.
    client->InitiateLogin(login("4714", passwordWithFormCharacters.chopped(1)), &signIn);
    ASSERT_TRUE(waitUntil([&] { return signIn.logins.size() == 2; }));
    EXPECT_FALSE(signIn.logins[1]);

    for (const QString& line : log.lines()) {
        EXPECT_FALSE(line.contains("ss&w") || line.contains("ss%26w") || line.contains("pa+ss"))
            << line.toStdString();
    }
}

TEST_F(ServiceClient, SignInFillsTheOneResultListAndStationDataRefillsIt) {
    const auto list = client->InitiateLogin(login("4711", "demo4711"), &signIn);
    ASSERT_TRUE(waitUntil([&] { return signIn.logins.size() == 1; }));
    ASSERT_TRUE(signIn.logins[0]);
    EXPECT_EQ(signIn.logins[0]->employeeType(), "SS");
    EXPECT_EQ(signIn.logins[0]->relatedStations(), (QStringList{"1234", "1250"}));
    ASSERT_GE(list->size(), 2u);
    EXPECT_EQ(list->front()->shortID(), "1234");
    EXPECT_EQ(list->front()->validationLimit_warning(), "50");
    EXPECT_EQ(list->front()->validationLimit_error(), "300");
    EXPECT_EQ((*list)[1]->distance(), "850"); // a number in the reply

    const auto stationData = client->InitiateSSData("1250", &reporting);
    EXPECT_EQ(stationData, list);
    EXPECT_TRUE(list->empty());
    ASSERT_TRUE(waitUntil([&] { return reporting.loads == 1; }));
    ASSERT_FALSE(list->empty());
    EXPECT_EQ(list->front()->shortID(), "1250");
    EXPECT_TRUE(list->front()->validationLimit_warning().isEmpty());
}

TEST_F(ServiceClient, RepliesOfUnexpectedTypesDecodeWithoutStopping) {
    // 4713's reply holds "valideringer": false, 4715's no station at all.
    const auto list = client->InitiateLogin(login("4713", "demo4713"), &signIn);
    ASSERT_TRUE(waitUntil([&] { return signIn.logins.size() == 1; }));
    ASSERT_TRUE(signIn.logins[0]);
    ASSERT_FALSE(list->empty());
    EXPECT_FALSE(list->front()->company().isEmpty());
    EXPECT_TRUE(list->front()->validationLimit_warning().isEmpty());
    EXPECT_TRUE(list->front()->validationLimit_error().isEmpty());

    client->InitiateLogin(login("4715", "demo4715"), &signIn);
    ASSERT_TRUE(waitUntil([&] { return signIn.logins.size() == 2; }));
    ASSERT_TRUE(signIn.logins[1]);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_TRUE(list->front()->company().isEmpty());
    EXPECT_EQ(list->front()->validationLimit_warning(), "50");
}

TEST_F(ServiceClient, ReportVerdictIsShownWithTheTimeBeforeTheSenderHearsIt) {
    Clock::setSource([] { return QDateTime(QDate(2026, 5, 4), QTime(7, 5, 9)); });
    client->XmitPrices(&sender, reportBody);
    ASSERT_TRUE(waitUntil([&] { return sender.verdicts.size() == 1; }));
    Clock::setSource({});
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].title, "Indberetning");
    EXPECT_EQ(alerts.alerts[0].message, "Indberetningen blev modtaget\n 07:05:09");
    EXPECT_EQ(journal.entries, (QStringList{"alert Indberetning", "ReportDelivered"}));
    EXPECT_EQ(sender.verdicts, std::vector<bool>{true});
}

// The sender keeps the report and decides what the employee is told: the client shows nothing.
TEST_F(ServiceClient, AReportWithoutAnAnswerTellsItsSenderWhyAndShowsNoAlert) {
    client->setTransferTimeout(200);
    for (const char* mode : {"status:500", "drop"}) {
        SCOPED_TRACE(mode);
        journal.entries.clear();
        sender.undelivered.clear();
        ASSERT_TRUE(service.setFault("indberetning", mode));
        client->XmitPrices(&sender, reportBody);
        ASSERT_TRUE(
            waitUntil([&] { return !sender.undelivered.isEmpty(); }, std::chrono::seconds(5)));
        EXPECT_EQ(journal.entries, QStringList{"ReportNotDelivered"});
    }
    EXPECT_TRUE(sender.verdicts.empty());
    EXPECT_EQ(reporting.failures, 0); // station data did not fail
}

TEST_F(ServiceClient, EveryWholeReplyOfAnotherRequestIsHeardButNotAReportsOwn) {
    int heard = 0;
    client->setWholeReplyListener([&] { ++heard; });
    ASSERT_TRUE(service.setFault("ssData", "status:500"));
    client->InitiateSSData("1234", &reporting);
    ASSERT_TRUE(waitUntil([&] { return reporting.failures == 1; }));
    EXPECT_EQ(heard, 1); // a whole reply, though an error status
    client->InitiateSSData("1234", &reporting);
    client->XmitPrices(&sender, reportBody);
    ASSERT_TRUE(waitUntil([&] { return reporting.failures == 2 && sender.verdicts.size() == 1; }));
    EXPECT_EQ(heard, 2);
    ASSERT_TRUE(service.setFault("indberetning", "status:500"));
    client->XmitPrices(&sender, reportBody);
    ASSERT_TRUE(waitUntil([&] { return sender.undelivered.size() == 1; }));
    EXPECT_EQ(sender.undelivered[0], "status 500");
    EXPECT_EQ(heard, 2);
}

TEST_F(ServiceClient, StationListRefreshOverlappingASignInReachesItsOwnCaller) {
    // The refresh is held back long enough for the sign-in to be answered first even on a slow,
    // busy machine, so its reply arrives while the sign-in's stations are in use.
    ASSERT_TRUE(service.setFault("ssChunk", "delay:1500"));
    RecordingSignInScreen refreshing(journal);
    client->InitiateStationList(&refreshing);
    const auto list = client->InitiateLogin(login("4712", "demo4712"), &signIn);

    ASSERT_TRUE(waitUntil([&] { return signIn.logins.size() == 1; }));
    ASSERT_TRUE(refreshing.retrieved.empty());
    ASSERT_TRUE(waitUntil([&] { return refreshing.retrieved.size() == 1; }));
    ASSERT_EQ(signIn.logins.size(), 1u);
    ASSERT_TRUE(signIn.logins[0]);
    EXPECT_EQ(signIn.logins[0]->employeeID(), "4712");
    EXPECT_TRUE(signIn.retrieved.empty());
    EXPECT_TRUE(refreshing.logins.empty());
    EXPECT_GE(refreshing.retrieved[0].size(), 60u);
    // The station list has its own list; the sign-in's stations stay where they were.
    ASSERT_FALSE(list->empty());
    EXPECT_EQ(list->front()->shortID(), "1250");
    EXPECT_EQ(journal.entries, (QStringList{"ProcessLogin", "RetrieveStations"}));
}

TEST_F(ServiceClient, OverlappingSignInsDoNotAddUpInTheList) {
    ASSERT_TRUE(service.setFault("login", "delay:100"));
    const auto list = client->InitiateLogin(login("4711", "demo4711"), &signIn);
    client->InitiateLogin(login("4711", "demo4711"), &signIn);
    ASSERT_TRUE(waitUntil([&] { return signIn.logins.size() == 2; }));
    const size_t stations = list->size();
    client->InitiateLogin(login("4711", "demo4711"), &signIn);
    ASSERT_TRUE(waitUntil([&] { return signIn.logins.size() == 3; }));
    EXPECT_EQ(list->size(), stations);
}

TEST_F(ServiceClient, ScreenGoneBeforeItsReplyIsNotCalled) {
    ASSERT_TRUE(service.setFault("login", "delay:100"));
    auto leaving = std::make_unique<RecordingSignInScreen>(journal);
    client->InitiateLogin(login("4711", "demo4711"), leaving.get());
    client->InitiateStationList(&signIn);
    leaving.reset();
    ASSERT_TRUE(waitUntil([&] { return log.count("connectionDidFinishLoading status=200") == 2; }));
    EXPECT_EQ(journal.entries, (QStringList{"RetrieveStations"}));
}

TEST_F(ServiceClient, HttpErrorStatusShowsTheConnectionAlertAndTheNextRequestWorks) {
    for (const char* status : {"status:500", "status:404"}) {
        SCOPED_TRACE(status);
        journal.entries.clear();
        ASSERT_TRUE(service.setFault("login", status));
        client->InitiateLogin(login("4711", "demo4711"), &signIn);
        ASSERT_TRUE(waitUntil([&] { return !alerts.alerts.empty(); }));
        EXPECT_EQ(alerts.alerts.back().title, "Forbindelse");
        EXPECT_EQ(alerts.alerts.back().message, "Kunne ikke forbinde til serveren");
        // The screen waiting for the sign-in hears that no answer comes.
        EXPECT_EQ(journal.entries, (QStringList{"alert Forbindelse", "ConnectionFailed"}));
        EXPECT_TRUE(signIn.logins.empty());
        alerts.alerts.clear();
    }
    EXPECT_TRUE(log.contains("connectionDidFinishLoading status=500 length="));
    EXPECT_FALSE(log.contains("connection:didFailWithError"));

    ASSERT_TRUE(service.setFault("login", "none"));
    client->InitiateLogin(login("4711", "demo4711"), &signIn);
    ASSERT_TRUE(waitUntil([&] { return signIn.logins.size() == 1; }));
    EXPECT_TRUE(signIn.logins[0]);
}

TEST_F(ServiceClient, BodyThatIsNotJsonIsAFailedRequestForEveryOperation) {
    for (const char* endpoint : {"ssChunk", "login", "ssData", "indberetning"}) {
        ASSERT_TRUE(service.setFault(endpoint, "notjson"));
    }
    client->InitiateStationList(&signIn);
    ASSERT_TRUE(waitUntil([&] { return log.contains("the stored list is kept"); }));
    EXPECT_TRUE(alerts.alerts.empty());    // nobody asked for the refresh
    EXPECT_TRUE(signIn.retrieved.empty()); // nothing reaches the station store

    const auto list = client->InitiateLogin(login("4711", "demo4711"), &signIn);
    ASSERT_TRUE(waitUntil([&] { return signIn.failures == 1; }));
    EXPECT_TRUE(signIn.logins.empty()); // not a rejection

    client->InitiateSSData("1234", &reporting);
    ASSERT_TRUE(waitUntil([&] { return reporting.failures == 1; }));
    EXPECT_EQ(reporting.loads, 0); // not a station without data
    EXPECT_TRUE(list->empty());

    client->XmitPrices(&sender, reportBody);
    ASSERT_TRUE(waitUntil([&] { return sender.undelivered.size() == 1; }));
    EXPECT_TRUE(sender.verdicts.empty()); // not refused: it waits to go again
    ASSERT_EQ(alerts.alerts.size(), 2u);  // the sign-in's and the station's
    for (const RecordingAlerts::Alert& alert : alerts.alerts) {
        EXPECT_EQ(alert.title, "Forbindelse");
    }
    EXPECT_EQ(log.count("NSJSONSerialization error="), 4);
    EXPECT_EQ(log.count("is not the service's answer"), 3);
}

TEST_F(ServiceClient, TransferThatBreaksShowsTheConnectionAlertAndEndsTheScreensWait) {
    client->setTransferTimeout(200);
    // Whatever Qt does with a broken transfer (it sends a GET again by itself), the deadline
    // ends the wait.
    TransportLimits limits = client->transportPolicy().limits();
    limits.deadline = std::chrono::milliseconds(1500);
    client->transportPolicy().setLimits(limits);
    // The background station-list refresh has nobody waiting and tells nobody: a log line only.
    const struct {
        const char* endpoint;
        const char* mode;
        QStringList journal;
    } cases[] = {
        {"ssChunk", "truncate", {}},
        {"login", "truncate", {"alert Forbindelse", "ConnectionFailed"}},
        {"ssData", "drop", {"alert Forbindelse", "ConnectionFailed"}},
        {"login", "drop", {"alert Forbindelse", "ConnectionFailed"}},
        {"ssChunk", "delay:1000", {}},
    };
    int failures = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.endpoint) + "=" + c.mode);
        journal.entries.clear();
        ASSERT_TRUE(service.setFault(c.endpoint, c.mode));
        const QString endpoint = QString::fromLatin1(c.endpoint);
        if (endpoint == "ssChunk") {
            client->InitiateStationList(&signIn);
        } else if (endpoint == "login") {
            client->InitiateLogin(login("4711", "demo4711"), &signIn);
        } else {
            client->InitiateSSData("1234", &reporting);
        }
        ++failures;
        ASSERT_TRUE(
            waitUntil([&] { return log.count("connection:didFailWithError error=") == failures; },
                      std::chrono::seconds(5)))
            << log.lines().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(journal.entries, c.journal);
        ASSERT_TRUE(service.setFault(c.endpoint, "none"));
    }
    EXPECT_FALSE(log.contains("connectionDidFinishLoading"));
    EXPECT_EQ(alerts.alerts.size(), std::size(cases) - 2);
    EXPECT_EQ(log.count("station list not refreshed ("), 2);
    EXPECT_TRUE(signIn.retrieved.empty());
    EXPECT_TRUE(signIn.logins.empty());
    EXPECT_EQ(reporting.loads, 0);
}

TEST(ServiceClientConnection, RefusedConnectionShowsTheConnectionAlertAndEndsTheWait) {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close(); // nothing listens there now

    LogCapture log;
    Journal journal;
    RecordingSignInScreen signIn(journal);
    RecordingAlerts alerts(journal);
    RESTDataController client(QStringLiteral("http://127.0.0.1:%1").arg(port));
    client.setAlertPresenter(&alerts);
    client.InitiateLogin(login("4711", "demo4711"), &signIn);
    ASSERT_TRUE(waitUntil([&] { return signIn.failures == 1; }));
    EXPECT_TRUE(log.contains("connection:didFailWithError error="));
    EXPECT_EQ(journal.entries, (QStringList{"alert Forbindelse", "ConnectionFailed"}));
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].message, "Kunne ikke forbinde til serveren");

    // A new attempt sends again and fails the same way, once.
    client.InitiateLogin(login("4711", "demo4711"), &signIn);
    ASSERT_TRUE(waitUntil([&] { return signIn.failures == 2; }));
    EXPECT_EQ(alerts.alerts.size(), 2u);
    EXPECT_TRUE(signIn.logins.empty());
}

// A station list with an entry that is no station says nothing about the stations: the stored
// list must stay, and the log names the entry. Only a list of stations, or an empty array,
// reaches the store.
TEST(ServiceClientStationList, OnlyAnArrayOfStationsOrNoneReachesTheStore) {
    const struct {
        const char* body;
        bool reachesStore;
    } cases[] = {
        {"{}", false},
        {"[{\"x\":1}]", false},
        {"[{\"ssinfo\":1},{\"x\":{}}]", false},
        {"[{\"x\":1},{\"ssinfo\":{\"kortnr\":\"1234\"}}]", false},
        {"[]", true},
        {"[{\"ssinfo\":{\"kortnr\":\"1234\"}}]", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        CannedReplyServer server(c.body);
        ASSERT_TRUE(server.isListening());
        LogCapture log;
        Journal journal;
        RecordingSignInScreen signIn(journal);
        RecordingAlerts alerts(journal);
        RESTDataController client(server.baseURL().toString());
        client.setAlertPresenter(&alerts);
        client.InitiateStationList(&signIn);
        ASSERT_TRUE(waitUntil(
            [&] { return !journal.entries.isEmpty() || log.contains("the stored list is kept"); }));
        EXPECT_EQ(journal.entries,
                  c.reachesStore ? QStringList{"RetrieveStations"} : QStringList{});
        EXPECT_EQ(log.contains("entry 0 is no station"), c.body[0] == '[' && !c.reachesStore);
    }
}

// Only the latest station asked for reaches the screen: an earlier one's late answer would show
// a station other than the one chosen.
TEST_F(ServiceClient, ALaterStationDataRequestSupersedesAnEarlierOne) {
    ASSERT_TRUE(service.setFault("ssData", "delay:300"));
    client->InitiateSSData("1250", &reporting);
    ASSERT_TRUE(waitUntil([&] {
        const QList<QJsonObject> seen = service.requests();
        return std::any_of(seen.begin(), seen.end(), [](const QJsonObject& request) {
            return request["path"].toString().endsWith("/ssData/1250");
        });
    }));
    ASSERT_TRUE(service.setFault("ssData", "none"));
    const std::shared_ptr<ServiceStationList> list = client->InitiateSSData("1234", &reporting);
    EXPECT_TRUE(log.contains("station data request superseded by a later one"));
    ASSERT_TRUE(waitUntil([&] { return reporting.loads == 1; }));
    ASSERT_FALSE(list->empty());
    EXPECT_EQ(list->front()->shortID(), "1234");
    // Past the moment the earlier answer was due, nothing more arrives.
    EXPECT_FALSE(
        waitUntil([&] { return journal.entries.size() > 1; }, std::chrono::milliseconds(600)));
    EXPECT_EQ(journal.entries, QStringList{"viewDidLoad"});
    EXPECT_EQ(list->front()->shortID(), "1234");
}
