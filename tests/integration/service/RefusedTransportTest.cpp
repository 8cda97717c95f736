#include "LogCapture.h"
#include "RESTDataController.h"
#include "RecordingScreens.h"
#include "Wait.h"

#include <gtest/gtest.h>

// Plain http to another machine would carry the password in the clear: nothing is sent.
TEST(RefusedTransport, PlainHttpToAnotherHostSendsNothingAndShowsTheConnectionAlert) {
    LogCapture log;
    Journal journal;
    RecordingSignInScreen screen(journal);
    RecordingAlerts alerts(journal);
    RESTDataController client("http://priser.example");
    client.setAlertPresenter(&alerts);

    Login login;
    login.setUsername("4711");
    login.setPassword("demo4711");
    const auto list = client.InitiateLogin(login, &screen);
    client.InitiateStationList(&screen);

    ASSERT_TRUE(waitUntil([&] { return log.contains("station list not refreshed ("); }));
    // The sign-in's alert; the refresh that nobody asked for tells nobody.
    ASSERT_EQ(alerts.alerts.size(), 1);
    EXPECT_EQ(alerts.alerts[0].title, "Forbindelse");
    EXPECT_EQ(alerts.alerts[0].message, "Kunne ikke forbinde til serveren");
    EXPECT_EQ(log.count("request refused: the price service URL must use https"), 2);
    EXPECT_FALSE(log.contains("request: "));
    EXPECT_FALSE(log.contains("demo4711"));
    EXPECT_TRUE(screen.logins.empty());
    EXPECT_TRUE(screen.retrieved.empty());
    EXPECT_EQ(screen.failures, 1); // the sign-in's wait ends; the refresh has none
    EXPECT_TRUE(list->empty());
}

TEST(RefusedTransport, WithoutALivePresenterTheAlertGoesToTheLog) {
    LogCapture log;
    Journal journal;
    RecordingReportingScreen screen(journal);
    RecordingReportSender sender(journal);
    RESTDataController client("http://10.1.2.3:8642");
    auto presenter = std::make_unique<RecordingAlerts>(journal);
    client.setAlertPresenter(presenter.get());
    client.InitiateSSData("1234", &screen);
    client.XmitPrices(&sender, "ss_kortnr=1234&oprettet_af=4711");
    presenter.reset();
    ASSERT_TRUE(waitUntil([&] { return log.contains("alert Forbindelse"); }));
    EXPECT_TRUE(log.contains("alert Forbindelse: Kunne ikke forbinde til serveren"));
    EXPECT_EQ(screen.failures, 1);
    // The refused report reaches its sender with the reason and without an alert of its own.
    ASSERT_EQ(sender.undelivered.size(), 1);
    EXPECT_TRUE(sender.undelivered[0].startsWith("the price service URL must use https"));
    EXPECT_EQ(log.count("alert Forbindelse"), 1);
}
