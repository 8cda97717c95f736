/*
 * Checks the history of sent and waiting reports: which ones it lists, how a row words its status,
 * sending by hand, signing out, and whether its texts and controls can be read and tapped. The
 * tests put reports straight into the outbox, then settle them or record a failure to give them a
 * status. Only after that do they open the history through the reporting screen, so it starts from
 * a known store. Later fixtures build on the first and add one report of each status.
 */
#include "SendingFixture.h"

#include "QtPrinters.h"

#include "ControlTaps.h"
#include "TextContrast.h"

#include "Clock.h"
#include "RESTDataController.h"
#include "ReportHistoryViewController.h"
#include "ReportOutbox.h"
#include "ReportSender.h"
#include "SQLDataController.h"
#include "ServiceConfiguration.h"
#include "UIBarButtonItem.h"
#include "UINavigationBar.h"
#include "UINavigationController.h"
#include "Wait.h"

namespace {

// The arguments go in the other way round from the parameters: %1 takes the price and %2 the
// employee. Prices have a point here, while the rows show a comma.
QString bodyOf(const QString& employeeID, const QString& bf92) {
    return QStringLiteral("ss_kortnr=1234&ss_postnr=6000&ss_l_pris_bf92=11.39&ss_l_pris_diesel="
                          "10.19&ss_p_pris_bf92=11.09&ss_p_pris_diesel=9.89&k1_BKonto=55501&k1_"
                          "pris_bf92=%1&k1_pris_diesel=9.89&oprettet_af=%2")
        .arg(bf92, employeeID);
}

QString hhmm(const QDateTime& at) {
    return at.toLocalTime().toString(QStringLiteral("HH:mm"));
}

// The history reached from the reporting screen's toolbar, over the outbox of a real store and
// the sender the app delegate installs, against the development service.
class ReportHistoryTest : public ReportSendingTest {
protected:
    void SetUp() override {
        ReportSendingTest::SetUp();
        startService();
    }

    // Backdates the report: 30 minutes ago is now minus 1800 seconds. A failed add is recorded
    // with EXPECT, since ASSERT cannot be used in a function that returns a value; the id is then
    // 0 and the test runs on.
    std::int64_t add(const QString& employeeID, const QString& bf92, int minutesAgo) {
        const std::optional<std::int64_t> id = outbox().Add(bodyOf(employeeID, bf92), employeeID,
                                                            Clock::now().addSecs(-60 * minutesAgo));
        EXPECT_TRUE(id);
        return id.value_or(0);
    }

    // The transition has to end before the top controller is read. The cast gives null if another
    // screen is on top, so callers assert the result.
    ReportHistoryViewController* openHistory() {
        open(demoStations());
        EXPECT_TRUE(driver->tap(QStringLiteral("btnMine")));
        driver->waitForTransitions();
        TouchDriver::settle();
        return qobject_cast<ReportHistoryViewController*>(navigation()->topViewController());
    }

    QList<QStringList> rows() const {
        return TouchDriver::rows(driver->find<UITableView>(QStringLiteral("tableViewReports")));
    }
};

// Only the signed-in employee's reports of the last seven days show, newest first, each with its
// time, station, prices and status; "Tilbage" goes back to the reporting screen.
TEST_F(ReportHistoryTest, ShowsTheSignedInEmployeesReportsOfTheLastWeekNewestFirst) {
    const std::int64_t received = add("4711", "11.05", 30);
    const std::int64_t refused = add("4711", "11.15", 20);
    const std::int64_t waiting = add("4711", "11.25", 10);
    add("4712", "11.35", 5);
    const std::int64_t old = add("4711", "10.95", 8 * 24 * 60);
    const QDateTime settled = Clock::now().addSecs(-15 * 60);
    // Told already, so that no notice of them comes at sign-in.
    ASSERT_TRUE(outbox().Settle(received, ReportStatus::Received, settled, true));
    ASSERT_TRUE(outbox().Settle(refused, ReportStatus::Refused, settled, true));
    // Eight days old but settled just now: it must still be left out, so the seven days count from
    // when the report was added, not from its verdict.
    ASSERT_TRUE(outbox().Settle(old, ReportStatus::Received, Clock::now(), true));
    ASSERT_TRUE(outbox().RecordFailure(waiting, QStringLiteral("connection refused")));

    ReportHistoryViewController* history = openHistory();
    ASSERT_TRUE(history);
    EXPECT_EQ(navigation()->navigationBar()->backButton()->titleForState(UIControlStateNormal),
              "Tilbage");
    const QList<QStringList> shown = rows();
    ASSERT_EQ(shown.size(), 3);
    // The youngest report, ten minutes old, comes first; its 11.25 in the body shows as 11,25.
    EXPECT_EQ(shown[0].value(1), "55501: BF92 11,25 · Diesel 9,89");
    EXPECT_EQ(shown[0].value(2), "venter, 1 forsøg");
    EXPECT_EQ(shown[1].value(1), "55501: BF92 11,15 · Diesel 9,89");
    EXPECT_EQ(shown[1].value(2), "afvist kl. " + hhmm(settled));
    EXPECT_EQ(shown[2].value(2), "modtaget kl. " + hhmm(settled));
    // The first column shows when the report was added, 30 minutes ago, and the last when it was
    // settled, 15 minutes ago. endsWith leaves the date before the time unchecked.
    EXPECT_TRUE(shown[2].value(0).endsWith(" kl. " + hhmm(Clock::now().addSecs(-30 * 60)) +
                                           " · station 1234"));
    EXPECT_TRUE(history->btnSendNow()->isEnabled());
    grab(QStringLiteral("report-history"));

    ASSERT_TRUE(driver->tap(navigation()->navigationBar()->backButton()));
    driver->waitForTransitions();
    EXPECT_EQ(navigation()->topViewController(), screen());
    EXPECT_EQ(idleObservers(), 1);
}

// "Send nu" sends the waiting report at once, without waiting for the back-off; the verdict shows
// to its owner and the row follows it.
TEST_F(ReportHistoryTest, SendNowDeliversTheWaitingReportAndTheRowFollows) {
    const std::int64_t waiting = add("4711", "11.25", 10);
    ASSERT_TRUE(outbox().RecordFailure(waiting, QStringLiteral("connection refused")));
    ReportHistoryViewController* history = openHistory();
    ASSERT_TRUE(history);
    ASSERT_TRUE(driver->tap(QStringLiteral("btnSendNow")));
    // Count() leaves out settled reports: it falls to 0 although the delivered one stays listed
    // below as received.
    ASSERT_TRUE(waitUntil([&] { return outbox().Count() == 0; }, std::chrono::seconds(5)));
    ASSERT_TRUE(waitUntil([&] { return !driver->alerts().isEmpty(); }, std::chrono::seconds(5)));
    EXPECT_EQ(alertTitles(), QStringList{QStringLiteral("Indberetning")});
    TouchDriver::settle();
    EXPECT_EQ(rows().value(0).value(2), "modtaget kl. " + hhmm(Clock::now()));
    EXPECT_FALSE(history->btnSendNow()->isEnabled());
    ASSERT_EQ(service->reports().size(), 1);
    EXPECT_EQ(service->reports()[0]["body"].toString(), bodyOf("4711", "11.25"));
}

TEST_F(ReportHistoryTest, TheIdleSignOutHoldsOnTheHistory) {
    ASSERT_TRUE(openHistory());
    expectSignOutAfterFourIdleHours(QStringLiteral("tableViewReports"));
}

TEST_F(ReportHistoryTest, SignsOutByHand) {
    ASSERT_TRUE(openHistory());
    expectSignOutByHand(QStringLiteral("btnHistoryLogUd"));
}

// One report of each status on display: received, refused and waiting (so "Send nu" is on).
class ReportHistoryOfEachStatusTest : public ReportHistoryTest {
protected:
    // Both verdicts are stored as already told, so that no notice lies over the texts and controls
    // measured here. The recorded failure keeps the third report waiting.
    ReportHistoryViewController* openWithOneOfEach() {
        const std::int64_t received = add("4711", "11.05", 30);
        const std::int64_t refused = add("4711", "11.15", 20);
        const std::int64_t waiting = add("4711", "11.25", 10);
        const QDateTime settled = Clock::now().addSecs(-15 * 60);
        EXPECT_TRUE(outbox().Settle(received, ReportStatus::Received, settled, true));
        EXPECT_TRUE(outbox().Settle(refused, ReportStatus::Refused, settled, true));
        EXPECT_TRUE(outbox().RecordFailure(waiting, QStringLiteral("connection refused")));
        return openHistory();
    }
};

// Every text of the history reads at 4.5:1 (large text 3:1) on the picture under it.
TEST_F(ReportHistoryOfEachStatusTest, EveryTextReadsOnWhatLiesUnderIt) {
    ReportHistoryViewController* history = openWithOneOfEach();
    ASSERT_TRUE(history);
    ASSERT_EQ(rows().size(), 3);
    const QList<MeasuredText> measured = measureTexts(window.get());
    // Without a least number, a measurement that found no texts would pass the next check.
    EXPECT_GE(measured.size(), 6);
    EXPECT_EQ(describe(textsBelowNeed(measured)), QStringList());
}

struct HistoryTouchCase {
    const char* identifier;
    TouchDriver::Edge edge;
};

std::vector<HistoryTouchCase> historyTouchCases() {
    std::vector<HistoryTouchCase> cases;
    for (const char* identifier : {"navigationBack", "btnHistoryLogUd", "btnSendNow"}) {
        for (TouchDriver::Edge edge : allEdges) {
            cases.push_back({identifier, edge});
        }
    }
    return cases;
}

// The base is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second one.
class ReportHistoryTouchTargetsTest : public ReportHistoryOfEachStatusTest,
                                      public testing::WithParamInterface<HistoryTouchCase> {};

// Each control of the history takes a tap at every edge of its 44-point area, and the tap
// reaches it alone.
TEST_P(ReportHistoryTouchTargetsTest, AControlTakesATapAtTheEdgeOfItsArea) {
    ASSERT_TRUE(openWithOneOfEach());
    UIView* control = driver->find(QString::fromLatin1(GetParam().identifier));
    ASSERT_TRUE(control);
    // Made after the history is open, so the tap that led there is not among those recorded.
    ControlTaps taps(window.get());
    ASSERT_TRUE(driver->tapAtTouchAreaEdge(control, GetParam().edge));
    EXPECT_EQ(taps.reached(), QStringList{QString::fromLatin1(GetParam().identifier)});
}

INSTANTIATE_TEST_SUITE_P(Controls, ReportHistoryTouchTargetsTest,
                         testing::ValuesIn(historyTouchCases()),
                         [](const testing::TestParamInfo<HistoryTouchCase>& touch) {
                             // Test names must be unique within the suite, so the control's
                             // identifier is joined with the edge.
                             return std::string(touch.param.identifier) +
                                    edgeName(touch.param.edge);
                         });

} // namespace
