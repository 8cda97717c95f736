#include "DemoTour.h"

#include "AppDelegate.h"

#include <TouchDriver.h>
#include <UIApplication.h>
#include <UITableView.h>
#include <UITextField.h>
#include <UIView.h>
#include <UIWindow.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>

using namespace std::chrono_literals;

namespace {

// The sign-in of the development service's demo employee.
const QString demoEmployee = QStringLiteral("4711");
const QString demoPassword = QStringLiteral("demo4711");

constexpr auto screenTimeout = 10s;
constexpr auto infoTimeout = 3s;

void say(const QString& line) {
    std::fprintf(stdout, "tour: %s\n", qUtf8Printable(line));
    std::fflush(stdout);
}

// Runs the main loop until `done` holds or the time is up.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    QDeadlineTimer deadline(timeout);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
        TouchDriver::settle();
    }
    return true;
}

class Tour {
public:
    explicit Tour(const QString& folder) : _folder(folder) {}

    bool run() {
        return signIn() && information() && reporting() && priceEntries() && report() && signOut();
    }
    const QString& failure() const { return _failure; }

private:
    bool signIn() {
        if (!expectScreen(QStringLiteral("txtLogin"), QStringLiteral("the sign-in screen"))) {
            return false;
        }
        if (!typeInto(QStringLiteral("txtLogin"), demoEmployee) ||
            !typeInto(QStringLiteral("txtPassword"), demoPassword)) {
            return false;
        }
        if (!grab(QStringLiteral("01-login.png"))) {
            return false;
        }
        say(QStringLiteral("signing in as %1").arg(demoEmployee));
        if (!_driver.tap(QStringLiteral("btnLogin"))) {
            return fail(QStringLiteral("the sign-in button could not be tapped"));
        }
        if (!expectScreen(QStringLiteral("btnMyActualShortID"),
                          QStringLiteral("the reporting screen"))) {
            // A rejected sign-in says why on the sign-in screen's status line.
            const QString status =
                TouchDriver::textOf(_driver.find(QStringLiteral("lblLoginStatus")));
            if (!status.isEmpty()) {
                _failure += QStringLiteral(" [status line: %1]").arg(status);
            }
            return false;
        }
        return true;
    }

    // A first sign-in on the device opens the information screen by itself; otherwise the
    // reporting screen's information control opens it.
    bool information() {
        const auto infoShows = [this] { return _driver.find(QStringLiteral("lblAppVersion")); };
        if (!waitFor(infoShows, infoTimeout)) {
            if (!_driver.tap(QStringLiteral("btnInfo"))) {
                return fail(QStringLiteral("the information control could not be tapped"));
            }
        }
        if (!expectScreen(QStringLiteral("lblAppVersion"),
                          QStringLiteral("the information screen")) ||
            !grab(QStringLiteral("02-information.png"))) {
            return false;
        }
        if (!_driver.tap(QStringLiteral("btnDismiss"))) {
            return fail(
                QStringLiteral("the information screen's close button could not be tapped"));
        }
        if (!waitFor([infoShows] { return !infoShows(); }, screenTimeout)) {
            return fail(QStringLiteral("the information screen did not close"));
        }
        return true;
    }

    // The own station's prices and the competitors come in their own request after the sign-in.
    bool reporting() {
        const auto loaded = [this] {
            const auto* table = _driver.find<UITableView>(QStringLiteral("competitorView"));
            return table && !TouchDriver::rows(table).isEmpty();
        };
        if (!waitFor(loaded, screenTimeout)) {
            return fail(QStringLiteral("the reporting screen showed no competitor rows"));
        }
        return grab(QStringLiteral("03-reporting.png"));
    }

    // Halvik's BF92 price typed on the number pad and accepted; its Diesel price far from the
    // pump price, stored with a warning; Vestrum's BF92 price beyond the error limit, refused.
    bool priceEntries() {
        if (!startEntry(1) || !_driver.typeOnNumberPad(QStringLiteral("1120"))) {
            return fail(QStringLiteral("the number pad did not take the digits"));
        }
        if (!grab(QStringLiteral("04-numberpad.png")) || !finishEntry(QString())) {
            return false;
        }
        if (!grab(QStringLiteral("05-accepted.png"))) {
            return false;
        }
        if (!startEntry(2) || !_driver.typeOnNumberPad(QStringLiteral("0939")) ||
            !finishEntry(QStringLiteral("Advarsel"))) {
            return fail(QStringLiteral("the entry 09,39 did not bring its warning"));
        }
        if (!grab(QStringLiteral("06-warning.png")) || !_driver.tapAlertButton()) {
            return false;
        }
        if (!startEntry(3) || !_driver.typeOnNumberPad(QStringLiteral("1500")) ||
            !finishEntry(QStringLiteral("Der kan max"))) {
            return fail(QStringLiteral("the entry 15,00 was not refused"));
        }
        return grab(QStringLiteral("07-error.png")) && _driver.tapAlertButton();
    }

    bool report() {
        say(QStringLiteral("sending the report"));
        if (!_driver.tap(QStringLiteral("btnIndberet"))) {
            return fail(QStringLiteral("the report button could not be tapped"));
        }
        const bool answered = waitFor(
            [this] {
                const auto alerts = _driver.alerts();
                return !alerts.isEmpty() && alerts.last().title == QStringLiteral("Indberetning");
            },
            screenTimeout);
        if (!answered) {
            return fail(QStringLiteral("no verdict on the report"));
        }
        return grab(QStringLiteral("08-verdict.png")) && _driver.tapAlertButton();
    }

    // Taps the competitor entry field with that tag; the number pad comes up.
    bool startEntry(std::int64_t tag) {
        const auto* table = _driver.find<UITableView>(QStringLiteral("competitorView"));
        UITextField* field = nullptr;
        for (UITextField* candidate :
             table ? table->findChildren<UITextField*>() : QList<UITextField*>()) {
            if (candidate->tag() == tag && candidate->isVisible()) {
                field = candidate;
            }
        }
        if (!field || !_driver.tap(field) || !_driver.isKeyboardShowing()) {
            return fail(QStringLiteral("the number pad did not come up for field %1").arg(tag));
        }
        return true;
    }

    // Taps the pad bar's done control; the entry's check shows an alert whose message starts so,
    // or none when `alertStart` is empty.
    bool finishEntry(const QString& alertStart) {
        if (!_driver.tap(QStringLiteral("btnFaerdig"))) {
            return fail(QStringLiteral("the done control could not be tapped"));
        }
        const auto alerts = _driver.alerts();
        if (alertStart.isEmpty()
                ? !alerts.isEmpty()
                : alerts.isEmpty() || !alerts.last().message.startsWith(alertStart)) {
            return fail(QStringLiteral("the entry's check did not go as expected"));
        }
        return true;
    }

    bool signOut() {
        say(QStringLiteral("signing out"));
        if (!_driver.tap(QStringLiteral("btnLogUd"))) {
            return fail(QStringLiteral("the sign-out control could not be tapped"));
        }
        return expectScreen(QStringLiteral("txtLogin"),
                            QStringLiteral("the sign-in screen after signing out")) &&
               grab(QStringLiteral("09-signed-out.png"));
    }

    bool typeInto(const QString& identifier, const QString& text) {
        if (!_driver.tap(identifier)) {
            return fail(QStringLiteral("the field %1 could not be tapped").arg(identifier));
        }
        _driver.type(text);
        return true;
    }

    // Waits for the screen that shows the view; an alert that comes up instead ends the tour.
    bool expectScreen(const QString& identifier, const QString& screen) {
        const bool shown = waitFor(
            [&] { return _driver.find(identifier) || !_driver.alerts().isEmpty(); }, screenTimeout);
        if (!_driver.alerts().isEmpty()) {
            return fail(QStringLiteral("an alert showed instead of %1").arg(screen));
        }
        if (!shown || !_driver.waitForTransitions()) {
            return fail(QStringLiteral("%1 did not show within %2 s")
                            .arg(screen)
                            .arg(std::chrono::seconds(screenTimeout).count()));
        }
        say(QStringLiteral("%1 shows").arg(screen));
        return true;
    }

    bool grab(const QString& name) {
        const QString path = QDir(_folder).filePath(name);
        if (!_driver.grab(path)) {
            return fail(QStringLiteral("could not write %1").arg(path));
        }
        say(QStringLiteral("wrote %1").arg(path));
        return true;
    }

    QString alertNote() const {
        QString note;
        for (const UIAlertView::Showing& alert : _driver.alerts()) {
            note += QStringLiteral(" [alert \"%1\": %2]")
                        .arg(alert.title,
                             QString(alert.message).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        }
        return note;
    }

    // What went wrong, with the alerts on screen, which usually say why.
    bool fail(const QString& reason) {
        _failure = reason + alertNote();
        return false;
    }

    QString _folder;
    TouchDriver _driver;
    QString _failure;
};

} // namespace

int runDemoTour(int argc, char** argv, const QString& folder) {
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "tour: cannot make the folder %s\n", qUtf8Printable(folder));
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    UIApplication application(argc, argv);
    // Every change of screen is complete when the tour's next step looks at it.
    UIView::setAnimationsEnabled(false);
    if (!application.launch(std::make_unique<AppDelegate>(), QStringLiteral("MainWindow"))) {
        std::fprintf(stderr, "tour: the app did not launch\n");
        return 1;
    }
    Tour tour(folder);
    const QString absolute = QDir(folder).absolutePath();
    if (!tour.run()) {
        std::fprintf(stderr, "tour failed: %s\ntour: pictures so far in %s\n",
                     qUtf8Printable(tour.failure()), qUtf8Printable(absolute));
        return 1;
    }
    std::fprintf(stdout, "tour: done; the pictures are in %s\n", qUtf8Printable(absolute));
    return 0;
}
