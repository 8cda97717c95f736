#include "ScriptedServer.h"
#include "SignInFixture.h"

#include "PrisIndberetningViewController.h"
#include "QtPrinters.h"

#include "RESTDataController.h"
#include "SQLDataController.h"
#include "StationListRefresh.h"
#include "UIActivityIndicatorView.h"
#include "UINavigationBar.h"
#include "UINavigationController.h"
#include "UITableView.h"
#include "Utils.h"
#include "Wait.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTcpServer>

#include <semaphore>

namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

TEST_F(SignInScreenTest, FirstStartShowsAnEmptyNumberTheVersionAndMakesTheNumberFile) {
    startApp();
    EXPECT_EQ(TouchDriver::textOf(driver->find("txtLogin")), "");
    EXPECT_EQ(TouchDriver::textOf(driver->find("lblVersion")), "v. 2.1");
    EXPECT_TRUE(navigation()->isNavigationBarHidden());
    EXPECT_EQ(screen()->view()->backgroundColor(), Utils::colorWithHexString("03142f"));
    ASSERT_TRUE(QFileInfo::exists(loennrPath()));
    EXPECT_EQ(QFileInfo(loennrPath()).size(), 0);
    EXPECT_FALSE(
        screen()->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationLandscapeLeft));
    EXPECT_TRUE(screen()->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationPortrait));

    // The logo's tile (44 points at 30, 14 under the status bar) sits on the navy without white
    // corners around it.
    const QImage picture = window->grab().toImage();
    for (const QPoint corner : {QPoint(30, 34), QPoint(73, 34), QPoint(30, 77), QPoint(73, 77)}) {
        EXPECT_EQ(picture.pixelColor(corner), QColor(3, 20, 47)) << corner.x() << "," << corner.y();
    }

    // The refresh at loading stores the service's whole station list.
    ASSERT_TRUE(
        waitUntil([] { return SQLDataController::connection().GetStationList().size() >= 60; }));
    grab("signin-first-start");
}

// The store and the station-list request wait for the first picture; a press of the button that
// comes before it still signs in.
TEST_F(SignInScreenTest, TheStationListWaitsForTheFirstPaintAndAnEarlyPressStillSignsIn) {
    prepareApp();
    restartScreenUnpainted();
    EXPECT_TRUE(service.requests().isEmpty());

    screen()->SendLogin(nullptr);
    ASSERT_TRUE(waitUntil(
        [this] { return TouchDriver::textOf(driver->find("lblLoginStatus")) == "Login afvist"; }));
    ASSERT_TRUE(waitUntil([this] { return service.requests().size() >= 2; }));
    // The order in which the client started them; the service may see two concurrent requests
    // in either order.
    QStringList started;
    for (const QString& line : log.lines()) {
        if (line.startsWith("request: ")) {
            started << line.section('/', -1);
        }
    }
    EXPECT_EQ(started, (QStringList{"login", "ssChunk"}));
}

TEST_F(SignInScreenTest, AcceptedShopSignInAddsItsFavouritesInOrderAndHandsOverACopy) {
    startApp();
    HandOverRecorder* reporting = signInAccepted("4711", "demo4711");
    ASSERT_TRUE(reporting);

    // The first station's number, then the related stations 1234 and 1250; the second 1234 is
    // the same favourite and stays one row.
    EXPECT_EQ(favouritesInAddOrder("4711"), (QStringList{"1234", "1250"}));
    EXPECT_TRUE(log.contains("count relatedStations: 2"));

    EXPECT_EQ(reporting->calls,
              (QStringList{"setServiceStationList", "setIsFirstLogin", "setEmployee"}));
    EXPECT_TRUE(reporting->loadedAfterHandOver);
    EXPECT_TRUE(reporting->firstLogin);
    ASSERT_TRUE(reporting->employee);
    EXPECT_EQ(reporting->employee, screen()->employee());
    EXPECT_EQ(reporting->employee->employeeID(), "4711");

    // A list of its own with the same records: the client's next request fills a list of its own.
    ASSERT_TRUE(reporting->stations);
    const std::shared_ptr<ServiceStationList> handed = reporting->stations;
    ASSERT_GE(handed->size(), 4u);
    EXPECT_EQ(handed->front()->shortID(), "1234");
    const std::shared_ptr<ServiceStationStructure> own = handed->front();
    const auto stationData = RESTDataController::dataControllor().InitiateSSData("1250");
    EXPECT_NE(stationData->stations(), handed);
    ASSERT_GE(handed->size(), 4u);
    EXPECT_EQ(handed->front(), own);

    // Every sign-in adds them again; the store keeps one row each.
    signOut();
    reporting = signInAccepted("4711", "demo4711");
    ASSERT_TRUE(reporting);
    EXPECT_FALSE(reporting->firstLogin);
    EXPECT_EQ(favouritesInAddOrder("4711"), (QStringList{"1234", "1250"}));
    EXPECT_EQ(log.count("count relatedStations: 2"), 2);
}

TEST_F(SignInScreenTest, HeadOfficeFirstSignInIsHandedOverOnceAndAddsOnlyItsStation) {
    startApp();
    HandOverRecorder* reporting = signInAccepted("4712", "demo4712");
    ASSERT_TRUE(reporting);
    EXPECT_TRUE(reporting->firstLogin);
    EXPECT_EQ(favouritesInAddOrder("4712"), (QStringList{"1250"}));
    EXPECT_TRUE(log.contains("count relatedStations: 0"));
    EXPECT_FALSE(SQLDataController::connection().isFirstLogin("4712"));

    // Back at the sign-in screen after a sign-out: the number kept, the password gone.
    signOut();
    EXPECT_EQ(navigation()->topViewController(), screen());
    EXPECT_TRUE(navigation()->isNavigationBarHidden());
    EXPECT_EQ(TouchDriver::textOf(driver->find("txtLogin")), "4712");
    EXPECT_EQ(TouchDriver::textOf(driver->find("txtPassword")), "");

    reporting = signInAccepted("4712", "demo4712");
    ASSERT_TRUE(reporting);
    EXPECT_FALSE(reporting->firstLogin);
    EXPECT_EQ(favouritesInAddOrder("4712"), (QStringList{"1250"}));
}

TEST_F(SignInScreenTest, HeadOfficeEmployeeWithoutAStationGetsNoFavourite) {
    startApp();
    HandOverRecorder* reporting = signInAccepted("4715", "demo4715");
    ASSERT_TRUE(reporting);
    ASSERT_TRUE(reporting->stations);
    ASSERT_EQ(reporting->stations->size(), 1u);
    EXPECT_TRUE(reporting->stations->front()->shortID().isEmpty());
    EXPECT_TRUE(favouritesInAddOrder("4715").isEmpty());
    EXPECT_TRUE(reporting->firstLogin);
    EXPECT_FALSE(SQLDataController::connection().isFirstLogin("4715"));
}

TEST_F(SignInScreenTest, RejectionShowsLoginAfvistAndKeepsTheNumber) {
    startApp();
    signIn("4711", "forkert");
    auto* status = driver->find<UILabel>("lblLoginStatus");
    ASSERT_TRUE(status);
    ASSERT_TRUE(waitUntil([&] { return status->text() == "Login afvist"; }));
    EXPECT_EQ(TouchDriver::textOf(driver->find("txtLogin")), "4711");
    EXPECT_EQ(TouchDriver::textOf(driver->find("txtPassword")), "");
    EXPECT_FALSE(screen()->actLoginActivity()->isAnimating());
    EXPECT_FALSE(screen()->employee());
    EXPECT_EQ(navigation()->topViewController(), screen());
    EXPECT_TRUE(favouritesInAddOrder("4711").isEmpty());
    EXPECT_FALSE(log.contains("forkert"));
    grab("signin-rejected");

    // A tap on the status line clears it.
    ASSERT_TRUE(driver->tap(QStringLiteral("btnLoginStatus")));
    EXPECT_EQ(status->text(), "");

    // So does typing again after another rejection.
    signIn("4711", "forkert");
    ASSERT_TRUE(waitUntil([&] { return status->text() == "Login afvist"; }));
    ASSERT_TRUE(driver->tap(QStringLiteral("txtPassword")));
    driver->type("d");
    EXPECT_EQ(status->text(), "");

    // The screen stays usable: the right password goes through.
    ASSERT_TRUE(signInAccepted("4711", "demo4711"));
}

TEST_F(SignInScreenTest, BothKeyboardsLeaveTheFormAboveThemAndTheSignInGoesThroughWithOneUp) {
    startApp();
    const auto expectFormAbove = [&](const char* keyboard) {
        const double top = driver->keyboardFrame().y;
        EXPECT_EQ(top, 264) << keyboard;
        for (const char* identifier : {"txtLogin", "txtPassword", "btnLogin", "btnLoginStatus"}) {
            UIView* view = driver->find(identifier);
            ASSERT_TRUE(view) << identifier;
            EXPECT_LE(view->mapTo(window.get(), view->rect().bottomLeft()).y(), top)
                << identifier << " above the " << keyboard;
        }
        EXPECT_TRUE(driver->find(keyboard)) << keyboard;
    };
    ASSERT_TRUE(driver->tap(QStringLiteral("txtPassword")));
    ASSERT_TRUE(driver->isKeyboardShowing());
    expectFormAbove("textKeyboard");
    ASSERT_TRUE(driver->typeOnKeyboard("demo4711"));

    ASSERT_TRUE(driver->tap(QStringLiteral("txtLogin")));
    ASSERT_TRUE(driver->isKeyboardShowing());
    expectFormAbove("numberPad");
    EXPECT_FALSE(driver->find("textKeyboard"));
    ASSERT_TRUE(driver->typeOnNumberPad("4711"));
    EXPECT_EQ(TouchDriver::textOf(driver->find("txtLogin")), "4711");
    grab("signin-number-pad");

    ASSERT_TRUE(driver->tap(QStringLiteral("btnLogin")));
    ASSERT_TRUE(waitUntil([&] { return handedOver() != nullptr; }, std::chrono::seconds(5)));
    driver->waitForTransitions();
    // The number field left the display with its screen, and the pad went down with it.
    EXPECT_FALSE(driver->isKeyboardShowing());
}

TEST_F(SignInScreenTest, SignsInByTapsOnTheKeyboardsAloneWithEveryCharacterOfThePassword) {
    startApp();
    ASSERT_TRUE(driver->tap(QStringLiteral("txtLogin")));
    ASSERT_TRUE(driver->typeOnNumberPad("4714"));
    ASSERT_TRUE(driver->tap(QStringLiteral("txtPassword")));
    const QString password = QStringLiteral("pa ss&w=rd+%41");
    ASSERT_TRUE(driver->typeOnKeyboard(password));
    auto* field = driver->find<UITextField>(QStringLiteral("txtPassword"));
    EXPECT_EQ(field->text(), password);
    // The field shows dots only.
    auto* editor = field->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->displayText().size(), password.size());
    EXPECT_FALSE(editor->displayText().contains(u'a'));
    grab("signin-text-keyboard");

    // The return key reads "Log ind" and signs in; the service accepts only the exact password.
    ASSERT_TRUE(driver->tapKeyboardKey(QStringLiteral("Log ind")));
    HandOverRecorder* recorder = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (recorder = handedOver()) != nullptr; }, std::chrono::seconds(5)));
    ASSERT_TRUE(recorder->employee);
    EXPECT_EQ(recorder->employee->employeeID(), "4714");
    for (const QString& line : log.lines()) {
        for (const char* piece : {"pa ss", "ss&w", "w=rd", "rd+%41"}) {
            EXPECT_FALSE(line.contains(QLatin1String(piece))) << line.toStdString();
        }
    }
}

TEST_F(SignInScreenTest, NumberIsRememberedAcrossARestartAndWrittenOnlyWhenItChanges) {
    startApp();
    signIn("4712", "forkert");
    ASSERT_TRUE(waitUntil([&] {
        return screen()->employee() == nullptr &&
               log.contains("connectionDidFinishLoading status=200");
    }));
    EXPECT_EQ(contentOf(loennrPath()), "4712");

    // A rejected number is remembered too: a new screen reads it from the file.
    restartScreen();
    EXPECT_EQ(TouchDriver::textOf(driver->find("txtLogin")), "4712");
    EXPECT_EQ(screen()->loennr(), std::optional<QString>("4712"));

    // The same number again leaves the file alone; a stamp in the past shows any write.
    const QDateTime past = QDateTime::currentDateTime().addDays(-3);
    {
        QFile file(loennrPath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(signInAccepted("4712", "demo4712"));
    EXPECT_EQ(QFileInfo(loennrPath()).lastModified().toSecsSinceEpoch(), past.toSecsSinceEpoch());

    // Another number replaces it at once, before any answer.
    signOut();
    signIn("4713", "demo4713");
    EXPECT_EQ(contentOf(loennrPath()), "4713");
    EXPECT_GT(QFileInfo(loennrPath()).lastModified(), past.addDays(1));
    ASSERT_TRUE(waitUntil([&] { return handedOver() != nullptr; }));
}

// The sign-in's writes run on the store's worker; held busy here, the acceptance has arrived
// but the move waits, the moment a second press used to empty the stations being handed over.
TEST_F(SignInScreenTest, PressesWhileASignInIsUnderWayOrHandedOverDoNothing) {
    startApp();
    ASSERT_TRUE(
        waitUntil([] { return SQLDataController::connection().GetStationList().size() >= 60; }));
    std::binary_semaphore release(0);
    QObject context;
    StationListRefresh::shared().storeWrites([&](SQLDataController&) { release.acquire(); },
                                             &context, [] {});
    ASSERT_TRUE(service.setFault("login", "delay:300"));
    const auto signInsSent = [&] {
        int sent = 0;
        for (const QString& line : log.lines()) {
            sent += line.startsWith("request: ") && line.endsWith("/login") ? 1 : 0;
        }
        return sent;
    };

    signIn("4711", "demo4711");
    auto* indicator = screen()->actLoginActivity();
    ASSERT_TRUE(indicator);
    EXPECT_TRUE(indicator->isAnimating());
    grab("signin-waiting");
    ASSERT_TRUE(driver->tap(QStringLiteral("btnLogin")));
    EXPECT_EQ(signInsSent(), 1);

    ASSERT_TRUE(waitUntil([&] { return screen()->employee() != nullptr; }));
    // Any further sign-in would keep its answer back long past the move.
    ASSERT_TRUE(service.setFault("login", "delay:3000"));
    EXPECT_TRUE(indicator->isAnimating());
    ASSERT_TRUE(driver->tap(QStringLiteral("btnLogin")));
    TouchDriver::settle();
    EXPECT_EQ(signInsSent(), 1);
    EXPECT_EQ(navigation()->topViewController(), screen());
    release.release();

    ASSERT_TRUE(waitUntil([&] { return handedOver() != nullptr; }));
    driver->waitForTransitions();
    TouchDriver::settle();
    EXPECT_FALSE(indicator->isAnimating());
    EXPECT_EQ(navigation()->viewControllers().size(), 2);
    ASSERT_TRUE(handedOver()->stations);
    ASSERT_GE(handedOver()->stations->size(), 4u);
    EXPECT_EQ(handedOver()->stations->front()->shortID(), "1234");
    EXPECT_EQ(signInsSent(), 1);

    // Back at the sign-in screen, a press signs in again.
    signOut();
    ASSERT_TRUE(service.setFault("login", "none"));
    ASSERT_TRUE(signInAccepted("4711", "demo4711"));
    EXPECT_EQ(signInsSent(), 2);
}

TEST_F(SignInScreenTest, RefusedConnectionStopsTheIndicatorWithTheConnectionAlert) {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const QString closed = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
    probe.close(); // nothing listens there now

    startApp(closed);
    // The refresh at loading fails first, with a log line only: nobody asked for it.
    ASSERT_TRUE(waitUntil([&] { return log.contains("station list not refreshed ("); }));
    TouchDriver::settle();
    EXPECT_TRUE(driver->alerts().isEmpty());

    signIn("4711", "demo4711");
    auto* indicator = screen()->actLoginActivity();
    ASSERT_TRUE(indicator);
    ASSERT_TRUE(waitUntil([&] { return !driver->alerts().isEmpty(); }));
    EXPECT_FALSE(indicator->isAnimating());
    ASSERT_EQ(driver->alerts().size(), 1);
    EXPECT_EQ(driver->alerts()[0].title, "Forbindelse");
    EXPECT_EQ(driver->alerts()[0].message, "Kunne ikke forbinde til serveren");
    EXPECT_EQ(driver->alerts()[0].buttonTitle, "OK");
    EXPECT_EQ(TouchDriver::textOf(driver->find("lblLoginStatus")), "");
    grab("signin-connection-failed");

    // The screen stays usable: a new press sends again and fails again the same way.
    ASSERT_TRUE(driver->tapAlertButton());
    ASSERT_TRUE(driver->tap(QStringLiteral("btnLogin")));
    EXPECT_TRUE(indicator->isAnimating());
    ASSERT_TRUE(waitUntil([&] { return !driver->alerts().isEmpty(); }));
    EXPECT_FALSE(indicator->isAnimating());
    EXPECT_EQ(log.count("connection:didFailWithError"), 3);
    EXPECT_EQ(navigation()->topViewController(), screen());
}

// Public Wi-Fi answers every request with its own page until its terms are accepted. That page
// is no answer of the service: the employee is told that the service could not be reached, not
// that the password is wrong.
TEST_F(SignInScreenTest, APortalPageInsteadOfTheServicesAnswerShowsTheConnectionAlert) {
    const QByteArray page =
        "<!DOCTYPE html><html><body><form action=\"/accept\">Accepter vilkår</form></body></html>";
    ScriptedServer portal({{{ScriptedServer::answer(200, page)}}, ScriptedServer::Ending::Close});
    ASSERT_TRUE(portal.isListening());
    startApp(portal.baseURL().toString());
    // The refresh at loading meets the page first, and only logs it: nobody asked for it.
    ASSERT_TRUE(waitUntil([&] { return log.contains("the stored list is kept"); }));
    EXPECT_TRUE(driver->alerts().isEmpty());

    signIn("4711", "demo4711");
    ASSERT_TRUE(waitUntil([&] { return !driver->alerts().isEmpty(); }));
    EXPECT_FALSE(screen()->actLoginActivity()->isAnimating());
    ASSERT_EQ(driver->alerts().size(), 1);
    EXPECT_EQ(driver->alerts()[0].title, "Forbindelse");
    EXPECT_EQ(driver->alerts()[0].message, "Kunne ikke forbinde til serveren");
    EXPECT_EQ(TouchDriver::textOf(driver->find("lblLoginStatus")), "");
    EXPECT_FALSE(screen()->employee());
    EXPECT_EQ(navigation()->topViewController(), screen());
    EXPECT_TRUE(log.contains("is not the service's answer"));
    EXPECT_FALSE(log.contains("demo4711"));
    grab("signin-portal-page");
}

TEST_F(SignInScreenTest, SignInOnTheWindowLandsOnTheReportingScreenWithTheStationsRows) {
    startApp({}, Destination::ReportingScreen);
    // Not the first sign-in on this device, so no information screen covers the rows.
    SQLDataController::connection().setFirstLogin("4711");
    signIn("4711", "demo4711");

    PrisIndberetningViewController* reporting = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        reporting =
            qobject_cast<PrisIndberetningViewController*>(navigation()->topViewController());
        return reporting != nullptr;
    }));
    driver->waitForTransitions();
    EXPECT_FALSE(reporting->isFirstLogin());

    auto* prices = driver->find<UITableView>("actualPricesView");
    auto* competitors = driver->find<UITableView>("competitorView");
    ASSERT_TRUE(prices);
    ASSERT_TRUE(competitors);
    const QList<QStringList> priceRows = TouchDriver::rows(prices);
    ASSERT_EQ(priceRows.size(), 3);
    EXPECT_TRUE(priceRows[0].join(' ').contains("Liste pris"));
    EXPECT_TRUE(priceRows[0].contains("11,39"));
    const QList<QStringList> competitorRows = TouchDriver::rows(competitors);
    ASSERT_EQ(competitorRows.size(), 3);
    const char* names[] = {"Halvik", "Vestrum", "Orka-Z"};
    for (int row = 0; row < 3; ++row) {
        EXPECT_TRUE(competitorRows[row].join(' ').contains(names[row])) << names[row];
    }
    grab("signin-reporting");
}
