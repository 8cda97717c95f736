/*
 * Sends station-list, sign-in, station-data and report requests through RESTDataController to a
 * development service and checks both ends: what the service received, and what the callers and
 * the log were told. A recording caller starts a request with the client it is handed and notes
 * the outcome; the test then waits, since replies arrive later. The recorders of a test share one
 * Journal, so its entries also give the order of outcomes across callers. A fault set on the
 * service holds for one endpoint until it is changed, so it has to be in place before the request
 * it should affect.
 */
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

// Each special character breaks in its own way if it is sent unescaped in a form body: & ends the
// field, + turns into a space and %41 turns into A.
const QString passwordWithFormCharacters = QStringLiteral("pa ss&w=rd+%41");
// Already form-encoded and expected to arrive byte for byte. It must stay plain ASCII: the tests
// compare its size(), which counts UTF-16 units, with a length in bytes.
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

// A client of a fresh development service, with recording callers.
class ServiceClient : public testing::Test {
protected:
    explicit ServiceClient(const QStringList& faults = {}) : service(faults) {}

    // The client needs the service's address, so it is built only once the service is known to
    // run. A failed ASSERT here keeps the test body from running with a null client.
    void SetUp() override {
        ASSERT_TRUE(service.isRunning());
        client = std::make_unique<RESTDataController>(service.baseURL().toString());
    }

    // Waits until the service has seen `count` requests and returns them.
    QList<QJsonObject> requestsSeen(qsizetype count) {
        // Keeps the result of the last poll, so on a timeout the caller gets fewer than `count`
        // entries and must check the size before indexing.
        QList<QJsonObject> seen;
        waitUntil([&] { return (seen = service.requests()).size() >= count; },
                  std::chrono::seconds(5));
        return seen;
    }

    // Members are built in this order and destroyed in reverse: the journal exists before the
    // recorders that are given it, and the client goes first, while the recorders and the service
    // are still there.
    LogCapture log{LogCapture::Trace::on};
    Journal journal;
    RecordingSignInScreen signIn{journal};
    RecordingReportingScreen reporting{journal};
    RecordingReportSender sender{journal};
    DevServiceProcess service;
    std::unique_ptr<RESTDataController> client;
};

} // namespace

// Each request is answered before the next is sent, which fixes the order in which the service
// lists them and lets the table below be matched by index.
TEST_F(ServiceClient, EachRequestReachesTheServiceWithItsMethodPathAndBody) {
    signIn.refreshStations(*client);
    ASSERT_TRUE(waitUntil([&] { return signIn.retrieved.size() == 1; }));
    signIn.signIn(*client, login("4711", "demo4711"));
    ASSERT_TRUE(waitUntil([&] { return signIn.logins.size() == 1; }));
    reporting.loadStation(*client, "1234");
    ASSERT_TRUE(waitUntil([&] { return reporting.loads == 1; }));
    sender.send(*client, reportBody);
    ASSERT_TRUE(waitUntil([&] { return sender.verdicts.size() == 1; }));

    const QList<QJsonObject> seen = requestsSeen(4);
    // Stops the test before the loop can index past the end, and also catches a request that was
    // sent twice.
    ASSERT_EQ(seen.size(), 4);
    const struct {
        const char* method;
        const char* path;
        // The sign-in's 29 bytes depend on the credentials used above: 4711 and demo4711 take 4 +
        // 8 = 12, the remaining 17 are the form around them. Other credentials need another number
        // here.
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
            // Goes through QVariant because toInteger() gives 0 for a JSON string, while
            // toLongLong() reads a header value given either as text or as a number.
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
    // The address of the sign-in is logged, but its password must not be.
    EXPECT_FALSE(log.contains("demo4711"));
}

// A station number is a value, not a piece of path. The slash in "../login" has to be escaped as
// %2F, or the path would resolve to the login endpoint beside ssData.
TEST_F(ServiceClient, StationNumberStaysOnePathSegment) {
    reporting.loadStation(*client, "../login");
    ASSERT_TRUE(waitUntil([&] { return reporting.failures == 1; })); // no such station
    // A URL path cannot carry ".." as a value: it would climb out of ssData.
    reporting.loadStation(*client, "..");
    ASSERT_TRUE(waitUntil([&] { return reporting.failures == 2; }));
    // The refusal happens in the client, before anything is sent, yet the screen hears of it as a
    // failure like any other.
    EXPECT_TRUE(log.contains("request refused: an endpoint component may not be"));

    const QList<QJsonObject> seen = requestsSeen(1);
    // Two failures but one request: only "../login" went out, and ".." never reached the service.
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0]["path"].toString(), "/tolvavaldor/restful/service/ssData/..%2Flogin");
    EXPECT_EQ(reporting.loads, 0);
    EXPECT_EQ(reporting.failures, 2);
}

TEST_F(ServiceClient, PasswordWithFormCharactersArrivesUnchanged) {
    signIn.signIn(*client, login("4714", passwordWithFormCharacters));
    ASSERT_TRUE(waitUntil([&] { return signIn.logins.size() == 1; }));
    ASSERT_TRUE(signIn.logins[0]);
    EXPECT_EQ(signIn.logins[0]->employeeID(), "4714");
    EXPECT_EQ(signIn.logins[0]->employeeType(), "HK");

    // One character less must not pass: the service compares what it received.
    signIn.signIn(*client, login("4714", passwordWithFormCharacters.chopped(1)));
    ASSERT_TRUE(waitUntil([&] { return signIn.logins.size() == 2; }));
    // A rejected sign-in still adds an entry to logins, but an empty one. That sets it apart from
    // a failed request, which adds none.
    EXPECT_FALSE(signIn.logins[1]);

    for (const QString& line : log.lines()) {
        // Looks for pieces of the password in three spellings: as typed, with & percent-encoded,
        // and with the space written as + in a form body.
        EXPECT_FALSE(line.contains("ss&w") || line.contains("ss%26w") || line.contains("pa+ss"))
            << line.toStdString();
    }
}

TEST_F(ServiceClient, SignInAndStationDataEachFillAListOfTheirOwn) {
    // The list is returned at once and filled when the reply comes, so its contents mean nothing
    // before the wait below has ended.
    const auto list = signIn.signIn(*client, login("4711", "demo4711"));
    ASSERT_TRUE(waitUntil([&] { return signIn.logins.size() == 1; }));
    ASSERT_TRUE(signIn.logins[0]);
    EXPECT_EQ(signIn.logins[0]->employeeType(), "SS");
    EXPECT_EQ(signIn.logins[0]->relatedStations(), (QStringList{"1234", "1250"}));
    ASSERT_GE(list->size(), 2u);
    EXPECT_EQ(list->front()->shortID(), "1234");
    EXPECT_EQ(list->front()->validationLimit_warning(), "50");
    EXPECT_EQ(list->front()->validationLimit_error(), "300");
    EXPECT_EQ((*list)[1]->distance(), "850"); // a number in the reply

    const size_t signInStations = list->size();
    const auto stationData = reporting.loadStation(*client, "1250");
    EXPECT_NE(stationData, list);
    // Still empty because no events have been processed since the call; the reply can only be
    // handled during the wait that follows.
    EXPECT_TRUE(stationData->empty());
    ASSERT_TRUE(waitUntil([&] { return reporting.loads == 1; }));
    ASSERT_FALSE(stationData->empty());
    EXPECT_EQ(stationData->front()->shortID(), "1250");
    // The limits came with the sign-in's reply. Station data brings none here, and the new list
    // must not take them over from the other one.
    EXPECT_TRUE(stationData->front()->validationLimit_warning().isEmpty());
    // The sign-in's stations stay as they came.
    EXPECT_EQ(list->size(), signInStations);
    EXPECT_EQ(list->front()->shortID(), "1234");
}

TEST_F(ServiceClient, RepliesOfUnexpectedTypesDecodeWithoutStopping) {
    // 4713's reply holds "valideringer": false, 4715's no station at all.
    const auto list = signIn.signIn(*client, login("4713", "demo4713"));
    ASSERT_TRUE(waitUntil([&] { return signIn.logins.size() == 1; }));
    ASSERT_TRUE(signIn.logins[0]);
    ASSERT_FALSE(list->empty());
    // The wrongly typed field costs only its own values: the rest of the station is still decoded
    // and the limits stay empty.
    EXPECT_FALSE(list->front()->company().isEmpty());
    EXPECT_TRUE(list->front()->validationLimit_warning().isEmpty());
    EXPECT_TRUE(list->front()->validationLimit_error().isEmpty());

    const auto noStation = signIn.signIn(*client, login("4715", "demo4715"));
    ASSERT_TRUE(waitUntil([&] { return signIn.logins.size() == 2; }));
    ASSERT_TRUE(signIn.logins[1]);
    // A reply without stations still gives one entry. It has no company but carries the validation
    // limits, so code that uses the list cannot take a non-empty list as proof of a station.
    ASSERT_EQ(noStation->size(), 1u);
    EXPECT_TRUE(noStation->front()->company().isEmpty());
    EXPECT_EQ(noStation->front()->validationLimit_warning(), "50");
}

TEST_F(ServiceClient, AReportTheServiceTookIsDone) {
    sender.send(*client, reportBody);
    ASSERT_TRUE(waitUntil([&] { return sender.verdicts.size() == 1; }));
    EXPECT_EQ(journal.entries, (QStringList{"ReportDelivered"}));
    EXPECT_EQ(sender.verdicts, std::vector<bool>{true});
}

// The sender keeps the report and decides what the employee is told.
TEST_F(ServiceClient, AReportWithoutAnAnswerTellsItsSenderWhy) {
    // Keeps the dropped request from holding up the test: the transfer is given up after 200 ms,
    // well within the 5 seconds waited below.
    client->setTransferTimeout(200);
    // One mode gives a whole answer with an error status, the other gives no answer. The sender
    // must be told the same in both cases.
    for (const char* mode : {"status:500", "drop"}) {
        SCOPED_TRACE(mode);
        // Emptied on each pass, or the second mode's wait would end at once on what the first one
        // left behind.
        journal.entries.clear();
        sender.undelivered.clear();
        ASSERT_TRUE(service.setFault("indberetning", mode));
        sender.send(*client, reportBody);
        ASSERT_TRUE(
            waitUntil([&] { return !sender.undelivered.isEmpty(); }, std::chrono::seconds(5)));
        EXPECT_EQ(journal.entries, QStringList{"ReportNotDelivered"});
    }
    // A verdict, true or false, stands for an answer from the service. Neither case gave one, so
    // even a false here would be wrong.
    EXPECT_TRUE(sender.verdicts.empty());
    EXPECT_EQ(reporting.failures, 0); // station data did not fail
}

// Counts calls of the listener across good and bad replies. Station data counts whatever its
// status; a report does not count, whether it is delivered or fails.
TEST_F(ServiceClient, EveryWholeReplyOfAnotherRequestIsHeardButNotAReportsOwn) {
    int heard = 0;
    client->setWholeReplyListener([&] { ++heard; });
    ASSERT_TRUE(service.setFault("ssData", "status:500"));
    reporting.loadStation(*client, "1234");
    ASSERT_TRUE(waitUntil([&] { return reporting.failures == 1; }));
    EXPECT_EQ(heard, 1); // a whole reply, though an error status
    reporting.loadStation(*client, "1234");
    sender.send(*client, reportBody);
    ASSERT_TRUE(waitUntil([&] { return reporting.failures == 2 && sender.verdicts.size() == 1; }));
    // Two more replies came in but the count rose by one, from 1 to 2: the station data's, which
    // still fails with status 500, and not the delivered report's.
    EXPECT_EQ(heard, 2);
    ASSERT_TRUE(service.setFault("indberetning", "status:500"));
    sender.send(*client, reportBody);
    ASSERT_TRUE(waitUntil([&] { return sender.undelivered.size() == 1; }));
    EXPECT_EQ(sender.undelivered[0], "status 500");
    EXPECT_EQ(heard, 2);
}

TEST_F(ServiceClient, StationListRefreshOverlappingASignInReachesItsOwnCaller) {
    // The refresh is held back long enough for the sign-in to be answered first even on a slow,
    // busy machine, so its reply arrives while the sign-in's stations are in use.
    ASSERT_TRUE(service.setFault("ssChunk", "delay:1500"));
    // A second recorder on the same journal: its own counters show which caller got a reply, while
    // the journal shows which reply came first.
    RecordingSignInScreen refreshing(journal);
    refreshing.refreshStations(*client);
    const auto list = signIn.signIn(*client, login("4712", "demo4712"));

    ASSERT_TRUE(waitUntil([&] { return signIn.logins.size() == 1; }));
    // Makes sure the two requests really overlapped. If the refresh had already been answered, the
    // checks below would prove nothing about overlap.
    ASSERT_TRUE(refreshing.retrieved.empty());
    ASSERT_TRUE(
        waitUntil([&] { return refreshing.retrieved.size() == 1; }, std::chrono::seconds(5)));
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
    // The delay keeps the first sign-in unanswered while the second is sent.
    ASSERT_TRUE(service.setFault("login", "delay:100"));
    const auto first = signIn.signIn(*client, login("4711", "demo4711"));
    const auto second = signIn.signIn(*client, login("4711", "demo4711"));
    ASSERT_TRUE(waitUntil([&] { return signIn.logins.size() == 2; }));
    EXPECT_FALSE(first->empty());
    EXPECT_EQ(second->size(), first->size());
    // Sent with nothing else under way, so its list has the size that a single reply gives, and
    // the two overlapping ones are measured against it.
    const auto third = signIn.signIn(*client, login("4711", "demo4711"));
    ASSERT_TRUE(waitUntil([&] { return signIn.logins.size() == 3; }));
    EXPECT_EQ(third->size(), first->size());
    EXPECT_EQ(first->size(), second->size());
}

// A caller that goes takes its jobs with it: their replies reach nobody.
TEST_F(ServiceClient, ScreenGoneBeforeItsReplyIsNotCalled) {
    // Holds the answer back until the screen that asked for it has been destroyed.
    ASSERT_TRUE(service.setFault("login", "delay:100"));
    auto leaving = std::make_unique<RecordingSignInScreen>(journal);
    leaving->signIn(*client, login("4711", "demo4711"));
    // A request of another screen, still alive, shows that the client goes on working and gives
    // the test something to wait for.
    signIn.refreshStations(*client);
    leaving.reset();
    ASSERT_TRUE(waitUntil([&] { return !journal.entries.isEmpty(); }));
    // Past the moment the sign-in's answer was due, nothing more has arrived.
    EXPECT_FALSE(
        waitUntil([&] { return journal.entries.size() > 1; }, std::chrono::milliseconds(500)));
    EXPECT_EQ(journal.entries, (QStringList{"RetrieveStations"}));
}

TEST_F(ServiceClient, HttpErrorStatusFailsTheRequestAndTheNextRequestWorks) {
    for (const char* status : {"status:500", "status:404"}) {
        SCOPED_TRACE(status);
        journal.entries.clear();
        ASSERT_TRUE(service.setFault("login", status));
        signIn.signIn(*client, login("4711", "demo4711"));
        ASSERT_TRUE(waitUntil([&] { return !journal.entries.isEmpty(); }));
        // The screen waiting for the sign-in hears that no answer comes.
        EXPECT_EQ(journal.entries, (QStringList{"ConnectionFailed"}));
        // An error status must not look like a rejected sign-in, which would have added an empty
        // entry.
        EXPECT_TRUE(signIn.logins.empty());
    }
    EXPECT_TRUE(log.contains("connectionDidFinishLoading status=500 length="));
    // An error status is a finished reply, not a broken transfer, and the log keeps the two apart
    // although the screen hears ConnectionFailed for both.
    EXPECT_FALSE(log.contains("connection:didFailWithError"));

    ASSERT_TRUE(service.setFault("login", "none"));
    signIn.signIn(*client, login("4711", "demo4711"));
    ASSERT_TRUE(waitUntil([&] { return signIn.logins.size() == 1; }));
    EXPECT_TRUE(signIn.logins[0]);
}

TEST_F(ServiceClient, BodyThatIsNotJsonIsAFailedRequestForEveryOperation) {
    // Each endpoint has its own fault, so all four can be set before the first request.
    for (const char* endpoint : {"ssChunk", "login", "ssData", "indberetning"}) {
        ASSERT_TRUE(service.setFault(endpoint, "notjson"));
    }
    // The station list's body goes to where it is stored, which decides: see the refresh's tests.
    signIn.refreshStations(*client);
    ASSERT_TRUE(waitUntil([&] { return signIn.unusableStationLists == 1; }));
    EXPECT_TRUE(signIn.retrieved.empty());

    const auto list = signIn.signIn(*client, login("4711", "demo4711"));
    ASSERT_TRUE(waitUntil([&] { return signIn.failures == 1; }));
    EXPECT_TRUE(signIn.logins.empty()); // not a rejection

    reporting.loadStation(*client, "1234");
    ASSERT_TRUE(waitUntil([&] { return reporting.failures == 1; }));
    EXPECT_EQ(reporting.loads, 0); // not a station without data
    EXPECT_TRUE(list->empty());

    sender.send(*client, reportBody);
    ASSERT_TRUE(waitUntil([&] { return sender.undelivered.size() == 1; }));
    EXPECT_TRUE(sender.verdicts.empty()); // not refused: it waits to go again
    // Four bodies were unreadable but three are logged here: sign-in, station data and report. The
    // station list's is judged elsewhere, as noted above.
    EXPECT_EQ(log.count("NSJSONSerialization error="), 3);
    EXPECT_EQ(log.count("is not the service's answer"), 3);
}

TEST_F(ServiceClient, TransferThatBreaksFailsTheRequestAndEndsTheScreensWait) {
    client->setTransferTimeout(200);
    // Whatever Qt does with a broken transfer (it sends a GET again by itself), the deadline
    // ends the wait.
    TransportLimits limits = client->transportPolicy().limits();
    // Must stay below the 5 seconds each case waits, so that a transfer Qt keeps retrying has
    // still failed by then. Starting from a copy of the current limits leaves the others as they
    // are.
    limits.deadline = std::chrono::milliseconds(1500);
    client->transportPolicy().setLimits(limits);
    // The background station-list refresh has nobody waiting: its failure is its own.
    const struct {
        const char* endpoint;
        const char* mode;
        // What the screens should hear, which is nothing for ssChunk. The last case breaks no
        // connection: its delay of 1000 ms simply outlasts the 200 ms transfer timeout.
        QStringList journal;
    } cases[] = {
        {"ssChunk", "truncate", {}},
        {"login", "truncate", {"ConnectionFailed"}},
        {"ssData", "drop", {"ConnectionFailed"}},
        {"login", "drop", {"ConnectionFailed"}},
        {"ssChunk", "delay:1000", {}},
    };
    int failures = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.endpoint) + "=" + c.mode);
        journal.entries.clear();
        ASSERT_TRUE(service.setFault(c.endpoint, c.mode));
        const QString endpoint = QString::fromLatin1(c.endpoint);
        if (endpoint == "ssChunk") {
            signIn.refreshStations(*client);
        } else if (endpoint == "login") {
            signIn.signIn(*client, login("4711", "demo4711"));
        } else {
            reporting.loadStation(*client, "1234");
        }
        // The log is not emptied between cases, so the expected number of error lines grows with
        // them: the third case waits for three.
        ++failures;
        ASSERT_TRUE(
            waitUntil([&] { return log.count("connection:didFailWithError error=") == failures; },
                      std::chrono::seconds(5)))
            << log.lines().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(journal.entries, c.journal);
        // Lifts the fault so that it cannot affect a later case.
        ASSERT_TRUE(service.setFault(c.endpoint, "none"));
    }
    EXPECT_FALSE(log.contains("connectionDidFinishLoading"));
    // Five cases less the two of ssChunk leaves three: two failed sign-ins and one failed station.
    // The two refreshes are counted apart, below.
    EXPECT_EQ(signIn.failures + reporting.failures, static_cast<int>(std::size(cases)) - 2);
    EXPECT_EQ(signIn.stationListFailures, 2);
    EXPECT_TRUE(signIn.retrieved.empty());
    EXPECT_TRUE(signIn.logins.empty());
    EXPECT_EQ(reporting.loads, 0);
}

// Needs no service, so it does without the fixture and builds its own log, journal, screen and
// client.
TEST(ServiceClientConnection, RefusedConnectionFailsTheRequestAndEndsTheWait) {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close(); // nothing listens there now

    LogCapture log;
    Journal journal;
    RecordingSignInScreen signIn(journal);
    RESTDataController client(QStringLiteral("http://127.0.0.1:%1").arg(port));
    signIn.signIn(client, login("4711", "demo4711"));
    ASSERT_TRUE(waitUntil([&] { return signIn.failures == 1; }));
    EXPECT_TRUE(log.contains("connection:didFailWithError error="));
    EXPECT_EQ(journal.entries, (QStringList{"ConnectionFailed"}));

    // A new attempt sends again and fails the same way, once.
    signIn.signIn(client, login("4711", "demo4711"));
    ASSERT_TRUE(waitUntil([&] { return signIn.failures == 2; }));
    EXPECT_EQ(journal.entries, (QStringList{"ConnectionFailed", "ConnectionFailed"}));
    EXPECT_TRUE(signIn.logins.empty());
}

// Only the latest station asked for reaches the screen: an earlier one's late answer would show
// a station other than the one chosen.
TEST_F(ServiceClient, ALaterStationDataRequestSupersedesAnEarlierOne) {
    ASSERT_TRUE(service.setFault("ssData", "delay:300"));
    reporting.loadStation(*client, "1250");
    // The fault may be lifted only after the first request has reached the service. Any earlier,
    // and that request could be answered without the delay and not be late at all.
    ASSERT_TRUE(waitUntil([&] {
        const QList<QJsonObject> seen = service.requests();
        return std::any_of(seen.begin(), seen.end(), [](const QJsonObject& request) {
            return request["path"].toString().endsWith("/ssData/1250");
        });
    }));
    ASSERT_TRUE(service.setFault("ssData", "none"));
    const std::shared_ptr<ServiceStationList> list = reporting.loadStation(*client, "1234");
    // Checked without waiting: asking for the second station abandons the first job within the
    // call itself.
    EXPECT_EQ(reporting.abandoned, std::vector<bool>{true});
    ASSERT_TRUE(waitUntil([&] { return reporting.loads == 1; }));
    ASSERT_FALSE(list->empty());
    EXPECT_EQ(list->front()->shortID(), "1234");
    // Past the moment the earlier answer was due, nothing more arrives.
    EXPECT_FALSE(
        waitUntil([&] { return journal.entries.size() > 1; }, std::chrono::milliseconds(600)));
    EXPECT_EQ(journal.entries, QStringList{"viewDidLoad"});
    // The late answer for 1250 must not have been written into the list of the later request
    // either.
    EXPECT_EQ(list->front()->shortID(), "1234");
}

// Each job ends once, with its status: done, refused or failed with the reason; an abandoned one
// delivers nothing, whatever its reply brings.
TEST_F(ServiceClient, AJobEndsOnceWithItsStatusAndAnAbandonedOneDeliversNothing) {
    // Waits for a job to end and returns its status. The job must still be running when it is
    // passed in: a finished signal sent before the connect would be missed and the count would
    // stay 0.
    const auto outcome = [&](ServiceJob& job) {
        int finished = 0;
        QObject::connect(&job, &ServiceJob::finished, [&] { ++finished; });
        EXPECT_TRUE(waitUntil([&] { return !job.isRunning(); }, std::chrono::seconds(5)));
        EXPECT_EQ(finished, 1);
        return job.status();
    };
    // The job is a temporary that lives to the end of the whole statement, and so through the wait
    // inside outcome.
    EXPECT_EQ(outcome(*client->InitiateLogin(login("4711", "demo4711"))), ServiceJob::Status::Done);
    EXPECT_EQ(outcome(*client->InitiateLogin(login("4711", "wrong"))), ServiceJob::Status::Refused);
    ASSERT_TRUE(service.setFault("ssData", "status:500"));
    // Kept in a variable, unlike the two above, because its failure text and stations are read
    // after it has ended.
    const std::unique_ptr<StationDataJob> failing = client->InitiateSSData("1234");
    EXPECT_EQ(outcome(*failing), ServiceJob::Status::Failed);
    EXPECT_EQ(failing->failure(), "status 500");
    EXPECT_TRUE(failing->stations()->empty());

    ASSERT_TRUE(service.setFault("login", "delay:200"));
    // Earlier sign-ins are already in the service's list, so the arrival of the next one is seen
    // as growth over this count.
    const qsizetype seenBefore = service.requests().size();
    const std::unique_ptr<SignInJob> abandoned = client->InitiateLogin(login("4711", "demo4711"));
    int heard = 0;
    QObject::connect(abandoned.get(), &ServiceJob::finished, [&] { ++heard; });
    // Abandoning only after the request has arrived makes sure that an answer is really on its way
    // to be ignored.
    ASSERT_TRUE(waitUntil([&] { return service.requests().size() > seenBefore; }));
    abandoned->abandon();
    // Past the moment the answer was due, nothing has arrived.
    EXPECT_FALSE(waitUntil([&] { return heard > 0; }, std::chrono::milliseconds(600)));
    EXPECT_TRUE(abandoned->isAbandoned());
    // Abandoning is not an ending: the job never reports finished and still counts as running, so
    // code that waits for isRunning() to turn false would wait in vain.
    EXPECT_TRUE(abandoned->isRunning());
    EXPECT_FALSE(abandoned->employee());
}
