#include "LogCapture.h"
#include "ScriptedServer.h"
#include "SubmitReport.h"
#include "Wait.h"

#include <AlertPresenter.h>
#include <RESTDataController.h>
#include <ReportSender.h>
#include <SQLDataController.h>
#include <StoreWriter.h>
#include <TestClock.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

// Public Wi-Fi answers every request with its own page until the employee accepts its terms.
// Such a page is no verdict of the service: the report stays in the outbox, the employee is
// told that the service could not be reached, and the report goes once the service answers.
namespace {

using namespace std::chrono_literals;

class Alerts : public AlertPresenter {
public:
    void showAlert(const QString& title, const QString& message) override {
        shown.append(title + QLatin1Char(':') + message);
    }
    QStringList shown;
};

} // namespace

TEST(CaptivePortal, AReportAnsweredByAPortalPageWaitsAndGoesOnceTheServiceAnswers) {
    const QByteArray page = "<html><body><form action=\"/accept\">Accepter vilkår</form></body>"
                            "</html>";
    ScriptedServer server({{{{ScriptedServer::answer(200, page)}}, ScriptedServer::Ending::Close},
                           {{{ScriptedServer::answer(200, R"([{"resultat":"OK"}])")}},
                            ScriptedServer::Ending::Close}});
    ASSERT_TRUE(server.isListening());
    TestClock clock;
    LogCapture log;
    QTemporaryDir documents;
    ASSERT_TRUE(documents.isValid());
    Alerts alerts;
    SQLDataController store(documents.path());
    RESTDataController client(server.baseURL().toString());
    StoreWriter writer(documents.path());
    ReportSender sender(store.outbox(), writer, client, &alerts, 12h);
    sender.beginSession("4711"); // signed in, as on the reporting screen
    std::vector<std::pair<std::int64_t, bool>> answered;
    QObject::connect(&sender, &ReportSender::reportAnswered, &sender,
                     [&](std::int64_t id, bool received) {
                         answered.push_back({id, received});
                     });
    int waits = 0;
    QObject::connect(&sender, &ReportSender::reportWaiting, &sender, [&] { ++waits; });

    const std::int64_t id =
        submitAndWait(sender, QStringLiteral("ss_kortnr=1234&oprettet_af=4711"), "4711")
            .value_or(0);
    ASSERT_TRUE(waitUntil([&] { return waits == 1; }));
    EXPECT_TRUE(answered.empty());
    EXPECT_EQ(store.outbox().Count(), 1);
    EXPECT_EQ(sender.waitingCount(), 1);
    EXPECT_EQ(alerts.shown,
              QStringList{"Forbindelse:Kunne ikke forbinde til serveren\nIndberetningen er gemt og "
                          "sendes af sig selv, så snart der er forbindelse"});
    EXPECT_TRUE(log.contains("is not the service's answer"));
    EXPECT_TRUE(sender.nextAttempt().has_value());

    clock.advance(30);
    ASSERT_TRUE(waitUntil([&] { return answered.size() == 1; }));
    EXPECT_EQ(answered[0], std::make_pair(id, true));
    EXPECT_EQ(store.outbox().Count(), 0);
    EXPECT_EQ(server.requests(), 2);
    ASSERT_EQ(alerts.shown.size(), 2);
    EXPECT_TRUE(alerts.shown[1].startsWith("Indberetning:Indberetningen blev modtaget\n "));
}
