#include "DevServiceProcess.h"
#include "LogCapture.h"
#include "RESTDataController.h"
#include "RecordingScreens.h"
#include "ScriptedServer.h"
#include "Wait.h"

#include <QTcpServer>

#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono_literals;
using Ending = ScriptedServer::Ending;
using Script = ScriptedServer::Script;

namespace {

// Limits small enough for a stall or a trickle to end in a moment, far above what an answer of
// the loopback service takes.
TransportLimits tableLimits() {
    TransportLimits limits;
    limits.stall = 1s;
    limits.deadline = 2500ms;
    limits.stationListBytes = 1024 * 1024;
    limits.otherReplyBytes = 64 * 1024;
    return limits;
}

const QString reportBody = QStringLiteral("ss_kortnr=1234&k1_BKonto=55501&k1_pris_bf92=11.05&"
                                          "k1_pris_diesel=9.89&oprettet_af=4711");

// How the fault is played: by the development service's switch, by a scripted peer (given the
// address of another origin, for a redirect), or by a port where nothing listens.
struct FaultRow {
    const char* name;
    const char* devServiceMode = nullptr;
    std::function<Script(const QUrl& elsewhere)> script;
};

Script bodyThen(Ending ending, qint64 announced = 4000, qsizetype sent = 100) {
    return {{{ScriptedServer::head(announced) + '[' + QByteArray(sent - 1, ' ')}}, ending};
}

const FaultRow rows[] = {
    {"refused", nullptr, {}},
    {"resetMidBody", nullptr, [](const QUrl&) { return bodyThen(Ending::Reset); }},
    {"truncated", "truncate", {}},
    {"stalledHead", nullptr,
     [](const QUrl&) {
         return Script{{}, Ending::KeepOpen};
     }},
    {"stalledBody", nullptr, [](const QUrl&) { return bodyThen(Ending::KeepOpen); }},
    {"trickle", nullptr,
     [](const QUrl&) {
         // A byte every 100 ms: never a stall, always under way.
         Script script = bodyThen(Ending::KeepOpen, 100000, 1);
         for (int i = 0; i < 200; ++i) {
             script.pieces.append({" ", 100ms});
         }
         return script;
     }},
    {"status404", "status:404", {}},
    {"status500", "status:500", {}},
    {"notJson", "notjson", {}},
    {"wrongTypes", nullptr,
     [](const QUrl&) {
         return Script{{{ScriptedServer::answer(
                           200, R"([{"resultat":7,"stationer":"x","ssinfo":[1],"loennr":{}}])")}},
                       Ending::KeepOpen};
     }},
    {"overTheSizeCap", nullptr,
     [](const QUrl&) {
         const QByteArray large = '[' + QByteArray(2 * 1024 * 1024, ' ') + ']';
         return Script{{{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" +
                         QByteArray::number(large.size(), 16) + "\r\n" + large + "\r\n0\r\n\r\n"}},
                       Ending::KeepOpen};
     }},
    {"redirectToAnotherOrigin", nullptr,
     [](const QUrl& elsewhere) {
         return Script{{{ScriptedServer::answer(307, {},
                                                "Location: " + elsewhere.toString().toUtf8() +
                                                    "/tolvavaldor/restful/service/login\r\n")}},
                       Ending::KeepOpen};
     }},
    {"closedWithoutAnAnswer", "drop", {}},
};

constexpr Request requests[] = {Request::StationList, Request::SignIn, Request::StationData,
                                Request::Report};

// What the screens hear: a connection failure, the same way for every fault. A body
// that is not the service's answer (not JSON, or of the wrong types) is one too.
QStringList expectedJournal(Request request) {
    switch (request) {
    case Request::StationList:
        // Nobody waits for the refresh and nobody is told; a list that is not an array never
        // reaches the store.
        return {};
    case Request::SignIn:
    case Request::StationData:
        return {"ConnectionFailed"};
    case Request::Report:
        // The sender keeps an undelivered report and decides what the employee is told.
        return {"ReportNotDelivered"};
    }
    return {};
}

class FaultTable : public testing::TestWithParam<FaultRow> {};

void PrintTo(const FaultRow& row, std::ostream* out) {
    *out << row.name;
}

} // namespace

TEST_P(FaultTable, EveryRequestEndsItsWaitWithTheExpectedAlertAndKeepsWhatItHad) {
    const FaultRow& row = GetParam();
    ScriptedServer elsewhere({{{ScriptedServer::answer(200, "[]")}}, Ending::Close},
                             QHostAddress(QStringLiteral("127.0.0.2")));
    ASSERT_TRUE(elsewhere.isListening());
    std::unique_ptr<DevServiceProcess> service;
    std::unique_ptr<ScriptedServer> scripted;
    QString url;
    if (row.devServiceMode) {
        service = std::make_unique<DevServiceProcess>();
        ASSERT_TRUE(service->isRunning());
        for (const Request request : requests) {
            ASSERT_TRUE(service->setFault(endpointOf(request), row.devServiceMode));
        }
        url = service->baseURL().toString();
    } else if (row.script) {
        scripted = std::make_unique<ScriptedServer>(row.script(elsewhere.baseURL()));
        ASSERT_TRUE(scripted->isListening());
        url = scripted->baseURL().toString();
    } else {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        url = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
    }

    for (const Request request : requests) {
        SCOPED_TRACE(endpointOf(request));
        LogCapture log;
        Journal journal;
        RecordingSignInScreen signIn(journal);
        RecordingReportingScreen reporting(journal);
        RecordingReportSender sender(journal);
        RESTDataController client(url);
        client.transportPolicy().setLimits(tableLimits());

        switch (request) {
        case Request::StationList:
            signIn.refreshStations(client);
            break;
        case Request::SignIn: {
            Login login;
            login.setUsername("4711");
            login.setPassword("demo4711");
            signIn.signIn(client, login);
            break;
        }
        case Request::StationData:
            reporting.loadStation(client, "1234");
            break;
        case Request::Report:
            sender.send(client, reportBody);
            break;
        }
        const QStringList expected = expectedJournal(request);
        // The wait ends: well within the deadline, whatever the fault.
        ASSERT_TRUE(waitUntil(
            [&] {
                return request == Request::StationList
                           ? signIn.stationListFailures + signIn.unusableStationLists == 1
                           : journal.entries.size() >= expected.size();
            },
            10s));
        EXPECT_EQ(journal.entries, expected);
        // The stored list is kept: nothing reaches the station store.
        EXPECT_TRUE(signIn.retrieved.empty());
        // The report is kept: its sender hears that it did not arrive, and why.
        if (request == Request::Report) {
            ASSERT_EQ(sender.undelivered.size(), 1);
            EXPECT_FALSE(sender.undelivered[0].isEmpty());
        }
        EXPECT_TRUE(signIn.logins.empty()); // neither accepted nor refused
        for (const QString& line : log.lines()) {
            EXPECT_FALSE(line.contains("demo4711")) << line.toStdString();
        }
    }
    EXPECT_EQ(elsewhere.connections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultTable, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<FaultRow>& row) {
                             return std::string(row.param.name);
                         });
