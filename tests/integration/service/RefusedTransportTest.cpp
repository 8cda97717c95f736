#include "LogCapture.h"
#include "RESTDataController.h"
#include "RecordingScreens.h"
#include "Wait.h"

#include <gtest/gtest.h>

// Plain http to another machine would carry the password in the clear: nothing is sent.
TEST(RefusedTransport, PlainHttpToAnotherHostSendsNothingAndFailsEveryRequest) {
    LogCapture log;
    Journal journal;
    RecordingSignInScreen screen(journal);
    RESTDataController client("http://priser.example");

    Login login;
    login.setUsername("4711");
    login.setPassword("demo4711");
    const auto list = screen.signIn(client, login);
    screen.refreshStations(client);

    ASSERT_TRUE(waitUntil([&] { return screen.stationListFailures == 1; }));
    EXPECT_EQ(log.count("request refused: the price service URL must use https"), 2);
    EXPECT_FALSE(log.contains("request: "));
    EXPECT_FALSE(log.contains("demo4711"));
    EXPECT_TRUE(screen.logins.empty());
    EXPECT_TRUE(screen.retrieved.empty());
    EXPECT_EQ(screen.failures, 1);
    EXPECT_TRUE(list->empty());
}

TEST(RefusedTransport, ARefusedRequestFailsAfterItsOperationHasReturnedWithTheReason) {
    LogCapture log;
    Journal journal;
    RecordingReportingScreen screen(journal);
    RecordingReportSender sender(journal);
    RESTDataController client("http://10.1.2.3:8642");
    screen.loadStation(client, "1234");
    sender.send(client, "ss_kortnr=1234&oprettet_af=4711");
    EXPECT_TRUE(journal.entries.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return journal.entries.size() == 2; }));
    EXPECT_EQ(screen.failures, 1);
    ASSERT_EQ(sender.undelivered.size(), 1);
    EXPECT_TRUE(sender.undelivered[0].startsWith("the price service URL must use https"));
}
