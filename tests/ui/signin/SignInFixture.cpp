#include "SignInFixture.h"

#include "DocumentsDirectory.h"
#include "SQLDataController.h"
#include "SegueRegistry.h"
#include "ServiceConfiguration.h"
#include "UINavigationController.h"
#include "UIScreen.h"
#include "Wait.h"

#include <QDir>

#include <sqlite3.h>

// The app's layouts; the toolkit's registry header has the same name.
#include <AppLayouts.h>

void HandOverRecorder::setServiceStationList(std::shared_ptr<ServiceStationList> list) {
    calls.append(QStringLiteral("setServiceStationList"));
    stations = std::move(list);
}

void HandOverRecorder::setIsFirstLogin(bool isFirstLogin) {
    calls.append(QStringLiteral("setIsFirstLogin"));
    firstLogin = isFirstLogin;
}

void HandOverRecorder::setEmployee(std::shared_ptr<Employee> signedIn) {
    calls.append(QStringLiteral("setEmployee"));
    employee = std::move(signedIn);
}

void HandOverRecorder::viewDidLoad() {
    // Counts the calls made so far: with only two setters run before loading it is false, and a
    // third that comes later does not change it.
    loadedAfterHandOver = calls.size() == 3;
}

void SignInScreenTest::startApp(const QString& serviceURL, Destination destination) {
    prepareApp(serviceURL, destination);
    // An ASSERT in prepareApp() returns from that function alone, so the failure is checked here
    // before a window is made.
    if (!HasFatalFailure()) {
        restartScreen();
    }
}

void SignInScreenTest::prepareApp(const QString& serviceURL, Destination destination) {
    ASSERT_TRUE(service.isRunning());
    if (destination == Destination::StandIn) {
        SegueRegistry::registerSegue(QStringLiteral("LoginViewController"),
                                     QStringLiteral("sequeSendToPrisIndberetning"),
                                     [] { return new HandOverRecorder; });
    } else {
        // The app's own segues, in place of a stand-in an earlier case registered.
        registerSegues();
    }
    // An empty address stands for the fixture's own service; a test passes another to sign in
    // elsewhere.
    ServiceConfiguration::setServiceURLOverride(serviceURL.isEmpty() ? service.baseURL().toString()
                                                                     : serviceURL);
    installedAlerts.emplace(alerts);
}

void SignInScreenTest::restartScreen() {
    restartScreenUnpainted();
    TouchDriver::settle();
}

// Leaves out the settling, for tests that need the window before its pending events have run.
void SignInScreenTest::restartScreenUnpainted() {
    auto restarted = std::make_unique<UIWindow>(UIScreen::mainScreen().bounds());
    restarted->setRootViewController(new UINavigationController(new LoginViewController));
    show(std::move(restarted));
}

// Looks at the bottom of the stack, so it finds the sign-in screen even with another screen over
// it. An empty stack gives null.
LoginViewController* SignInScreenTest::screen() const {
    return qobject_cast<LoginViewController*>(navigation()->viewControllers().value(0));
}

// Null as long as the sign-in screen is on top, and also when the app's own segues lead to the
// real screen. signInAccepted() polls it to see the sign-in go through.
HandOverRecorder* SignInScreenTest::handedOver() const {
    return qobject_cast<HandOverRecorder*>(navigation()->topViewController());
}

void SignInScreenTest::signIn(const QString& number, const QString& password) {
    for (const auto& [identifier, text] : {std::pair{QStringLiteral("txtLogin"), number},
                                           {QStringLiteral("txtPassword"), password}}) {
        auto* field = driver->find<UITextField>(identifier);
        ASSERT_TRUE(field) << identifier.toStdString();
        ASSERT_TRUE(driver->tap(field)) << identifier.toStdString();
        // Cleared as a person would, with the delete key.
        while (!field->text().isEmpty()) {
            driver->pressKey(Qt::Key_Backspace);
        }
        driver->type(text);
    }
    ASSERT_TRUE(driver->tap(QStringLiteral("btnLogin")));
}

HandOverRecorder* SignInScreenTest::signInAccepted(const QString& number, const QString& password) {
    signIn(number, password);
    // Also catches a signIn() that stopped at an assertion, since no hand-over follows. The result
    // is then null, and the caller has to check it.
    if (!waitUntil([&] { return handedOver() != nullptr; }, std::chrono::seconds(5))) {
        ADD_FAILURE() << "the sign-in of " << number.toStdString() << " did not go through";
        return nullptr;
    }
    driver->waitForTransitions();
    return handedOver();
}

void SignInScreenTest::signOut() {
    navigation()->popToRootViewControllerAnimated(true);
    driver->waitForTransitions();
    TouchDriver::settle();
}

QString SignInScreenTest::loennrPath() const {
    return QDir(dataDirectory(documents.path())).filePath(QStringLiteral("loennr.csv"));
}

// Reads the database file over a connection of its own, read-only, so it sees what has been
// written and not what is still on its way. A file that cannot be opened gives an empty list, just
// as an employee without favourites does.
QStringList SignInScreenTest::favouritesInAddOrder(const QString& employeeID) const {
    QStringList stations;
    sqlite3* db = nullptr;
    const QByteArray path = SQLDataController::connection().dbPath().toUtf8();
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT stationID FROM Favorites WHERE employeeID = ? ORDER BY id",
                           -1, &statement, nullptr);
        const QByteArray id = employeeID.toUtf8();
        sqlite3_bind_text(statement, 1, id.constData(), static_cast<int>(id.size()),
                          SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // SQLite's text is valid only until the next step or the finalize, so it is copied
            // into a QString here.
            stations.append(QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
        }
        // The statement has to go before the connection, as sqlite3_close() refuses while one is
        // open.
        sqlite3_finalize(statement);
    }
    // Outside the if, because SQLite can hand out a connection even when opening fails, and that
    // has to be closed as well.
    sqlite3_close(db);
    return stations;
}
