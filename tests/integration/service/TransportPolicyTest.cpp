#include "DevServiceProcess.h"
#include "LogCapture.h"
#include "RESTDataController.h"
#include "RecordingScreens.h"
#include "ScriptedServer.h"
#include "Wait.h"

#include <QNetworkReply>

#include <gtest/gtest.h>

#include <optional>

using namespace std::chrono_literals;
using Piece = ScriptedServer::Piece;
using Ending = ScriptedServer::Ending;

namespace {

const QByteArray signInReply =
    R"([{"resultat":"HK","loennr":"4712","stationer":[{"id":1234,"firma":"Tolva"}]}])";

Login demoLogin() {
    Login login;
    login.setUsername("4711");
    login.setPassword("demo4711");
    return login;
}

// A client of a scripted server, with recording callers.
struct ScriptedClient {
    explicit ScriptedClient(const ScriptedServer& server, const TransportLimits& limits = {})
        : client(server.baseURL().toString()) {
        client.transportPolicy().setLimits(limits);
    }

    LogCapture log;
    Journal journal;
    RecordingSignInScreen signIn{journal};
    RecordingReportingScreen reporting{journal};
    RESTDataController client;
};

} // namespace

TEST(TransportPolicy, TheClientStartsWithTheDefaultLimits) {
    RESTDataController client("http://127.0.0.1:9");
    const TransportLimits& limits = client.transportPolicy().limits();
    EXPECT_EQ(limits.stall, 30s);
    EXPECT_EQ(limits.deadline, 120s);
    EXPECT_EQ(limits.stationListBytes, 64 * 1024 * 1024);
    EXPECT_EQ(limits.otherReplyBytes, 1024 * 1024);
}

// A redirect elsewhere would carry the sign-in body, password and all, to another host.
TEST(TransportPolicy, ARedirectToAnotherOriginIsNotFollowedAndTheOtherHostSeesNothing) {
    ScriptedServer elsewhere({{{ScriptedServer::answer(200, signInReply)}}, Ending::Close},
                             QHostAddress(QStringLiteral("127.0.0.2")));
    ASSERT_TRUE(elsewhere.isListening());
    const QByteArray location =
        elsewhere.baseURL().toString().toUtf8() + "/tolvavaldor/restful/service/login";
    for (const int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        ScriptedServer origin(
            {{{ScriptedServer::answer(status, {}, "Location: " + location + "\r\n")}},
             Ending::KeepOpen});
        ScriptedClient c(origin);
        c.signIn.signIn(c.client, demoLogin());
        c.reporting.loadStation(c.client, "1234");
        ASSERT_TRUE(waitUntil([&] { return c.signIn.failures == 1 && c.reporting.failures == 1; }));
        // The station data's GET meets the redirect rule; a sign-in's POST body cannot even be
        // read a second time for a 307 or 308 (see TransportPolicy::postOnce).
        EXPECT_EQ(c.log.count("connection:didFailWithError error="), 2);
        EXPECT_GE(c.log.count("connection:didFailWithError error=a redirect"), 1);
        EXPECT_TRUE(c.signIn.logins.empty());
        EXPECT_EQ(c.reporting.loads, 0);
    }
    EXPECT_EQ(elsewhere.connections(), 0);
    EXPECT_TRUE(elsewhere.received().isEmpty());
}

// Qt 6.4 does not follow a redirect within the origin reliably either (the request goes out
// again, the answer's body may be lost): no redirect is followed at all.
TEST(TransportPolicy, ARedirectWithinTheOriginIsNotFollowedEither) {
    const QByteArray stationData = R"([{"stationer":{"id":1250,"firma":"Tolva"}}])";
    ScriptedServer origin(QList<ScriptedServer::Script>{
        {{{ScriptedServer::answer(302, {},
                                  "Location: /tolvavaldor/restful/service/ssData/1250\r\n")}},
         Ending::KeepOpen},
        {{{ScriptedServer::answer(200, stationData)}}, Ending::KeepOpen}});
    ScriptedClient c(origin);
    c.reporting.loadStation(c.client, "1234");
    ASSERT_TRUE(waitUntil([&] { return c.reporting.loads == 1 || c.reporting.failures; }));
    EXPECT_EQ(c.journal.entries, (QStringList{"ConnectionFailed"}));
    EXPECT_TRUE(c.log.contains("connection:didFailWithError error=a redirect is not followed: " +
                               origin.baseURL().toString() +
                               "/tolvavaldor/restful/service/ssData/1250"));
    EXPECT_EQ(origin.requests(), 1);
}

TEST(TransportPolicy, ABodyTricklingPastTheDeadlineFails) {
    // One byte every 50 ms keeps the stall limit from ever firing.
    QList<Piece> pieces{{ScriptedServer::head(signInReply.size() * 100)}};
    for (int i = 0; i < 400; ++i) {
        pieces.append({QByteArray(1, ' '), 50ms});
    }
    ScriptedServer trickling({pieces, Ending::KeepOpen});
    TransportLimits limits;
    limits.stall = 2s;
    limits.deadline = 1s;
    ScriptedClient c(trickling, limits);
    c.signIn.signIn(c.client, demoLogin());
    ASSERT_TRUE(waitUntil([&] { return c.signIn.failures == 1; }, 15s));
    EXPECT_TRUE(c.log.contains("connection:didFailWithError error=the request took longer than "
                               "1000 ms"));
    EXPECT_EQ(c.journal.entries, (QStringList{"ConnectionFailed"}));
}

// Qt shows nothing of an answer until its head is whole, so a head that trickles and a head that
// never comes look the same; each is cut when the stall limit has passed with no head, and the
// log says so rather than that no byte moved.
TEST(TransportPolicy, AHeadThatDoesNotComeWholeIsCutForWhatIsKnown) {
    QList<Piece> trickle;
    for (const char byte : ScriptedServer::head(signInReply.size())) {
        trickle.append({QByteArray(1, byte), 100ms});
    }
    const struct {
        const char* name;
        QList<Piece> pieces;
    } cases[] = {{"trickled", trickle}, {"never sent", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer server({c.pieces, Ending::KeepOpen});
        TransportLimits limits;
        limits.stall = 1s;
        limits.deadline = 60s;
        ScriptedClient client(server, limits);
        client.signIn.signIn(client.client, demoLogin());
        ASSERT_TRUE(waitUntil([&] { return client.signIn.failures == 1; }, 30s));
        EXPECT_TRUE(client.log.contains("connection:didFailWithError error=no whole head of an "
                                        "answer came within 1000 ms of the request"))
            << client.log.lines().join('\n').toStdString();
        EXPECT_FALSE(client.log.contains("no byte moved"));
    }
}

TEST(TransportPolicy, ASlowBodyThatKeepsMovingWithinTheDeadlineIsNotCut) {
    // Twenty pieces 100 ms apart: far longer in all than the stall limit, never that long apart.
    QList<Piece> pieces{{ScriptedServer::head(signInReply.size())}};
    const qsizetype piece = signInReply.size() / 20 + 1;
    for (qsizetype at = 0; at < signInReply.size(); at += piece) {
        pieces.append({signInReply.mid(at, piece), 100ms});
    }
    ScriptedServer slow({pieces, Ending::KeepOpen});
    TransportLimits limits;
    limits.stall = 1s;
    limits.deadline = 60s;
    ScriptedClient c(slow, limits);
    c.signIn.signIn(c.client, demoLogin());
    ASSERT_TRUE(waitUntil([&] { return c.signIn.logins.size() == 1 || c.signIn.failures; }, 30s));
    ASSERT_EQ(c.signIn.logins.size(), 1u);
    ASSERT_TRUE(c.signIn.logins[0]);
    EXPECT_EQ(c.signIn.logins[0]->employeeID(), "4712");
    EXPECT_EQ(c.signIn.failures, 0);
}

namespace {

// A reply whose head announced `length` body bytes, or no length.
class AnnouncedReply : public QNetworkReply {
public:
    explicit AnnouncedReply(std::optional<qint64> length) {
        if (length) {
            setHeader(QNetworkRequest::ContentLengthHeader, *length);
        }
        open(QIODevice::ReadOnly);
    }
    void abort() override {}

protected:
    qint64 readData(char*, qint64) override { return -1; }
};

} // namespace

// Qt 6.4 can end a reply whose connection closed part-way through the body without an error (it
// takes the close for the end of a body of no announced length), now and then, after sending the
// GET again by itself: a station list cut where it still parses would be taken as whole.
TEST(TransportPolicy, ABodyShorterThanItsHeadAnnouncedIsIncomplete) {
    const struct {
        std::optional<qint64> announced;
        qint64 received;
        const char* reason;
    } cases[] = {
        {100, 100, ""},
        {100, 99, "the reply ended after 99 of its 100 bytes"},
        {100, 0, "the reply ended after 0 of its 100 bytes"},
        {0, 0, ""},
        {std::nullopt, 7, ""}, // no length announced, or one Qt dropped as it decompressed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.received);
        const AnnouncedReply reply(c.announced);
        EXPECT_EQ(TransportPolicy::incompleteBody(reply, c.received), QLatin1String(c.reason));
    }
}

TEST(TransportPolicy, AReplyOverItsKindsLimitFailsAndReachesNoScreen) {
    TransportLimits limits;
    limits.stationListBytes = 4096;
    limits.otherReplyBytes = 64;
    const QByteArray stationList = '[' + QByteArray(5000, ' ') + ']';
    const struct {
        const char* name;
        QByteArray answer;
    } cases[] = {
        {"announced", ScriptedServer::answer(200, stationList)},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" +
                        QByteArray::number(stationList.size(), 16) + "\r\n" + stationList +
                        "\r\n0\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer large({{{c.answer}}, Ending::KeepOpen});
        ScriptedClient client(large, limits);
        client.signIn.refreshStations(client.client);
        client.signIn.signIn(client.client, demoLogin());
        ASSERT_TRUE(waitUntil([&] {
            return client.log.count("connection:didFailWithError error=the reply of ") == 2;
        }));
        EXPECT_EQ(client.signIn.stationListFailures, 1);
        EXPECT_TRUE(client.log.contains("over the limit of 4096 bytes"));
        EXPECT_TRUE(client.log.contains("over the limit of 64 bytes"));
        EXPECT_TRUE(client.signIn.retrieved.empty()); // nothing reaches the station store
        EXPECT_TRUE(client.signIn.logins.empty());
        EXPECT_EQ(client.signIn.failures, 1);
    }
}

// Qt sends a request again by itself when the connection closes unanswered; a report must not
// be stored twice for one press.
TEST(TransportPolicy, AReportWhoseConnectionClosesUnansweredIsSentOncePerPress) {
    DevServiceProcess service({"indberetning=drop"});
    ASSERT_TRUE(service.isRunning());
    LogCapture log;
    Journal journal;
    RecordingReportSender sender(journal);
    RESTDataController client(service.baseURL().toString());
    for (int press = 1; press <= 3; ++press) {
        sender.send(client, QStringLiteral("ss_kortnr=1234&oprettet_af=4711&n=%1").arg(press));
        ASSERT_TRUE(waitUntil([&] { return sender.undelivered.size() == press; }));
    }
    EXPECT_EQ(service.reports().size(), 3);
    EXPECT_TRUE(sender.verdicts.empty());

    // Once the service answers again, a press is delivered as before.
    ASSERT_TRUE(service.setFault("indberetning", "none"));
    sender.send(client, "ss_kortnr=1234&oprettet_af=4711");
    ASSERT_TRUE(waitUntil([&] { return sender.verdicts.size() == 1; }));
    EXPECT_EQ(service.reports().size(), 4);
}
