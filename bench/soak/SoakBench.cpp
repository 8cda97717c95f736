// Runs rounds of what an employee's day repeats, in one process as the app does: the station
// list fetched and stored, a sign-in, and a price report with its verdict, through the real
// service client and station store against the development service (a process of its own).
// Prints the growth of the heap in use and of the resident memory per round after a warm-up,
// beside a baseline of the same three requests through a bare QNetworkAccessManager in the same
// process. The aim is none of the app's own. `bench_soak [ROUNDS]` (1000 unless given; other
// arguments are ignored).

#include "AlertPresenter.h"
#include "Login.h"
#include "RESTDataController.h"
#include "ReportDelivery.h"
#include "ReportingScreen.h"
#include "SQLDataController.h"
#include "SignInScreen.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <malloc.h>
#include <optional>
#include <unistd.h>

namespace {

constexpr int warmUpRounds = 100;

// The callbacks of one round, noted; the store takes the refreshed list as the sign-in screen's
// handler does.
class Screens : public SignInScreen,
                public ReportingScreen,
                public ReportDelivery,
                public AlertPresenter {
public:
    explicit Screens(SQLDataController& store) : _store(store) {}

    void RetrieveStations(const StationList& stations) override {
        stored = _store.PersistStationList(stations) ? static_cast<int>(stations.size()) : -1;
        done = true;
    }
    void ProcessLogin(std::shared_ptr<Employee> employee) override {
        signedIn = employee != nullptr;
        done = true;
    }
    void viewDidLoad() override { done = true; }
    void ReportDelivered(bool) override { done = true; }
    void ConnectionFailed() override {
        failed = true;
        done = true;
    }
    void ReportNotDelivered(const QString&) override {
        failed = true;
        done = true;
    }
    void showAlert(const QString& title, const QString& message) override {
        received = title == QStringLiteral("Indberetning") &&
                   message.startsWith(QStringLiteral("Indberetningen blev modtaget"));
    }

    bool done = false;
    bool failed = false;
    bool signedIn = false;
    bool received = false;
    int stored = 0;

private:
    SQLDataController& _store;
};

bool waitForCallback(Screens& screens) {
    QDeadlineTimer deadline(30000);
    while (!screens.done && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    // The app's own loop deletes what was handed to deleteLater (the replies) as it comes back
    // to its top; processEvents alone never does.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const bool ok = screens.done && !screens.failed;
    screens.done = false;
    return ok;
}

// Bytes the allocator has handed out and not yet had back.
size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

size_t residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toULongLong() * static_cast<size_t>(sysconf(_SC_PAGESIZE))
                             : 0;
}

struct Growth {
    double heap = 0;     // bytes per round
    double resident = 0; // bytes per round
};

// Runs `total` rounds; the growth per round after the warm-up, or none when a round failed.
std::optional<Growth> measure(int total, const std::function<bool()>& round) {
    size_t heapAfterWarmUp = 0;
    size_t residentAfterWarmUp = 0;
    for (int done = 1; done <= total; ++done) {
        if (!round()) {
            std::fprintf(stderr, "bench_soak: round %d failed\n", done);
            return std::nullopt;
        }
        if (done == warmUpRounds) {
            heapAfterWarmUp = heapInUse();
            residentAfterWarmUp = residentBytes();
        }
    }
    const double measured = total - warmUpRounds;
    return Growth{
        (static_cast<double>(heapInUse()) - static_cast<double>(heapAfterWarmUp)) / measured,
        (static_cast<double>(residentBytes()) - static_cast<double>(residentAfterWarmUp)) /
            measured};
}

} // namespace

int main(int argc, char** argv) {
    // The client's log lines (a whole reply each) would cost more than the rounds themselves.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(message));
        }
    });
    QCoreApplication application(argc, argv);
    bool roundsGiven = false;
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt(&roundsGiven) : 0;
    const int total = roundsGiven && rounds > warmUpRounds ? rounds : 1000;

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
    Screens screens(store);
    client.setAlertPresenter(&screens);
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
    const std::optional<Growth> baseline = measure(total, [&] {
        return bareRequest(QStringLiteral("ssChunk"), nullptr) &&
               bareRequest(QStringLiteral("login"), &loginBody) &&
               bareRequest(QStringLiteral("indberetning"), &reportBody);
    });

    const std::optional<Growth> app = measure(total, [&] {
        client.InitiateStationList(&screens);
        const bool refreshed = waitForCallback(screens) && screens.stored > 0;
        client.InitiateLogin(login, &screens);
        const bool signedIn = waitForCallback(screens) && screens.signedIn;
        screens.received = false;
        client.XmitPrices(&screens, report);
        return refreshed && signedIn && waitForCallback(screens) && screens.received;
    });
    if (!baseline || !app) {
        std::fprintf(stderr, "bench_soak: a round failed\n");
        return 1;
    }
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
