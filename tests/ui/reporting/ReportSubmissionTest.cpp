#include "SendingFixture.h"

#include "FileSizeLimit.h"
#include "QtPrinters.h"

#include "PaintRecorder.h"
#include "RESTDataController.h"
#include "ReportSender.h"
#include "SQLDataController.h"
#include "ServiceConfiguration.h"
#include "StoreWriter.h"
#include "UIActivityIndicatorView.h"
#include "UIBarButtonItem.h"
#include "UILabel.h"
#include "UIToolbar.h"
#include "Wait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QJsonObject>

#include <future>

namespace {

// Halvik's BF92 entry 11,05 and Orka-Z's 11,15 and 09,95 (as the field shows a typed 995).
const QString exampleBody = QStringLiteral(
    "ss_kortnr=1234&ss_postnr=6000&ss_l_pris_bf92=11.39&ss_l_pris_diesel=10.19&ss_p_pris_bf92="
    "11.09&ss_p_pris_diesel=9.89&k1_BKonto=55501&k1_pris_bf92=11.05&k1_pris_diesel=9.89&k2_"
    "BKonto=55503&k2_pris_bf92=11.15&k2_pris_diesel=09.95&oprettet_af=4711");

// Vestrum's BF92 entry 11,20: a second report.
const QString secondBody = QStringLiteral(
    "ss_kortnr=1234&ss_postnr=6000&ss_l_pris_bf92=11.39&ss_l_pris_diesel=10.19&ss_p_pris_bf92="
    "11.09&ss_p_pris_diesel=9.89&k1_BKonto=55502&k1_pris_bf92=11.20&k1_pris_diesel=9.89&oprettet_"
    "af=4711");

class ReportSubmissionTest : public ReportSendingTest {
protected:
    QString outboxLine() const {
        return TouchDriver::textOf(driver->find(QStringLiteral("lblOutbox")));
    }

    PrisIndberetningViewController* openWithExampleEntries() {
        PrisIndberetningViewController* reporting = open(demoStations());
        EXPECT_TRUE(enterOnNumberPad(1, QStringLiteral("1105")));
        EXPECT_TRUE(enterOnNumberPad(5, QStringLiteral("1115")));
        EXPECT_TRUE(enterOnNumberPad(6, QStringLiteral("0995")));
        EXPECT_TRUE(driver->alerts().isEmpty());
        return reporting;
    }

    bool waitForAlert() {
        return waitUntil([&] { return !driver->alerts().isEmpty(); }, std::chrono::seconds(5));
    }

    // A report the service does not take waits in the outbox and the screen counts it; its
    // entries are cleared, for the outbox owns it now. A second one waits behind it. Once the
    // service takes reports again, the backing-off timer sends both, oldest first, each with the
    // body as it was built.
    void expectWaitingThenDelivered(const QString& fault) {
        startService({QStringLiteral("indberetning=") + fault});
        PrisIndberetningViewController* reporting = openWithExampleEntries();
        EXPECT_EQ(outboxLine(), "");
        ASSERT_TRUE(tapReportButton());
        ASSERT_TRUE(waitForAlert());
        EXPECT_EQ(driver->alerts()[0].title, "Forbindelse");
        EXPECT_EQ(driver->alerts()[0].message,
                  "Kunne ikke forbinde til serveren\nIndberetningen er gemt og sendes af "
                  "sig selv, så snart der er forbindelse");
        EXPECT_FALSE(reporting->ssDataActitivtyIndicator()->isAnimating());
        EXPECT_FALSE(reporting->btnIndberet()->isEnabled());
        for (const auto& competitor : *reporting->model().competitorList()) {
            EXPECT_FALSE(competitor->bf92ToBeReported() || competitor->dieselToBeReported());
        }
        EXPECT_EQ(outboxLine(), "1 indberetning venter");
        std::vector<OutboxReport> waiting = outbox().Waiting();
        ASSERT_EQ(waiting.size(), 1u);
        EXPECT_EQ(waiting[0].body, exampleBody);
        EXPECT_EQ(waiting[0].employeeID, "4711");
        EXPECT_EQ(waiting[0].attempts, 1);
        EXPECT_FALSE(waiting[0].lastFailure.isEmpty());
        grab(QStringLiteral("reporting-waiting"));
        ASSERT_TRUE(driver->tapAlertButton());

        ASSERT_TRUE(enterOnNumberPad(3, QStringLiteral("1120")));
        ASSERT_TRUE(reporting->btnIndberet()->isEnabled());
        ASSERT_TRUE(tapReportButton());
        ASSERT_TRUE(waitForAlert());
        EXPECT_EQ(driver->alerts()[0].title, "Forbindelse");
        EXPECT_EQ(outboxLine(), "1 indberetning venter");
        // The new one, not tried yet, counts once it has waited longer than a normal send.
        clock.advance(2);
        EXPECT_EQ(outboxLine(), "2 indberetninger venter");
        // Only the older report was tried; the new one waits behind it, and the screen with it.
        EXPECT_FALSE(reporting->ssDataActitivtyIndicator()->isAnimating());
        ASSERT_TRUE(driver->tapAlertButton());

        ASSERT_TRUE(service->setFault("indberetning", "none"));
        clock.advance(ReportSender::retryDelay(2).count());
        ASSERT_TRUE(waitUntil([&] { return outbox().Count() == 0; }, std::chrono::seconds(5)));
        EXPECT_EQ(outboxLine(), "");
        EXPECT_EQ(alertTitles(), (QStringList{"Indberetning", "Indberetning"}));
        // Each once: the failed attempts were stored before their answer went wrong, and the
        // later ones, with the same key, were not stored again.
        QStringList bodies;
        for (const QJsonObject& report : service->reports()) {
            bodies.append(report["body"].toString());
        }
        EXPECT_EQ(bodies, (QStringList{exampleBody, secondBody}));
    }
};

TEST_F(ReportSubmissionTest, TheReportCarriesTheEntriesWaitingAndTheVerdictShowsWithTheTime) {
    startService();
    PrisIndberetningViewController* reporting = openWithExampleEntries();
    ASSERT_TRUE(reporting->btnIndberet()->isEnabled());
    ASSERT_TRUE(tapReportButton());
    EXPECT_TRUE(log.contains(exampleBody));
    // At once, while the outbox commits: the screen shows that it waits.
    EXPECT_FALSE(reporting->btnIndberet()->isEnabled());
    EXPECT_TRUE(reporting->ssDataActitivtyIndicator()->isAnimating());
    ASSERT_TRUE(storeWritesDone());
    EXPECT_FALSE(reporting->btnIndberet()->isEnabled());
    EXPECT_TRUE(reporting->ssDataActitivtyIndicator()->isAnimating());
    for (const auto& competitor : *reporting->model().competitorList()) {
        EXPECT_FALSE(competitor->bf92ToBeReported() || competitor->dieselToBeReported());
    }
    EXPECT_EQ(entryField(1)->text(), "11,05"); // the entries stay on screen

    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver->alerts()[0].title, "Indberetning");
    EXPECT_EQ(driver->alerts()[0].message, "Indberetningen blev modtaget\n 09:00:00");
    EXPECT_FALSE(reporting->ssDataActitivtyIndicator()->isAnimating());
    EXPECT_FALSE(reporting->btnIndberet()->isEnabled());
    const QList<QJsonObject> reports = service->reports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0]["body"].toString(), exampleBody);
    EXPECT_EQ(outbox().Count(), 0);
    EXPECT_EQ(outboxLine(), "");
    grab(QStringLiteral("reporting-verdict"));

    // A second press finds nothing waiting and sends nothing.
    ASSERT_TRUE(driver->tapAlertButton());
    reporting->indberetPriser(nullptr);
    TouchDriver::settle();
    EXPECT_EQ(log.count(exampleBody), 1);
    EXPECT_FALSE(reporting->ssDataActitivtyIndicator()->isAnimating());
    EXPECT_EQ(service->requests().size(), 1);
}

// A full disk: the outbox cannot take the report, so nothing is sent, the screen says so, and the
// entries wait for another press with the button enabled again.
TEST_F(ReportSubmissionTest, AReportTheOutboxCannotTakeKeepsItsEntriesForAnotherPress) {
    startService();
    PrisIndberetningViewController* reporting = openWithExampleEntries();
    {
        const FileSizeLimit fullDisk(2);
        // Held until the screen is seen waiting.
        std::promise<void> written;
        StoreWriter::shared().write(
            [held = written.get_future().share()](SQLDataController&) { held.wait(); }, nullptr,
            [] {});
        ASSERT_TRUE(tapReportButton());
        EXPECT_FALSE(reporting->btnIndberet()->isEnabled());
        EXPECT_TRUE(reporting->ssDataActitivtyIndicator()->isAnimating());
        written.set_value();
        ASSERT_TRUE(waitForAlert());
    }
    EXPECT_EQ(driver->alerts()[0].title, "Indberetning");
    EXPECT_EQ(driver->alerts()[0].message,
              QStringLiteral("Indberetningen kunne ikke gemmes og er ikke sendt 09:00:00"));
    EXPECT_TRUE(reporting->btnIndberet()->isEnabled());
    EXPECT_FALSE(reporting->ssDataActitivtyIndicator()->isAnimating());
    EXPECT_TRUE(reporting->model().competitorList()->front()->bf92ToBeReported());
    EXPECT_EQ(outbox().Count(), 0);
    EXPECT_TRUE(service->reports().isEmpty());

    ASSERT_TRUE(driver->tapAlertButton());
    ASSERT_TRUE(tapReportButton());
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver->alerts()[0].message, "Indberetningen blev modtaget\n 09:00:00");
    ASSERT_EQ(service->reports().size(), 1);
    EXPECT_EQ(service->reports()[0]["body"].toString(), exampleBody);
}

// While the disk is busy (a refresh storing its list) the screen shows that it waits: a second
// press hands the same entries over no second time, and an entry made meanwhile waits for a
// press of its own once the outbox has the report.
TEST_F(ReportSubmissionTest, WhileTheReportIsWrittenTheScreenWaitsAndHandsNothingOverTwice) {
    startService();
    PrisIndberetningViewController* reporting = openWithExampleEntries();
    std::promise<void> diskFree;
    StoreWriter::shared().write(
        [busy = diskFree.get_future().share()](SQLDataController&) { busy.wait(); }, nullptr,
        [] {});
    ASSERT_TRUE(tapReportButton());
    reporting->indberetPriser(nullptr);
    ASSERT_TRUE(enterOnNumberPad(3, QStringLiteral("1120")));
    EXPECT_FALSE(reporting->btnIndberet()->isEnabled());
    EXPECT_TRUE(reporting->ssDataActitivtyIndicator()->isAnimating());
    EXPECT_EQ(log.count(exampleBody), 1);
    EXPECT_TRUE(service->requests().isEmpty());

    diskFree.set_value();
    ASSERT_TRUE(waitForAlert());
    ASSERT_EQ(service->reports().size(), 1);
    EXPECT_EQ(service->reports()[0]["body"].toString(), exampleBody);
    EXPECT_TRUE(reporting->btnIndberet()->isEnabled());
    ASSERT_TRUE(driver->tapAlertButton());
    ASSERT_TRUE(tapReportButton());
    ASSERT_TRUE(waitUntil([&] { return service->reports().size() == 2; }));
    EXPECT_EQ(service->reports()[1]["body"].toString(), secondBody);
    ASSERT_TRUE(waitForAlert());
}

// The press and its release repaint the button on the toolbar, and the release the indicator and
// the count of the reports waiting, with what lies under them; nothing else of the screen, and
// nothing of the window under the screen.
TEST_F(ReportSubmissionTest, TheReportButtonRepaintsOnlyWhatItChanged) {
    startService({QStringLiteral("indberetning=delay:5000")});
    PrisIndberetningViewController* reporting = openWithExampleEntries();
    TouchDriver::settle();
    PaintRecorder recorder;
    ASSERT_TRUE(tapReportButton());
    ASSERT_TRUE(waitUntil([&] { return service->requests().size() == 1; }));
    TouchDriver::settle();
    ASSERT_TRUE(driver->alerts().isEmpty());
    ASSERT_TRUE(reporting->ssDataActitivtyIndicator()->isAnimating());
    ASSERT_EQ(outboxLine(), ""); // a normal send is not counted as waiting

    const UIView* screenView = reporting->view();
    const UIView* toolbar = reporting->toolbar();
    const UIView* indicator = reporting->ssDataActitivtyIndicator();
    const UIView* count = reporting->lblOutbox();
    const QRect changed = indicator->geometry().united(count->geometry());
    ASSERT_FALSE(recorder.paints().isEmpty());
    for (const PaintRecorder::Paint& paint : recorder.paints()) {
        const QWidget* view = paint.view;
        ASSERT_TRUE(view);
        const bool underCount =
            view->parentWidget() == screenView && view->geometry().intersects(count->geometry());
        const bool allowed = view == toolbar || toolbar->isAncestorOf(view) || view == indicator ||
                             underCount || (view == screenView && changed.contains(paint.rect));
        EXPECT_TRUE(allowed) << view->metaObject()->className() << " "
                             << view->objectName().toStdString() << " painted at " << paint.rect.x()
                             << "," << paint.rect.y() << " " << paint.rect.width() << "x"
                             << paint.rect.height();
    }
    // What the window shows after those repaints is what painting it whole shows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    const QImage shown = PaintRecorder::shownPicture(window.get());
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(shown == window->grab().toImage().convertToFormat(shown.format()));
}

TEST_F(ReportSubmissionTest, AReloadLeavesNothingWaiting) {
    startService();
    PrisIndberetningViewController* reporting = openWithExampleEntries();
    reporting->viewDidLoad(); // as after a station-data reply
    EXPECT_FALSE(reporting->btnIndberet()->isEnabled());
    reporting->indberetPriser(nullptr);
    TouchDriver::settle();
    EXPECT_FALSE(reporting->ssDataActitivtyIndicator()->isAnimating());
    EXPECT_TRUE(service->requests().isEmpty());
    EXPECT_EQ(entryField(1)->text(), "11,05"); // the reported price again
}

TEST_F(ReportSubmissionTest, AReportAnsweredWithAnErrorStatusWaitsInTheOutbox) {
    expectWaitingThenDelivered(QStringLiteral("status:500"));
}

TEST_F(ReportSubmissionTest, AReportWhoseConnectionDropsWaitsInTheOutbox) {
    expectWaitingThenDelivered(QStringLiteral("drop"));
}

} // namespace
