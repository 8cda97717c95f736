// The reporting screen's two paths an employee waits on, each beside its floor in the same run:
// a key on the number pad until the entry field shows the new text, against a bare QLineEdit
// taking a key through its window; and the report button until the request has reached the
// service, against a bare button that commits the same body to an outbox, on the disk, and posts
// it with a bare QNetworkAccessManager (and, for reference, the bare post alone). Both paths run
// through the window's event path, offscreen; each iteration ends once the window has processed
// what the input left pending (the repaint included). The service is a socket on a thread of this
// process that answers every request at once, so the figures are the app's own. The arms run as
// interleaved repetitions and their medians are compared. Beside the report button's time the
// views painted per tap are counted: from the press until the request has arrived and the window
// has painted what the tap left pending; the verdict shown after the reply is not the tap's.
// Aims: the key within twice the QLineEdit's; the tap within twice the bare button's, which does
// the same durable commit and post, so that the screen's, the toolkit's and the sender's own work
// costs no more than what no tap can do without (the whole tap is below a millisecond here).

#include "AlertViewPresenter.h"
#include "AppServices.h"
#include "DocumentsDirectory.h"
#include "Installed.h"
#include "LogOutWindow.h"
#include "PaintRecorder.h"
#include "PrisIndberetningViewController.h"
#include "RatioReporter.h"
#include "ReportSender.h"
#include "SQLDataController.h"
#include "ServiceConfiguration.h"
#include "TouchDriver.h"
#include "UIAlertView.h"
#include "UIApplication.h"
#include "UIBarButtonItem.h"
#include "UINavigationController.h"
#include "UIScreen.h"
#include "UITableView.h"
#include "UITextField.h"
#include "UIView.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

// The app's layouts; the toolkit's registry header has the same name.
#include <AppLayouts.h>

namespace {

using Clock = std::chrono::steady_clock;

// Input handled and its repaint done: the window asks for a repaint through a zero timer (see
// main), which fires on the next pass of the loop.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Answers every complete request with a received report and keeps the connection open, as a
// service with keep-alive does. It runs on a thread of its own and notes the instant it has read
// a request whole, so a request counts as arrived when it has left the app, whatever the app's
// loop is busy with meanwhile (a repaint after the post, say). Counts the requests it has read
// whole.
class InstantService {
public:
    InstantService() {
        auto* server = new QTcpServer;
        server->listen(QHostAddress::LocalHost);
        _port = server->serverPort();
        QObject::connect(server, &QTcpServer::newConnection, server, [this, server] {
            while (QTcpSocket* socket = server->nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    *buffer += socket->readAll();
                    answerCompleteRequests(*socket, *buffer);
                });
            }
        });
        server->moveToThread(&_thread);
        QObject::connect(&_thread, &QThread::finished, server, &QObject::deleteLater);
        _thread.start();
    }
    ~InstantService() {
        _thread.quit();
        _thread.wait();
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(_port); }
    int received() const { return _received; }

    // Runs the app's loop until one more request than `before` has arrived, and gives the
    // instant it arrived; none after a second.
    std::optional<Clock::time_point> waitBeyond(int before) const {
        const auto deadline = Clock::now() + std::chrono::seconds(1);
        while (_received <= before) {
            if (Clock::now() > deadline) {
                return std::nullopt;
            }
            QCoreApplication::processEvents();
        }
        return Clock::time_point(Clock::duration(_arrival.load()));
    }

private:
    void answerCompleteRequests(QTcpSocket& socket, QByteArray& buffer) {
        for (;;) {
            const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
            if (headEnd < 0) {
                return;
            }
            qsizetype length = 0;
            for (const QByteArray& line : buffer.left(headEnd).split('\n')) {
                if (line.toLower().startsWith("content-length:")) {
                    length = line.mid(15).trimmed().toLongLong();
                }
            }
            if (buffer.size() < headEnd + 4 + length) {
                return;
            }
            buffer.remove(0, headEnd + 4 + length);
            _arrival = Clock::now().time_since_epoch().count();
            ++_received;
            static const QByteArray body = R"([{"resultat":"OK"}])";
            socket.write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                         QByteArray::number(body.size()) + "\r\n\r\n" + body);
        }
    }

    QThread _thread;
    quint16 _port = 0;
    std::atomic<Clock::rep> _arrival = 0;
    std::atomic<int> _received = 0;
};

// The app's reporting screen with the demo station and three competitors, in a window of its own.
class ScreenUnderTest {
public:
    explicit ScreenUnderTest(const QString& serviceURL) {
        registerLayouts();
        ServiceConfiguration::setServiceURLOverride(serviceURL);
        setDocumentsDirectory(_documents.path());
        _services.emplace();
        installedAlerts.emplace(_alerts);
        // Reports go through the outbox, as in the app: from the press to the request the write
        // is committed by the screens' writer.
        _sender = std::make_unique<ReportSender>(_services->store().outbox(), _services->writer(),
                                                 _services->client(), &_alerts,
                                                 ReportSender::configuredStaleLimit());
        ReportSender::install(_sender.get());
        _window = std::make_unique<LogOutWindow>(UIScreen::mainScreen().bounds());
        _window->setRootViewController(new UINavigationController(new UIViewController));
        _window->makeKeyAndVisible();
        _driver = std::make_unique<TouchDriver>(_window.get());
        _screen = new PrisIndberetningViewController;
        _screen->setServiceStationList(stations());
        auto employee = std::make_shared<Employee>();
        employee->setEmployeeID(QStringLiteral("4711"));
        _screen->setEmployee(employee);
        qobject_cast<UINavigationController*>(_window->rootViewController())
            ->pushViewController(_screen, false);
        _driver->waitForTransitions();
        TouchDriver::settle();
    }

    TouchDriver& driver() { return *_driver; }
    PrisIndberetningViewController* screen() const { return _screen; }

    UITextField* field(std::int64_t tag) const {
        for (UITextField* field : _screen->competitorView()->findChildren<UITextField*>()) {
            if (field->tag() == tag && field->isVisible()) {
                return field;
            }
        }
        return nullptr;
    }

private:
    static std::shared_ptr<ServiceStationList> stations() {
        auto list = std::make_shared<ServiceStationList>();
        for (int n = 0; n < 4; ++n) {
            auto station = std::make_shared<ServiceStationStructure>();
            station->setCompany(n == 0 ? QStringLiteral("Tolva") : QStringLiteral("Halvik"));
            station->setShortID(QStringLiteral("%1").arg(n == 0 ? 1234 : 55500 + n));
            station->setBAccount(station->shortID());
            station->setPostalcode(QStringLiteral("6000"));
            station->setCity(QStringLiteral("Nordby"));
            station->setListPrice_BF92(QStringLiteral("11,39"));
            station->setListPrice_Diesel(QStringLiteral("10,19"));
            station->setPumpPrice_BF92(QStringLiteral("11,09"));
            station->setPumpPrice_Diesel(QStringLiteral("9,89"));
            station->setValidationLimit_warning(QStringLiteral("50"));
            station->setValidationLimit_error(QStringLiteral("300"));
            list->push_back(station);
        }
        return list;
    }

    QTemporaryDir _documents;
    AlertViewPresenter _alerts;
    std::optional<Installed<AlertPresenter>> installedAlerts;
    std::optional<AppServices> _services;
    std::unique_ptr<ReportSender> _sender;
    std::unique_ptr<LogOutWindow> _window;
    std::unique_ptr<TouchDriver> _driver;
    PrisIndberetningViewController* _screen = nullptr;
};

// Made in main and gone before the application, which their widgets and sockets need.
InstantService* sharedService = nullptr;
ScreenUnderTest* sharedScreen = nullptr;

InstantService& service() {
    return *sharedService;
}

ScreenUnderTest& reportingScreen() {
    return *sharedScreen;
}

void closeAlerts() {
    while (UIAlertView::closeNewest()) {
    }
    TouchDriver::settle();
}

// Alternating a digit and the delete key keeps the text the same length in every iteration.
void BM_NumberPadKeyToFieldText(benchmark::State& state) {
    ScreenUnderTest& screen = reportingScreen();
    UITextField* field = screen.field(5);
    if (!field || !screen.driver().tap(field) || !screen.driver().isKeyboardShowing()) {
        state.SkipWithError("the number pad did not come up");
        return;
    }
    TouchDriver::settle();
    bool digit = true;
    for (auto _ : state) {
        const QString before = field->text();
        const auto start = Clock::now();
        screen.driver().tapNumberPadKey(digit ? QStringLiteral("7") : QStringLiteral("delete"));
        settle();
        const auto end = Clock::now();
        if (field->text() == before) {
            state.SkipWithError("the key did not change the field");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        digit = !digit;
    }
    // Its end checks the entry, which may show an alert over the screen.
    field->resignFirstResponder();
    closeAlerts();
}

void BM_FloorLineEditKey(benchmark::State& state) {
    QWidget window;
    window.resize(320, 480);
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addStretch();
    window.show();
    edit->setFocus();
    QCoreApplication::processEvents();
    QWindow* handle = window.windowHandle();
    bool digit = true;
    for (auto _ : state) {
        const QString before = edit->text();
        const auto start = Clock::now();
        if (digit) {
            QTest::sendKeyEvent(QTest::Click, handle, Qt::Key_7, QStringLiteral("7"),
                                Qt::NoModifier);
        } else {
            QTest::sendKeyEvent(QTest::Click, handle, Qt::Key_Backspace, QString(), Qt::NoModifier);
        }
        settle();
        const auto end = Clock::now();
        if (edit->text() == before) {
            state.SkipWithError("the key did not change the line edit");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        digit = !digit;
    }
}

// The views the tap painted: the repaint still pending when its request arrived is painted now,
// unless the reply came as fast and its verdict is up, whose paint is not the tap's.
int viewsPaintedByTap(PaintRecorder& recorder) {
    if (UIAlertView::showingAlerts().isEmpty()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
    const int painted = recorder.viewsPainted();
    recorder.clear();
    return painted;
}

// One entry waits before each press; its verdict is shown and closed outside the timing. The
// button is found before the timing, as the floors' widgets are.
void BM_ReportButtonToRequestAtService(benchmark::State& state) {
    ScreenUnderTest& screen = reportingScreen();
    PrisIndberetningViewController* reporting = screen.screen();
    const auto& competitor = reporting->model().competitorList()->front();
    competitor->setPumpPrice_BF92(QStringLiteral("11,05"));
    UIView* button = screen.driver().find(QStringLiteral("btnIndberet"));
    if (!button) {
        state.SkipWithError("no report button on display");
        return;
    }
    const QPoint centre = button->mapTo(screen.driver().window(), button->rect().center());
    PaintRecorder recorder;
    std::int64_t viewsPainted = 0;
    for (auto _ : state) {
        competitor->setBf92ToBeReported(true);
        reporting->btnIndberet()->setEnabled(true);
        settle();
        recorder.clear();
        const int before = service().received();
        const auto start = Clock::now();
        screen.driver().tapAt({static_cast<double>(centre.x()), static_cast<double>(centre.y())});
        const std::optional<Clock::time_point> arrived = service().waitBeyond(before);
        if (!arrived) {
            state.SkipWithError("the report did not reach the service");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(*arrived - start).count());
        viewsPainted += viewsPaintedByTap(recorder);
        const auto deadline = Clock::now() + std::chrono::seconds(1);
        while (UIAlertView::showingAlerts().isEmpty()) {
            if (Clock::now() > deadline) {
                state.SkipWithError("no verdict was shown");
                return;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        closeAlerts();
        settle();
    }
    state.counters["views_painted_per_tap"] =
        benchmark::Counter(static_cast<double>(viewsPainted), benchmark::Counter::kAvgIterations);
}

const QByteArray& reportBody() {
    static const QByteArray body =
        "ss_kortnr=1234&ss_postnr=6000&ss_l_pris_bf92=11.39&ss_l_pris_diesel=10.19&ss_p_pris_"
        "bf92=11.09&ss_p_pris_diesel=9.89&k1_BKonto=55501&k1_pris_bf92=11.05&k1_pris_diesel=9."
        "89&oprettet_af=4711";
    return body;
}

QNetworkRequest reportRequest() {
    QNetworkRequest request(QUrl(service().url() + "/tolvavaldor/restful/service/indberetning"));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    return request;
}

// Until the reply is in, so that the next iteration starts on a quiet connection.
void awaitReply(QNetworkReply* reply) {
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    while (!reply->isFinished() && Clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    reply->deleteLater();
    settle();
}

// The same body posted straight from the loop: the network's own share.
void BM_FloorBarePost(benchmark::State& state) {
    QNetworkAccessManager network;
    const QNetworkRequest request = reportRequest();
    for (auto _ : state) {
        const int before = service().received();
        const auto start = Clock::now();
        QNetworkReply* reply = network.post(request, reportBody());
        const std::optional<Clock::time_point> arrived = service().waitBeyond(before);
        if (!arrived) {
            state.SkipWithError("the post did not reach the service");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(*arrived - start).count());
        awaitReply(reply);
    }
}

// The floor of the outbox's durable commit: the body written to an SQLite file of its own in one
// prepared insert, with the write-ahead log and synchronous=FULL as the app's store and outbox
// have it, so the commit is on the disk before the request starts.
class BareOutbox {
public:
    explicit BareOutbox(const QString& path) {
        if (sqlite3_open(path.toUtf8().constData(), &_connection) != SQLITE_OK ||
            sqlite3_exec(_connection, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) !=
                SQLITE_OK ||
            sqlite3_exec(_connection, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) !=
                SQLITE_OK ||
            sqlite3_exec(_connection,
                         "CREATE TABLE Outbox(id INTEGER PRIMARY KEY, body TEXT NOT NULL, "
                         "employeeID TEXT NOT NULL, created TEXT NOT NULL, status TEXT NOT NULL "
                         "DEFAULT 'waiting')",
                         nullptr, nullptr, nullptr) != SQLITE_OK) {
            return;
        }
        sqlite3_prepare_v2(_connection,
                           "INSERT INTO Outbox(body, employeeID, created) VALUES(?, '4711', ?)", -1,
                           &_insert, nullptr);
        sqlite3_prepare_v2(_connection, "UPDATE Outbox SET status = 'received' WHERE id = ?", -1,
                           &_settle, nullptr);
    }
    ~BareOutbox() {
        sqlite3_finalize(_insert);
        sqlite3_finalize(_settle);
        sqlite3_close(_connection);
    }
    BareOutbox(const BareOutbox&) = delete;
    BareOutbox& operator=(const BareOutbox&) = delete;

    // The new row's id once committed; none when the write failed.
    std::optional<std::int64_t> add(const QByteArray& body) {
        if (_insert == nullptr) {
            return std::nullopt;
        }
        const QByteArray created =
            QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toUtf8();
        sqlite3_bind_text(_insert, 1, body.constData(), static_cast<int>(body.size()),
                          SQLITE_STATIC);
        sqlite3_bind_text(_insert, 2, created.constData(), static_cast<int>(created.size()),
                          SQLITE_STATIC);
        const bool written = sqlite3_step(_insert) == SQLITE_DONE;
        sqlite3_reset(_insert);
        if (!written) {
            return std::nullopt;
        }
        return sqlite3_last_insert_rowid(_connection);
    }

    // As the app's outbox marks a report once its verdict is in.
    void settle(std::int64_t id) {
        sqlite3_bind_int64(_settle, 1, id);
        sqlite3_step(_settle);
        sqlite3_reset(_settle);
    }

private:
    sqlite3* _connection = nullptr;
    sqlite3_stmt* _insert = nullptr;
    sqlite3_stmt* _settle = nullptr;
};

// A bare QPushButton clicked through its window that commits the body to a bare outbox, on the
// disk, and then posts it: the floor of a tap that sends a report, without the screen's work.
void BM_FloorButtonPost(benchmark::State& state) {
    QNetworkAccessManager network;
    const QNetworkRequest request = reportRequest();
    QTemporaryDir folder;
    BareOutbox outbox(QDir(folder.path()).filePath("floor.sqlite3"));
    QWidget window;
    window.resize(320, 480);
    auto* layout = new QVBoxLayout(&window);
    layout->addStretch();
    auto* button = new QPushButton(QStringLiteral("Indberet"), &window);
    layout->addWidget(button);
    QNetworkReply* reply = nullptr;
    std::optional<std::int64_t> committed;
    QObject::connect(button, &QPushButton::clicked, [&] {
        committed = outbox.add(reportBody());
        if (committed) {
            reply = network.post(request, reportBody());
        }
    });
    window.show();
    settle();
    QWindow* handle = window.windowHandle();
    const QPoint centre = button->mapTo(&window, button->rect().center());
    for (auto _ : state) {
        const int before = service().received();
        const auto start = Clock::now();
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, centre);
        const std::optional<Clock::time_point> arrived =
            reply ? service().waitBeyond(before) : std::nullopt;
        if (!arrived) {
            state.SkipWithError("the click did not reach the service");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(*arrived - start).count());
        awaitReply(std::exchange(reply, nullptr));
        outbox.settle(*std::exchange(committed, std::nullopt));
    }
}

constexpr int repetitions = 5;

BENCHMARK(BM_FloorLineEditKey)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(repetitions);
BENCHMARK(BM_NumberPadKeyToFieldText)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(repetitions);
BENCHMARK(BM_FloorBarePost)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(repetitions);
BENCHMARK(BM_FloorButtonPost)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(repetitions);
BENCHMARK(BM_ReportButtonToRequestAtService)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(repetitions);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // A window repaints at once when asked, not up to 5 ms later, so a repaint is charged to
    // the input that caused it and not to whichever iteration runs when the delay is over.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    UIApplication application(argc, argv);
    // The view's move above the pad lands at once, so a key is not charged for an animation.
    UIView::setAnimationsEnabled(false);
    // The screen's log lines would otherwise be written for every key.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    InstantService instantService;
    sharedService = &instantService;
    ScreenUnderTest screen(instantService.url());
    sharedScreen = &screen;
    const auto name = [](const char* benchmark) {
        return std::string(benchmark) + "/repeats:" + std::to_string(repetitions) + "/manual_time";
    };
    return runInterleavedBenchmarksWithRatios(
        argc, argv,
        {{name("BM_NumberPadKeyToFieldText"), name("BM_FloorLineEditKey"), "<= 2"},
         {name("BM_ReportButtonToRequestAtService"), name("BM_FloorButtonPost"), "<= 2"},
         {name("BM_ReportButtonToRequestAtService"), name("BM_FloorBarePost"), "reference"}});
}
