// Runs rounds of what an employee's day repeats, in one process as the app does, against the
// development service (a process of its own), and prints the growth of the heap in use and of
// the resident memory per round after a warm-up:
// - the whole app through its screens and the window's event path (sign-in, a pick on the
//   favourite picker, a price on the number pad, the report and its verdict, the sign-out),
//   beside a baseline of what Qt itself keeps for as much: the same requests through a bare
//   QNetworkAccessManager and a page of plain widgets made, typed into, painted and deleted;
// - the service client and the store alone (the station list fetched and stored, a sign-in, a
//   report), beside the same three requests through a bare QNetworkAccessManager.
// The aim is no growth of the app's own. `bench_soak [ROUNDS [APP_ROUNDS]]` (1000 and 400
// unless given; other arguments are ignored).

#include "Login.h"
#include "RESTDataController.h"
#include "SQLDataController.h"
#include "StationListReply.h"

#include "AppDelegate.h"
#include "ServiceConfiguration.h"
#include "SoakMeasure.h"
#include "WholeAppRound.h"

#include <AppLayouts.h>
#include <DocumentsDirectory.h>
#include <UIApplication.h>
#include <UIView.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

constexpr int warmUpRounds = 100;

// The outcome of one bare request, noted.
struct BareOutcome {
    bool done = false;
    bool failed = false;
};

bool waitForCallback(BareOutcome& outcome) {
    const bool done = runUntil([&] { return outcome.done; });
    const bool ok = done && !outcome.failed;
    outcome.done = false;
    return ok;
}

// Waits for `job`; whether the service answered it.
bool answered(ServiceJob& job) {
    return runUntil([&] { return !job.isRunning(); }) && job.status() != ServiceJob::Status::Failed;
}

// A page of plain widgets such as a screen holds, made, typed into, painted and deleted: what Qt
// keeps of that is Qt's own.
bool plainWidgetsPage(QWidget& window) {
    auto* page = new QWidget(&window);
    auto* layout = new QVBoxLayout(page);
    auto* number = new QLineEdit(page);
    auto* password = new QLineEdit(page);
    password->setEchoMode(QLineEdit::Password);
    layout->addWidget(new QLabel(QStringLiteral("Medarbejdernummer"), page));
    layout->addWidget(number);
    layout->addWidget(password);
    layout->addWidget(new QPushButton(QStringLiteral("Log ind"), page));
    page->resize(window.size());
    page->show();
    for (QLineEdit* field : {number, password}) {
        field->setFocus();
        for (const QChar key : QStringLiteral("4711")) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + key.digitValue(), Qt::NoModifier, key);
            QCoreApplication::sendEvent(field, &press);
        }
    }
    page->repaint();
    const bool typed = number->text() == QStringLiteral("4711");
    delete page;
    return typed;
}

} // namespace

int main(int argc, char** argv) {
    // The client's log lines (a whole reply each) would cost more than the rounds themselves.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(message));
        }
    });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    UIApplication application(argc, argv);
    // Every change of screen complete when its tap returns, as in the screen tests.
    UIView::setAnimationsEnabled(false);
    const auto roundsArgument = [&](int index, int otherwise) {
        bool given = false;
        const int rounds = argc > index ? QString::fromLocal8Bit(argv[index]).toInt(&given) : 0;
        return given && rounds > warmUpRounds ? rounds : otherwise;
    };
    const int total = roundsArgument(1, 1000);
    const int appTotal = roundsArgument(2, 400);

    QTemporaryDir folder;
    QProcess service;
    service.start(QStringLiteral(PRICE_SERVICE_PROGRAM),
                  {QStringLiteral("serve"), QStringLiteral("--data"),
                   folder.filePath(QStringLiteral("service"))});
    static const QRegularExpression ready(QStringLiteral("^listening on (\\S+)$"));
    QString url;
    QDeadlineTimer started(10000);
    while (url.isEmpty() && !started.hasExpired() && service.waitForReadyRead(1000)) {
        while (service.canReadLine()) {
            const QRegularExpressionMatch match =
                ready.match(QString::fromUtf8(service.readLine()).trimmed());
            if (match.hasMatch()) {
                url = match.captured(1);
            }
        }
    }
    if (url.isEmpty()) {
        std::fprintf(stderr, "bench_soak: the development service did not start\n");
        return 1;
    }

    RESTDataController client(url);
    SQLDataController store(folder.filePath(QStringLiteral("device")));
    BareOutcome screens;
    Login login;
    login.setUsername(QStringLiteral("4711"));
    login.setPassword(QStringLiteral("demo4711"));
    const QString report = QStringLiteral(
        "ss_kortnr=1234&k1_BKonto=55501&k1_pris_bf92=11.05&k1_pris_diesel=9.85&oprettet_af=4711");

    // The baseline: the same three requests through a bare QNetworkAccessManager, in the same
    // process, so what Qt's own network stack keeps per request shows apart from the app's.
    QNetworkAccessManager bare;
    const auto bareRequest = [&](const QString& endpoint, const QByteArray* body) {
        QNetworkRequest request(QUrl(url + QStringLiteral("/") + endpoint));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded"));
        QNetworkReply* reply = body ? bare.post(request, *body) : bare.get(request);
        QObject::connect(reply, &QNetworkReply::finished, reply, [&screens, reply] {
            screens.failed = reply->error() != QNetworkReply::NoError || reply->readAll().isEmpty();
            screens.done = true;
            reply->deleteLater();
        });
        return waitForCallback(screens);
    };
    const QByteArray loginBody = QByteArrayLiteral("loennr=4711&password=demo4711");
    const QByteArray reportBody = report.toLatin1();
    const std::optional<Growth> baseline = measureGrowth(total, warmUpRounds, [&] {
        return bareRequest(QStringLiteral("ssChunk"), nullptr) &&
               bareRequest(QStringLiteral("login"), &loginBody) &&
               bareRequest(QStringLiteral("indberetning"), &reportBody);
    });

    const std::optional<Growth> app = measureGrowth(total, warmUpRounds, [&] {
        // The store takes the refreshed list as the refresh does.
        const std::unique_ptr<StationListJob> list = client.InitiateStationList();
        bool refreshed = answered(*list);
        if (refreshed) {
            const StationListReply reply = decodeStationList(list->takeBody());
            refreshed = !reply.stations.empty() && store.PersistStationList(reply.stations);
        }
        const std::unique_ptr<SignInJob> signIn = client.InitiateLogin(login);
        const bool signedIn = answered(*signIn) && signIn->employee();
        const std::unique_ptr<PriceReportJob> sent = client.XmitPrices(report);
        return refreshed && signedIn && answered(*sent) &&
               sent->status() == ServiceJob::Status::Done;
    });

    // Qt's own for a round of the whole app: its four requests, and a page of plain widgets.
    QWidget plainWindow;
    plainWindow.resize(320, 480);
    plainWindow.show();
    const std::optional<Growth> qtOwn = measureGrowth(appTotal, warmUpRounds, [&] {
        return bareRequest(QStringLiteral("login"), &loginBody) &&
               bareRequest(QStringLiteral("ssData/1234"), nullptr) &&
               bareRequest(QStringLiteral("ssData/1250"), nullptr) &&
               bareRequest(QStringLiteral("indberetning"), &reportBody) &&
               plainWidgetsPage(plainWindow);
    });
    plainWindow.hide();

    registerLayouts();
    ServiceConfiguration::setServiceURLOverride(url);
    setDocumentsDirectory(folder.filePath(QStringLiteral("app")));
    application.launch(std::make_unique<AppDelegate>(), QStringLiteral("MainWindow"));
    application.handleApplicationState(Qt::ApplicationActive);
    const std::optional<Growth> wholeApp = measureGrowth(appTotal, warmUpRounds, [] {
        QString failure;
        if (!runWholeAppRound(failure)) {
            std::fprintf(stderr, "bench_soak: %s\n", qUtf8Printable(failure));
            return false;
        }
        return true;
    });

    if (!baseline || !app || !qtOwn || !wholeApp) {
        std::fprintf(stderr, "bench_soak: a round failed\n");
        return 1;
    }
    std::printf("soak: %d rounds of the whole app (%d of warm-up); growth per round after "
                "warm-up:\n",
                appTotal, warmUpRounds);
    std::printf("soak:   sign-in, pick, entry, report, sign-out  heap in use %7.1f bytes, "
                "resident %7.1f bytes\n",
                wholeApp->heap, wholeApp->resident);
    std::printf("soak:   bare Qt, 4 requests and a widget page  heap in use %7.1f bytes, "
                "resident %7.1f bytes (baseline)\n",
                qtOwn->heap, qtOwn->resident);
    std::printf("soak:   the app's own                          heap in use %7.1f bytes (aim: "
                "none)\n",
                wholeApp->heap - qtOwn->heap);
    std::printf("soak: %d rounds each (%d of warm-up); growth per round after warm-up:\n", total,
                warmUpRounds);
    std::printf("soak:   refresh, sign-in and report    heap in use %7.1f bytes, resident %7.1f "
                "bytes\n",
                app->heap, app->resident);
    std::printf("soak:   bare Qt, the same 3 requests   heap in use %7.1f bytes, resident %7.1f "
                "bytes (baseline)\n",
                baseline->heap, baseline->resident);
    std::printf("soak:   the app's own                  heap in use %7.1f bytes (aim: none)\n",
                app->heap - baseline->heap);
    service.terminate();
    service.waitForFinished(5000);
    return 0;
}
