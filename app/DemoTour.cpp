#include "DemoTour.h"

#include "AppDelegate.h"

#include <Clock.h>
#include <DocumentsDirectory.h>
#include <ReportOutbox.h>
#include <SQLDataController.h>
#include <ScreenFit.h>
#include <ServiceConfiguration.h>
#include <TouchDriver.h>
#include <TransportPolicy.h>
#include <UIApplication.h>
#include <UIButton.h>
#include <UILabel.h>
#include <UINavigationBar.h>
#include <UINavigationController.h>
#include <UIPickerView.h>
#include <UIScreen.h>
#include <UITableView.h>
#include <UITextField.h>
#include <UIView.h>
#include <UIWindow.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>

using namespace std::chrono_literals;

namespace {

// The development service's demo employees: one who reports for a station, and one without a
// station and therefore without favourite stations yet.
const QString stationEmployee = QStringLiteral("4711");
const QString stationPassword = QStringLiteral("demo4711");
const QString employeeWithoutStation = QStringLiteral("4715");
const QString passwordWithoutStation = QStringLiteral("demo4715");

// The stations the tour makes favourites, both in Sydhavn, and the search that finds them. The
// second, which the tour picks, has six competitors.
const QStringList favouriteStations = {QStringLiteral("1250"), QStringLiteral("1503")};
// Its pump price for BF92: typed for its last competitor, it passes both checks.
const QString lastCompetitorPrice = QStringLiteral("1137");
constexpr int pickedCompetitors = 6;
const QString favouritesLetter = QStringLiteral("S");
const QString searchText = QStringLiteral("sydhavn");

// The phone the last picture is taken on, in a process of its own (Qt's scale is set once per
// process): 720 x 1440 pixels, 9:18. The variable names the device folder of that process.
const QSize phoneScreen(720, 1440);
const QString phonePicture = QStringLiteral("20-phone-720x1440.png");
constexpr char phoneVariable[] = "TOLVAVALDOR_TOUR_PHONE_DEVICE";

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

    // First the employee with a station types prices and reports; then the employee without one
    // chooses favourites on the station list and picks one; last the first employee reports
    // while the service refuses reports, the report waits until it can be delivered, and their
    // history shows a report of each status.
    bool run() {
        return signIn(stationEmployee, stationPassword, QStringLiteral("01-login.png")) &&
               information(QStringLiteral("02-information.png")) && reportingWithStation() &&
               priceEntries() && report() && signOut({}) &&
               signIn(employeeWithoutStation, passwordWithoutStation, {}) && information({}) &&
               reportingWithoutStation() && stationList() && search() && editing() &&
               pickFavourite() && lastCompetitorEntry() &&
               signOut(QStringLiteral("16-signed-out.png")) &&
               signIn(stationEmployee, stationPassword, {}) && reportWaiting() &&
               reportDelivered() && history() && signOut({});
    }
    // On the phone: the reporting screen filling the screen, the number pad up at its foot.
    bool runOnPhone() {
        return signIn(stationEmployee, stationPassword, {}) && information({}) &&
               competitorsShow() && startEntry(1) && grab(phonePicture) && finishEntry(QString()) &&
               signOut({});
    }
    const QString& failure() const { return _failure; }

private:
    bool signIn(const QString& employee, const QString& password, const QString& picture) {
        if (!expectScreen(QStringLiteral("txtLogin"), QStringLiteral("the sign-in screen"))) {
            return false;
        }
        if (!typeInto(QStringLiteral("txtLogin"), employee) ||
            !typeInto(QStringLiteral("txtPassword"), password)) {
            return false;
        }
        if (!picture.isEmpty() && !grab(picture)) {
            return false;
        }
        say(QStringLiteral("signing in as %1").arg(employee));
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
    bool information(const QString& picture) {
        const auto infoShows = [this] { return _driver.find(QStringLiteral("lblAppVersion")); };
        if (!waitFor(infoShows, infoTimeout)) {
            if (!_driver.tap(QStringLiteral("btnInfo"))) {
                return fail(QStringLiteral("the information control could not be tapped"));
            }
        }
        if (!expectScreen(QStringLiteral("lblAppVersion"),
                          QStringLiteral("the information screen")) ||
            (!picture.isEmpty() && !grab(picture))) {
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
    bool competitorsShow() {
        const auto loaded = [this] {
            const auto* table = _driver.find<UITableView>(QStringLiteral("competitorView"));
            return table && !TouchDriver::rows(table).isEmpty();
        };
        return waitFor(loaded, screenTimeout) ||
               fail(QStringLiteral("the reporting screen showed no competitor rows"));
    }

    bool reportingWithStation() {
        return competitorsShow() && grab(QStringLiteral("03-reporting.png"));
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

    // The last of the picked station's six competitors: a drag up the table brings its row into
    // view, and its BF92 price is typed with the number pad up and the field above the pad's bar.
    bool lastCompetitorEntry() {
        auto* table = _driver.find<UITableView>(QStringLiteral("competitorView"));
        if (!table || table->numberOfRowsInSection(0) != pickedCompetitors) {
            return fail(QStringLiteral("the picked station does not show %1 competitors")
                            .arg(pickedCompetitors));
        }
        const QPoint low =
            table->mapTo(_driver.window(), QPoint(table->width() / 3, table->height() - 10));
        const QPoint high = low - QPoint(0, table->height() / 2);
        _driver.drag({static_cast<double>(low.x()), static_cast<double>(low.y())},
                     {static_cast<double>(high.x()), static_cast<double>(high.y())});
        if (!startEntry(2 * pickedCompetitors - 1) ||
            !_driver.typeOnNumberPad(lastCompetitorPrice)) {
            return fail(QStringLiteral("the last competitor's field did not take the digits"));
        }
        if (!editedFieldShowsAboveTheBar()) {
            return fail(QStringLiteral("the last competitor's field lies under the pad's bar"));
        }
        return grab(QStringLiteral("15-last-competitor.png")) && finishEntry(QString());
    }

    // The field being edited lies wholly above the bar over the number pad, and a tap at its
    // middle reaches it.
    bool editedFieldShowsAboveTheBar() const {
        UITextField* field = UITextField::currentFirstResponder();
        UIView* bar = field ? field->inputAccessoryView() : nullptr;
        if (!bar) {
            return false;
        }
        UIWindow* window = _driver.window();
        const QPoint bottom = field->mapTo(window, QPoint(0, field->height()));
        const QWidget* hit = window->childAt(field->mapTo(window, field->rect().center()));
        return bottom.y() <= bar->mapTo(window, QPoint(0, 0)).y() &&
               (hit == field || field->isAncestorOf(hit));
    }

    // The development service is told to refuse reports; a new report waits in the outbox and
    // the screen counts it.
    bool reportWaiting() {
        const auto loaded = [this] {
            const auto* table = _driver.find<UITableView>(QStringLiteral("competitorView"));
            return table && !TouchDriver::rows(table).isEmpty();
        };
        if (!waitFor(loaded, screenTimeout)) {
            return fail(QStringLiteral("the reporting screen showed no competitor rows"));
        }
        if (!setServiceFault(QStringLiteral("indberetning"), QStringLiteral("status:500"))) {
            return false;
        }
        if (!startEntry(3) || !_driver.typeOnNumberPad(QStringLiteral("1125")) ||
            !_driver.tap(QStringLiteral("btnFaerdig"))) {
            return fail(QStringLiteral("the entry 11,25 could not be made"));
        }
        // A warning may come with it; the entry is stored all the same.
        if (!_driver.alerts().isEmpty() && !_driver.tapAlertButton()) {
            return false;
        }
        say(QStringLiteral("sending a report while the service refuses reports"));
        if (!_driver.tap(QStringLiteral("btnIndberet"))) {
            return fail(QStringLiteral("the report button could not be tapped"));
        }
        const auto refused = [this] {
            const auto alerts = _driver.alerts();
            return !alerts.isEmpty() && alerts.last().title == QStringLiteral("Forbindelse");
        };
        if (!waitFor(refused, screenTimeout) || !_driver.tapAlertButton()) {
            return fail(QStringLiteral("the refused report brought no connection alert"));
        }
        if (TouchDriver::textOf(_driver.find(QStringLiteral("lblOutbox"))) !=
            QStringLiteral("1 indberetning venter")) {
            return fail(QStringLiteral("the screen does not count the waiting report"));
        }
        return grab(QStringLiteral("17-report-waiting.png"));
    }

    // The service takes reports again; when the employee comes back to the app, the waiting
    // report goes out and its verdict shows.
    bool reportDelivered() {
        if (!setServiceFault(QStringLiteral("indberetning"), QStringLiteral("none"))) {
            return false;
        }
        say(QStringLiteral("coming back to the app"));
        UIApplication::sharedApplication()->handleApplicationState(Qt::ApplicationInactive);
        UIApplication::sharedApplication()->handleApplicationState(Qt::ApplicationActive);
        const auto answered = [this] {
            const auto alerts = _driver.alerts();
            return !alerts.isEmpty() && alerts.last().title == QStringLiteral("Indberetning");
        };
        if (!waitFor(answered, screenTimeout)) {
            return fail(QStringLiteral("the waiting report was not delivered"));
        }
        if (!TouchDriver::textOf(_driver.find(QStringLiteral("lblOutbox"))).isEmpty()) {
            return fail(QStringLiteral("the screen still counts a waiting report"));
        }
        return grab(QStringLiteral("18-report-delivered.png")) && _driver.tapAlertButton();
    }

    // The employee's history with a report of each status: the two received ones sent above, and
    // a refused, a given-up and a waiting one written into the outbox of the tour's device as the
    // sender writes and settles them. "Send nu" then delivers the waiting one.
    bool history() {
        if (!setServiceFault(QStringLiteral("indberetning"), QStringLiteral("status:500"))) {
            return false;
        }
        ReportOutbox& outbox = SQLDataController::connection().outbox();
        const QDateTime now = Clock::now();
        const auto body = [](const QString& account, const QString& bf92) {
            return QStringLiteral("ss_kortnr=1234&ss_postnr=6000&ss_l_pris_bf92=11.39&ss_l_pris_"
                                  "diesel=10.19&ss_p_pris_bf92=11.09&ss_p_pris_diesel=9.89&k1_"
                                  "BKonto=%1&k1_pris_bf92=%2&k1_pris_diesel=9.79&oprettet_af=")
                       .arg(account, bf92) +
                   stationEmployee;
        };
        const std::optional<std::int64_t> givenUp =
            outbox.Add(body(QStringLiteral("55502"), QStringLiteral("11.19")), stationEmployee,
                       now.addSecs(-26 * 3600));
        const std::optional<std::int64_t> refused =
            outbox.Add(body(QStringLiteral("55503"), QStringLiteral("09.99")), stationEmployee,
                       now.addSecs(-3 * 3600));
        const std::optional<std::int64_t> waiting =
            outbox.Add(body(QStringLiteral("55501"), QStringLiteral("11.29")), stationEmployee,
                       now.addSecs(-120));
        if (!givenUp || !refused || !waiting ||
            !outbox.Settle(*givenUp, ReportStatus::GivenUp, now.addSecs(-14 * 3600), true) ||
            !outbox.Settle(*refused, ReportStatus::Refused, now.addSecs(-3 * 3600 + 40), true) ||
            !outbox.RecordFailure(*waiting, QStringLiteral("status 500"))) {
            return fail(QStringLiteral("the tour's reports could not be written to the outbox"));
        }
        say(QStringLiteral("opening the history"));
        if (!_driver.tap(QStringLiteral("btnMine")) ||
            !expectScreen(QStringLiteral("tableViewReports"), QStringLiteral("the history"))) {
            return fail(QStringLiteral("the history did not open"));
        }
        const auto rows = [this] {
            return TouchDriver::rows(_driver.find<UITableView>(QStringLiteral("tableViewReports")));
        };
        if (rows().size() < 5) {
            return fail(
                QStringLiteral("the history shows %1 reports instead of 5").arg(rows().size()));
        }
        if (!grab(QStringLiteral("19-history.png")) ||
            !setServiceFault(QStringLiteral("indberetning"), QStringLiteral("none"))) {
            return false;
        }
        say(QStringLiteral("sending the waiting report at once"));
        if (!_driver.tap(QStringLiteral("btnSendNow"))) {
            return fail(QStringLiteral("\"Send nu\" could not be tapped"));
        }
        const auto answered = [this] {
            const auto alerts = _driver.alerts();
            return !alerts.isEmpty() && alerts.last().title == QStringLiteral("Indberetning");
        };
        if (!waitFor(answered, screenTimeout) || !_driver.tapAlertButton()) {
            return fail(QStringLiteral("the waiting report was not sent from the history"));
        }
        if (!rows().value(0).value(2).startsWith(QStringLiteral("modtaget"))) {
            return fail(QStringLiteral("the history does not show the report received"));
        }
        if (!_driver.tap(QStringLiteral("navigationBack"))) {
            return fail(QStringLiteral("the back control could not be tapped"));
        }
        return expectScreen(QStringLiteral("btnMyActualShortID"),
                            QStringLiteral("the reporting screen again"));
    }

    // Tells the development service how to answer an endpoint ("none" for normally).
    bool setServiceFault(const QString& endpoint, const QString& mode) {
        const QUrl admin = QUrl(ServiceConfiguration::configuredServiceURL())
                               .resolved(QUrl(QStringLiteral("/admin/fault")));
        QUrlQuery form;
        form.addQueryItem(QStringLiteral("endpoint"), endpoint);
        form.addQueryItem(QStringLiteral("mode"), mode);
        QNetworkRequest request(admin);
        // Over https the service is vouched for by the same authorities the app trusts.
        TransportPolicy transport;
        transport.addCertificateAuthorities(
            ServiceConfiguration::configuredCertificateAuthorities());
        transport.apply(request);
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded"));
        request.setTransferTimeout(5000);
        QNetworkAccessManager network;
        QNetworkReply* reply = network.post(request, form.query(QUrl::FullyEncoded).toUtf8());
        waitFor([reply] { return reply->isFinished(); }, screenTimeout);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        if (status != 200) {
            return fail(QStringLiteral("the development service did not take the fault %1=%2")
                            .arg(endpoint, mode));
        }
        say(QStringLiteral("the development service answers %1 with %2").arg(endpoint, mode));
        return true;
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

    // Without a station the screen asks the employee to choose one.
    bool reportingWithoutStation() {
        const auto loaded = [this] {
            return !TouchDriver::textOf(_driver.find(QStringLiteral("lblMyActualInfo"))).isEmpty();
        };
        if (!waitFor(loaded, screenTimeout)) {
            return fail(QStringLiteral("the reporting screen showed no address line"));
        }
        return grab(QStringLiteral("09-no-station.png"));
    }

    // Without favourites the station button opens the station list; a tap on a row makes the
    // station a favourite.
    bool stationList() {
        if (!_driver.tap(QStringLiteral("btnMyActualShortID"))) {
            return fail(QStringLiteral("the station button could not be tapped"));
        }
        if (!expectScreen(QStringLiteral("tableViewStationList"),
                          QStringLiteral("the station list"))) {
            return false;
        }
        auto* table = _driver.find<UITableView>(QStringLiteral("tableViewStationList"));
        if (!_driver.tapIndexTitle(table, favouritesLetter)) {
            return fail(
                QStringLiteral("the index letter %1 could not be tapped").arg(favouritesLetter));
        }
        for (const QString& number : favouriteStations) {
            say(QStringLiteral("making %1 a favourite").arg(number));
            if (!tapStationRow(number)) {
                return false;
            }
        }
        if (!showsCheckmarks()) {
            return false;
        }
        return grab(QStringLiteral("10-station-list.png"));
    }

    bool search() {
        say(QStringLiteral("searching for \"%1\"").arg(searchText));
        if (!typeInto(QStringLiteral("searchBar"), searchText)) {
            return false;
        }
        if (!_driver.tapKeyboardKey(QStringLiteral("Søg"))) {
            return fail(QStringLiteral("the keyboard's search key could not be tapped"));
        }
        TouchDriver::settle();
        auto* table = _driver.find<UITableView>(QStringLiteral("tableViewStationList"));
        for (const QStringList& row : TouchDriver::rows(table)) {
            if (!row.join(u' ').contains(searchText, Qt::CaseInsensitive)) {
                return fail(QStringLiteral("the search result shows %1").arg(row.join(u' ')));
            }
        }
        return showsCheckmarks() && grab(QStringLiteral("11-station-list-search.png"));
    }

    bool editing() {
        if (!_driver.tap(QStringLiteral("btnEdit"))) {
            return fail(QStringLiteral("the editing switch could not be tapped"));
        }
        auto* table = _driver.find<UITableView>(QStringLiteral("tableViewStationList"));
        if (!table->isEditing()) {
            return fail(QStringLiteral("the station list did not enter its editing mode"));
        }
        if (!grab(QStringLiteral("12-station-list-editing.png"))) {
            return false;
        }
        if (!_driver.tap(QStringLiteral("btnEdit")) || table->isEditing()) {
            return fail(QStringLiteral("the station list did not leave its editing mode"));
        }
        return true;
    }

    // Back on the reporting screen the station button offers the favourites; the second one is
    // picked and its data comes from the price service.
    bool pickFavourite() {
        auto* navigation = qobject_cast<UINavigationController*>(
            UIApplication::sharedApplication()->keyWindow()->rootViewController());
        if (!navigation || !_driver.tap(navigation->navigationBar()->backButton())) {
            return fail(QStringLiteral("the back button could not be tapped"));
        }
        if (!expectScreen(QStringLiteral("btnMyActualShortID"),
                          QStringLiteral("the reporting screen again")) ||
            !_driver.tap(QStringLiteral("btnMyActualShortID")) ||
            !expectScreen(QStringLiteral("favoritePicker"),
                          QStringLiteral("the favourite picker"))) {
            return false;
        }
        auto* picker = _driver.find<UIPickerView>(QStringLiteral("favoritePicker"));
        if (!_driver.spinPicker(picker, 1) || !grab(QStringLiteral("13-picker.png"))) {
            return fail(QStringLiteral("the favourite picker could not be turned"));
        }
        const QString picked = favouriteStations.last();
        say(QStringLiteral("picking %1").arg(picked));
        if (!_driver.tapPicker(picker)) {
            return fail(QStringLiteral("the favourite picker could not be tapped"));
        }
        const auto reloaded = [this, picked] {
            const auto* button = _driver.find(QStringLiteral("btnMyActualShortID"));
            const auto* table = _driver.find<UITableView>(QStringLiteral("competitorView"));
            if (!button || !table || TouchDriver::rows(table).isEmpty()) {
                return false;
            }
            for (const UILabel* label : button->findChildren<UILabel*>()) {
                if (label->text() == picked) {
                    return true;
                }
            }
            return false;
        };
        if (!waitFor(reloaded, screenTimeout)) {
            return fail(QStringLiteral("the reporting screen did not show station %1").arg(picked));
        }
        return grab(QStringLiteral("14-picked.png"));
    }

    // Taps the row of the station list that shows that station number.
    bool tapStationRow(const QString& number) {
        auto* table = _driver.find<UITableView>(QStringLiteral("tableViewStationList"));
        const QList<NSIndexPath> paths = table->indexPathsForVisibleRows();
        const QList<QStringList> rows = TouchDriver::rows(table);
        for (qsizetype index = 0; index < paths.size() && index < rows.size(); ++index) {
            if (rows.at(index).value(0) == number) {
                return _driver.tapRow(table, paths.at(index)) ||
                       fail(QStringLiteral("the row of %1 could not be tapped").arg(number));
            }
        }
        return fail(QStringLiteral("the station list shows no row of %1").arg(number));
    }

    // Every favourite in view is ticked, and only the favourites, once the store has the taps.
    bool showsCheckmarks() {
        QString fault;
        if (!waitFor([&] { return (fault = checkmarkFault()).isEmpty(); }, screenTimeout)) {
            return fail(fault);
        }
        return true;
    }

    // What the rows in view show wrong of the favourites; empty when nothing.
    QString checkmarkFault() {
        auto* table = _driver.find<UITableView>(QStringLiteral("tableViewStationList"));
        const QList<NSIndexPath> paths = table->indexPathsForVisibleRows();
        const QList<QStringList> rows = TouchDriver::rows(table);
        int ticked = 0;
        for (qsizetype index = 0; index < paths.size() && index < rows.size(); ++index) {
            const bool favourite = favouriteStations.contains(rows.at(index).value(0));
            const bool checkmark = TouchDriver::accessoryTypeOfRow(table, paths.at(index)) ==
                                   UITableViewCellAccessoryCheckmark;
            if (favourite != checkmark) {
                return QStringLiteral("the row of %1 shows the wrong mark")
                    .arg(rows.at(index).value(0));
            }
            ticked += checkmark ? 1 : 0;
        }
        if (ticked != favouriteStations.size()) {
            return QStringLiteral("%1 favourites ticked instead of %2")
                .arg(ticked)
                .arg(favouriteStations.size());
        }
        return {};
    }

    bool signOut(const QString& picture) {
        say(QStringLiteral("signing out"));
        if (!_driver.tap(QStringLiteral("btnLogUd"))) {
            return fail(QStringLiteral("the sign-out control could not be tapped"));
        }
        return expectScreen(QStringLiteral("txtLogin"),
                            QStringLiteral("the sign-in screen after signing out")) &&
               (picture.isEmpty() || grab(picture));
    }

    // Types by taps on the on-screen keyboard the field raises, as on the handheld.
    bool typeInto(const QString& identifier, const QString& text) {
        if (!_driver.tap(identifier)) {
            return fail(QStringLiteral("the field %1 could not be tapped").arg(identifier));
        }
        // The sign-in screen remembers the last employee number: clear what the field holds.
        if (auto* field = _driver.find<UITextField>(identifier)) {
            for (qsizetype count = field->text().size(); count > 0; --count) {
                if (!_driver.tapKeyboardKey(QStringLiteral("delete"))) {
                    return fail(QStringLiteral("the keyboard's delete key could not be tapped"));
                }
            }
        }
        if (!_driver.typeOnKeyboard(text)) {
            return fail(QStringLiteral("the keyboard did not type into %1").arg(identifier));
        }
        return true;
    }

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

// The same program again, on an offscreen screen of the phone's size and on a fresh device.
bool tourOnPhone(const QString& folder) {
    QTemporaryDir work;
    QFile screens(work.filePath(QStringLiteral("screens.json")));
    if (!work.isValid() || !screens.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "tour: cannot describe the phone's screen in %s\n",
                     qUtf8Printable(work.path()));
        return false;
    }
    screens.write(QStringLiteral("{\"screens\": [{\"name\": \"phone\", \"x\": 0, \"y\": 0, "
                                 "\"width\": %1, \"height\": %2}]}")
                      .arg(phoneScreen.width())
                      .arg(phoneScreen.height())
                      .toUtf8());
    screens.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("offscreen:configfile=") + screens.fileName());
    environment.insert(QString::fromLatin1(phoneVariable), work.filePath(QStringLiteral("device")));
    QProcess phone;
    phone.setProcessEnvironment(environment);
    phone.setProcessChannelMode(QProcess::ForwardedChannels);
    phone.start(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(screenTimeout * 6);
    if (!phone.waitForFinished(static_cast<int>(wait.count()))) {
        phone.kill();
        phone.waitForFinished();
        std::fprintf(stderr, "tour: the phone's tour did not end\n");
        return false;
    }
    return phone.exitStatus() == QProcess::NormalExit && phone.exitCode() == 0 &&
           QFile::exists(QDir(folder).filePath(phonePicture));
}

int runDemoTour(int argc, char** argv, const QString& folder) {
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "tour: cannot make the folder %s\n", qUtf8Printable(folder));
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const bool onPhone = qEnvironmentVariableIsSet(phoneVariable);
    const ScreenFit phoneFit = fitPointScreen(phoneScreen, phoneScreen, {});
    if (onPhone) {
        setDocumentsDirectory(qEnvironmentVariable(phoneVariable));
        qputenv("QT_SCALE_FACTOR", QByteArray::number(phoneFit.scale));
        UIScreen::configure(phoneFit.pointHeight, phoneFit.statusBar);
    }
    UIApplication application(argc, argv);
    if (onPhone) {
        application.setScreenFit(phoneFit);
    }
    // Every change of screen is complete when the tour's next step looks at it.
    UIView::setAnimationsEnabled(false);
    if (!application.launch(std::make_unique<AppDelegate>(), QStringLiteral("MainWindow"))) {
        std::fprintf(stderr, "tour: the app did not launch\n");
        return 1;
    }
    Tour tour(folder);
    const QString absolute = QDir(folder).absolutePath();
    if (onPhone) {
        if (!tour.runOnPhone()) {
            std::fprintf(stderr, "tour on the phone failed: %s\n", qUtf8Printable(tour.failure()));
            return 1;
        }
        return 0;
    }
    if (!tour.run()) {
        std::fprintf(stderr, "tour failed: %s\ntour: pictures so far in %s\n",
                     qUtf8Printable(tour.failure()), qUtf8Printable(absolute));
        return 1;
    }
    say(QStringLiteral("once more on a phone's screen, %1 x %2 pixels")
            .arg(phoneScreen.width())
            .arg(phoneScreen.height()));
    if (!tourOnPhone(folder)) {
        std::fprintf(stderr, "tour failed on the phone's screen\ntour: pictures so far in %s\n",
                     qUtf8Printable(absolute));
        return 1;
    }
    std::fprintf(stdout, "tour: done; the pictures are in %s\n", qUtf8Printable(absolute));
    return 0;
}
