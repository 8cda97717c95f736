#include "LogCapture.h"
#include "RESTDataController.h"
#include "RecordingScreens.h"
#include "ScriptedServer.h"
#include "Wait.h"

#include <gtest/gtest.h>

// Only a reply of status 200 whose body the service could have written ends a request with a
// verdict. A page that is not the service's (public Wi-Fi answers every request with its own
// 200 page), bytes that are not JSON or not UTF-8, a verdict of the wrong type, or another
// success status: the request failed as a broken connection does, so the employee is told
// "Forbindelse" and a report stays with its sender to go again.
namespace {

using namespace std::chrono_literals;

const QByteArray portalPage =
    "<!DOCTYPE html><html><head><title>Gratis Wi-Fi</title></head>"
    "<body><form action=\"/accept\"><button>Accepter vilkår</button></form></body></html>";

const QStringList connectionFailure = {"ConnectionFailed"};
const QStringList notDelivered = {"ReportNotDelivered"};
const QStringList verdict = {"ReportDelivered"};

struct Row {
    const char* name;
    Request request;
    int status;
    QByteArray body;
    QStringList journal;
};

const Row rows[] = {
    // Not the service's answer, for every request.
    {"portalPage", Request::SignIn, 200, portalPage, connectionFailure},
    {"portalPage", Request::StationData, 200, portalPage, connectionFailure},
    {"portalPage", Request::Report, 200, portalPage, notDelivered},
    {"empty", Request::SignIn, 200, "", connectionFailure},
    {"empty", Request::StationData, 200, "", connectionFailure},
    {"empty", Request::Report, 200, "", notDelivered},
    {"notUtf8", Request::SignIn, 200, "[{\"resultat\":\"SS\",\"loennr\":\"4711\xff\xfe\"}]",
     connectionFailure},
    {"notUtf8", Request::StationData, 200, "[{\"stationer\":{\"id\":\"1234\xff\xfe\"}}]",
     connectionFailure},
    {"notUtf8", Request::Report, 200, "[{\"resultat\":\"OK\",\"tekst\":\"\xff\xfe\"}]",
     notDelivered},
    {"resultatNotText", Request::SignIn, 200, R"([{"resultat":["SS"],"loennr":"4711"}])",
     connectionFailure},
    {"stationerNotStations", Request::SignIn, 200,
     R"([{"resultat":"HK","loennr":"4712","stationer":"1234"}])", connectionFailure},
    {"stationerNotStations", Request::StationData, 200, R"([{"stationer":[1234,"x"]}])",
     connectionFailure},
    {"resultatNotText", Request::Report, 200, R"([{"resultat":0}])", notDelivered},
    {"noResultat", Request::Report, 200, R"([{"tekst":"OK"}])", notDelivered},
    {"noElement", Request::Report, 200, "[]", notDelivered},
    {"created", Request::SignIn, 201, R"([{"resultat":"HK","loennr":"4712"}])", connectionFailure},
    {"created", Request::Report, 201, R"([{"resultat":"OK"}])", notDelivered},
    {"noContent", Request::Report, 204, "", notDelivered},
    // The service's own answers, read by each reply's rule.
    {"accepted", Request::SignIn, 200, R"([{"resultat":"HK","loennr":"4712"}])", {"ProcessLogin"}},
    {"rejected", Request::SignIn, 200, R"([{"resultat":"AFVIST"}])", {"ProcessLogin"}},
    {"noElement", Request::SignIn, 200, "[]", {"ProcessLogin"}},
    {"station",
     Request::StationData,
     200,
     R"([{"stationer":[{"id":"1234","firma":"Tolva"}]}])",
     {"viewDidLoad"}},
    {"noStation", Request::StationData, 200, "[]", {"viewDidLoad"}},
    {"received", Request::Report, 200, R"([{"resultat":"OK"}])", verdict},
    {"refused", Request::Report, 200, R"([{"resultat":"AFVIST"}])", verdict},
};

class UnreadableAnswer : public testing::TestWithParam<Row> {};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name << " " << endpointOf(row.request);
}

QByteArray answerOf(const Row& row) {
    if (row.status == 204) {
        return "HTTP/1.1 204 No Content\r\n\r\n";
    }
    return ScriptedServer::answer(row.status, row.body);
}

} // namespace

TEST_P(UnreadableAnswer, OnlyTheServicesAnswerEndsTheRequest) {
    const Row& row = GetParam();
    ScriptedServer server({{{answerOf(row)}}, ScriptedServer::Ending::Close});
    ASSERT_TRUE(server.isListening());
    LogCapture log;
    Journal journal;
    RecordingSignInScreen signIn(journal);
    RecordingReportingScreen reporting(journal);
    RecordingReportSender sender(journal);
    RESTDataController client(server.baseURL().toString());
    int wholeReplies = 0;
    client.setWholeReplyListener([&] { ++wholeReplies; });

    std::shared_ptr<ServiceStationList> list;
    switch (row.request) {
    case Request::SignIn: {
        Login login;
        login.setUsername("4711");
        login.setPassword("demo4711");
        list = signIn.signIn(client, login);
        break;
    }
    case Request::StationData:
        list = reporting.loadStation(client, "1234");
        break;
    case Request::Report:
        sender.send(client, QStringLiteral("ss_kortnr=1234&oprettet_af=4711"));
        break;
    case Request::StationList:
        FAIL() << "the station list's unreadable replies are the refresh's tests";
    }
    ASSERT_TRUE(waitUntil([&] { return journal.entries.size() >= row.journal.size(); }, 10s));
    EXPECT_EQ(journal.entries, row.journal);

    const bool answered = row.journal != connectionFailure && row.journal != notDelivered;
    if (!answered) {
        // Said in the log, and nothing reached the screens: no rejected sign-in, no empty station.
        EXPECT_TRUE(log.contains("is not the service's answer") || row.status != 200)
            << log.lines().join('\n').toStdString();
        EXPECT_TRUE(signIn.logins.empty());
        EXPECT_EQ(reporting.loads, 0);
        EXPECT_TRUE(sender.verdicts.empty());
        if (row.request == Request::Report) {
            ASSERT_EQ(sender.undelivered.size(), 1);
            EXPECT_FALSE(sender.undelivered[0].isEmpty());
        }
        EXPECT_TRUE(!list || list->empty());
    } else if (row.request == Request::SignIn) {
        ASSERT_EQ(signIn.logins.size(), 1u);
        EXPECT_EQ(signIn.logins[0] != nullptr, std::string(row.name) == "accepted");
    } else if (row.request == Request::Report) {
        EXPECT_EQ(sender.verdicts, std::vector<bool>{std::string(row.name) == "received"});
    }
    // A reply that is no answer says nothing of whether the service can be reached.
    if (row.request != Request::Report) {
        EXPECT_EQ(wholeReplies, answered || row.status != 200 ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, UnreadableAnswer, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<Row>& row) {
                             return std::string(row.param.name) + "_" +
                                    endpointOf(row.param.request);
                         });
