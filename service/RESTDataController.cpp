#include "RESTDataController.h"

#include "Clock.h"
#include "FormEncoding.h"
#include "Installed.h"
#include "PriceReportReply.h"
#include "ReplyBody.h"
#include "ServiceConfiguration.h"
#include "ServiceOperation.h"
#include "SignInReply.h"
#include "StationDataReply.h"
#include "StationListReply.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QtDebug>
#include <TraceLog.h>

// The state of one request, kept with its reply: which rules decode the reply, whom it reaches,
// and the reply received so far.
struct RESTDataController::Request {
    Request(ServiceOperation requestOperation, SignInScreen* screen)
        : operation(requestOperation), signInScreen(screen),
          screenAlive(screen ? screen->lifetimeToken() : std::weak_ptr<const void>()) {}
    Request(ServiceOperation requestOperation, ReportingScreen* screen)
        : operation(requestOperation), reportingScreen(screen),
          screenAlive(screen ? screen->lifetimeToken() : std::weak_ptr<const void>()) {}
    Request(ServiceOperation requestOperation, ReportDelivery* sender)
        : operation(requestOperation), reportSender(sender),
          screenAlive(sender ? sender->lifetimeToken() : std::weak_ptr<const void>()) {}

    const ServiceOperation operation;
    SignInScreen* const signInScreen = nullptr;
    ReportingScreen* const reportingScreen = nullptr;
    ReportDelivery* const reportSender = nullptr;
    const std::weak_ptr<const void> screenAlive;
    // Where a station-list reply is decoded and stored; on the main thread here when none.
    StationListProcessing* stationListProcessing = nullptr;
    std::weak_ptr<const void> stationListProcessingAlive;
    int status = 0;
    ReplyBody body;
    // Why the transport policy ended the reply; empty while it holds.
    QString refusal;
    QPointer<QNetworkReply> reply;
    // A later station-data request took this one's place: its answer reaches nobody.
    bool superseded = false;
    // Why there is no usable answer, for the log of a report that was not delivered.
    QString failure;
};

namespace {

constexpr qint64 readBufferBytes = 1024 * 1024;

const QString connectionTitle = QStringLiteral("Forbindelse");
const QString connectionMessage = QStringLiteral("Kunne ikke forbinde til serveren");

// A reply either came back whole with a status (which may be an HTTP error such as 500) or the
// transfer broke: refused, closed, cut off mid-body after a 200 head, or timed out.
bool isTransportFailure(const QNetworkReply& reply) {
    if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        return true;
    }
    const QNetworkReply::NetworkError error = reply.error();
    return (error > QNetworkReply::NoError && error <= QNetworkReply::UnknownNetworkError) ||
           (error >= QNetworkReply::ProxyConnectionRefusedError &&
            error <= QNetworkReply::ProxyTimeoutError) ||
           error == QNetworkReply::UnknownProxyError ||
           // A POST that Qt would have sent again on its own (see TransportPolicy::postOnce).
           error == QNetworkReply::ContentReSendError;
}

} // namespace

// Moves what `reply` holds into the request's body, unless the body would then pass `limit`:
// then nothing more is read, the body is let go and the reply is aborted. Checked before every
// read, not on Qt's download progress, which it reports only now and then: a fast reply would
// be in memory many times over before it told. False once the reply is refused.
bool RESTDataController::readWithinLimit(QNetworkReply& reply, Request& request, qint64 limit) {
    if (!request.refusal.isEmpty()) {
        return false;
    }
    const qint64 available = reply.bytesAvailable();
    const QString over = TransportPolicy::overLimit(request.body.size() + available, limit);
    if (over.isEmpty()) {
        request.body.readFrom(reply);
        return true;
    }
    request.refusal = over;
    request.body.clear();
    // Not from inside the reply's own signal: Qt finishes the reply on its next turn.
    QMetaObject::invokeMethod(&reply, &QNetworkReply::abort, Qt::QueuedConnection);
    return false;
}

namespace {

void logReaderError(const QString& error) {
    if (!error.isEmpty()) {
        qWarning().noquote() << QStringLiteral("NSJSONSerialization error=%1").arg(error);
    }
}

} // namespace

RESTDataController& RESTDataController::dataControllor() {
    RESTDataController* const installed = Installed<RESTDataController>::current();
    if (!installed) {
        // Only the program can get this wrong: its owner installs the client before any screen.
        qFatal("RESTDataController: no client is installed");
    }
    return *installed;
}

std::unique_ptr<RESTDataController> RESTDataController::configured() {
    auto client = std::make_unique<RESTDataController>(ServiceConfiguration::configuredServiceURL(),
                                                       ServiceConfiguration::insecureHttpAllowed());
    client->_policy.addCertificateAuthorities(
        ServiceConfiguration::configuredCertificateAuthorities());
    return client;
}

RESTDataController::RESTDataController(const QString& configuredURL, bool allowInsecureHttp)
    : _restURL(ServiceConfiguration::serviceRoot(configuredURL)), _policy(allowInsecureHttp) {}

RESTDataController::~RESTDataController() = default;

void RESTDataController::setAlertPresenter(AlertPresenter* presenter) {
    _alertPresenter = presenter;
    _alertPresenterAlive = presenter ? presenter->lifetimeToken() : std::weak_ptr<const void>();
}

void RESTDataController::setTransferTimeout(int milliseconds) {
    TransportLimits limits = _policy.limits();
    limits.stall = std::chrono::milliseconds(milliseconds);
    _policy.setLimits(limits);
}

void RESTDataController::InitiateStationList(SignInScreen* controller,
                                             StationListProcessing* processing) {
    auto request = std::make_shared<Request>(ServiceOperation::AllStations, controller);
    request->stationListProcessing = processing;
    if (processing) {
        request->stationListProcessingAlive = processing->lifetimeToken();
    }
    start(request, {QStringLiteral("ssChunk")}, nullptr);
}

std::shared_ptr<ServiceStationList> RESTDataController::InitiateLogin(const Login& login,
                                                                      SignInScreen* controller) {
    _data->clear();
    auto request = std::make_shared<Request>(ServiceOperation::SignIn, controller);
    const QByteArray body = signInBody(login.username(), login.password());
    start(request, {QStringLiteral("login")}, &body);
    return _data;
}

std::shared_ptr<ServiceStationList>
RESTDataController::InitiateSSData(const QString& stationNumber, ReportingScreen* controller) {
    _data->clear();
    // Only the latest station asked for may reach the screen: a late answer for an earlier one
    // would show a station other than the one chosen.
    if (const std::shared_ptr<Request> earlier = _stationDataUnderWay.lock()) {
        earlier->superseded = true;
        if (earlier->reply) {
            earlier->reply->abort();
        }
    }
    auto request = std::make_shared<Request>(ServiceOperation::StationData, controller);
    _stationDataUnderWay = request;
    start(request, {QStringLiteral("ssData"), stationNumber}, nullptr);
    return _data;
}

void RESTDataController::setWholeReplyListener(std::function<void()> listener) {
    _wholeReplyListener = std::move(listener);
}

void RESTDataController::XmitPrices(ReportDelivery* sender, const QString& body,
                                    const QString& key) {
    auto request = std::make_shared<Request>(ServiceOperation::PriceReport, sender);
    const QByteArray bytes = toLossyAscii(body);
    start(request, {QStringLiteral("indberetning")}, &bytes, toLossyAscii(key));
}

void RESTDataController::start(const std::shared_ptr<Request>& request, const QStringList& endpoint,
                               const QByteArray* body, const QByteArray& idempotencyKey) {
    const std::optional<QUrl> url = ServiceConfiguration::endpointURL(_restURL, endpoint);
    const QString shownURL = _restURL.toString(QUrl::RemovePassword);
    QString refusal = _policy.refusal(_restURL);
    if (refusal.isEmpty() && !url) {
        refusal = QStringLiteral("an endpoint component may not be \".\" or \"..\"");
    }
    if (!refusal.isEmpty()) {
        qWarning().noquote() << QStringLiteral("request refused: %1: %2 %3")
                                    .arg(refusal, shownURL, endpoint.join(QLatin1Char(' ')));
        // Like every other outcome, the failure arrives after the operation has returned.
        request->failure = refusal;
        QTimer::singleShot(0, &_replies, [this, request] {
            if (!request->superseded) {
                fail(*request);
            }
        });
        return;
    }

    QNetworkRequest networkRequest(*url);
    _policy.apply(networkRequest);
    if (request->operation == ServiceOperation::AllStations ||
        request->operation == ServiceOperation::SignIn) {
        qInfo().noquote() << QStringLiteral("request: %1").arg(url->toString(QUrl::RemovePassword));
    }
    QNetworkReply* reply = nullptr;
    if (body) {
        networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, body->size());
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader,
                                 QByteArrayLiteral("application/x-www-form-urlencoded"));
        if (!idempotencyKey.isEmpty()) {
            networkRequest.setRawHeader(QByteArrayLiteral("Idempotency-Key"), idempotencyKey);
        }
        reply = TransportPolicy::postOnce(_network, networkRequest, *body);
    } else {
        reply = _network.get(networkRequest);
    }
    watch(reply, request);
}

void RESTDataController::watch(QNetworkReply* reply, const std::shared_ptr<Request>& request) {
    request->reply = reply;
    // Qt stops reading from the network while this much waits to be read, so that a reply that
    // comes faster than it is read waits in the network's buffers rather than in memory.
    reply->setReadBufferSize(readBufferBytes);
    _policy.guard(reply, request->operation, [request](const QString& reason) {
        if (request->refusal.isEmpty()) {
            request->refusal = reason;
        }
    });
    const qint64 limit = _policy.limits().replyBytes(request->operation);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &_replies, [reply, request, limit] {
        // A new head starts a new body; anything received before belongs to another answer.
        request->body.clear();
        // Room for the announced body at once, instead of a buffer that doubles as it grows.
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > 0 && announced <= limit) {
            // With the room the station list's reader looks at past the body, so that it reads
            // the body where it lies.
            request->body.expect(announced);
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &_replies,
                     [reply, request, limit] { readWithinLimit(*reply, *request, limit); });
    QObject::connect(
        reply, &QNetworkReply::finished, &_replies, [this, reply, request, limit] {
            reply->deleteLater();
            if (request->superseded) {
                qCInfo(traceLog,
                       "station data request superseded by a later one; its answer is dropped");
                return;
            }
            if (request->refusal.isEmpty() && !isTransportFailure(*reply) &&
                readWithinLimit(*reply, *request, limit)) {
                request->refusal = TransportPolicy::incompleteBody(*reply, request->body.size());
            }
            if (!request->refusal.isEmpty() || isTransportFailure(*reply)) {
                const QString reason =
                    request->refusal.isEmpty() ? reply->errorString() : request->refusal;
                qWarning().noquote()
                    << QStringLiteral("connection:didFailWithError error=%1").arg(reason);
                request->body.clear();
                request->failure = reason;
                fail(*request);
                return;
            }
            request->status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            complete(request);
        });
}

void RESTDataController::complete(const std::shared_ptr<Request>& request) {
    qCInfo(traceLog).noquote() << QStringLiteral(
                                      "connectionDidFinishLoading status=%1 length=%2 data=%3")
                                      .arg(request->status)
                                      .arg(request->body.size())
                                      .arg(QString::fromUtf8(request->body));
    // Only 200 is an answer: a 201 or 204 says nothing of what the service did with a request.
    bool answered = true;
    if (request->status == 200) {
        answered = decode(request);
    } else {
        fail(*request);
    }
    // A report's own answer is its sender's affair: a refusing service must not be asked again
    // at once. A page that is not the service's (a captive portal's) says nothing of whether the
    // service can be reached.
    if (answered && request->operation != ServiceOperation::PriceReport && _wholeReplyListener) {
        _wholeReplyListener();
    }
}

void RESTDataController::fail(const Request& request) {
    if (request.operation == ServiceOperation::PriceReport) {
        // The report waits with its sender, which decides what the employee is told.
        if (!request.screenAlive.expired()) {
            request.reportSender->ReportNotDelivered(
                request.failure.isEmpty() ? QStringLiteral("status %1").arg(request.status)
                                          : request.failure);
        }
        return;
    }
    if (request.operation == ServiceOperation::AllStations) {
        // Nobody asked for the background refresh, so nobody is told; and the sign-in screen
        // that started it may be waiting for a sign-in that is still under way: its wait must
        // not end here.
        qWarning().noquote() << QStringLiteral("station list not refreshed (%1); the stored list "
                                               "is kept")
                                    .arg(request.failure.isEmpty()
                                             ? QStringLiteral("status %1").arg(request.status)
                                             : request.failure);
        return;
    }
    showAlert(connectionTitle, connectionMessage);
    if (request.screenAlive.expired()) {
        return;
    }
    switch (request.operation) {
    case ServiceOperation::AllStations:
        return;
    case ServiceOperation::SignIn:
        request.signInScreen->ConnectionFailed();
        return;
    case ServiceOperation::StationData:
        request.reportingScreen->ConnectionFailed();
        return;
    case ServiceOperation::PriceReport:
        return;
    }
}

void RESTDataController::unanswered(const std::shared_ptr<Request>& request,
                                    const QString& reason) {
    qWarning().noquote()
        << QStringLiteral("a reply with status 200 is not the service's answer (%1); the request "
                          "failed as if the connection had")
               .arg(reason);
    request->failure = QStringLiteral("no answer of the service: %1").arg(reason);
    fail(*request);
}

bool RESTDataController::decode(const std::shared_ptr<Request>& sharedRequest) {
    const Request& request = *sharedRequest;
    const bool screenAlive = !request.screenAlive.expired();
    switch (request.operation) {
    case ServiceOperation::AllStations: {
        if (request.stationListProcessing) {
            if (request.stationListProcessingAlive.expired()) {
                return true;
            }
            // Handed over, not shared: the body is freed as soon as it has been read.
            request.stationListProcessing->process(
                std::move(sharedRequest->body), &_replies,
                [this, sharedRequest](const std::shared_ptr<const StationListReply>& reply) {
                    stationListDecoded(*sharedRequest, *reply);
                });
            return true;
        }
        stationListDecoded(request, decodeStationList(request.body));
        return true;
    }
    case ServiceOperation::SignIn: {
        const SignInReply reply = decodeSignIn(request.body);
        logReaderError(reply.readerError);
        if (!reply.unreadable.isEmpty()) {
            // A rejection would tell the employee that the password is wrong.
            unanswered(sharedRequest, reply.unreadable);
            return false;
        }
        // Refilled from this reply alone, so overlapping sign-ins cannot add up in the list.
        *_data = reply.stations;
        if (screenAlive) {
            request.signInScreen->ProcessLogin(reply.employee);
        }
        return true;
    }
    case ServiceOperation::StationData: {
        const StationDataReply reply = decodeStationData(request.body);
        logReaderError(reply.readerError);
        if (!reply.unreadable.isEmpty()) {
            // An empty list would show the station as one without data.
            unanswered(sharedRequest, reply.unreadable);
            return false;
        }
        *_data = reply.stations;
        if (screenAlive) {
            request.reportingScreen->viewDidLoad();
        }
        return true;
    }
    case ServiceOperation::PriceReport: {
        const PriceReportReply reply = decodePriceReport(request.body);
        logReaderError(reply.readerError);
        if (!reply.unreadable.isEmpty()) {
            // Not refused: the service never saw it, so the report waits and goes again.
            unanswered(sharedRequest, reply.unreadable);
            return false;
        }
        const QString verdict = reply.received ? QStringLiteral("Indberetningen blev modtaget\n")
                                               : QStringLiteral("Indberetningen blev afvist\n");
        if (!screenAlive || request.reportSender->verdictShown()) {
            showAlert(QStringLiteral("Indberetning"),
                      QStringLiteral("%1 %2").arg(
                          verdict, Clock::now().toString(QStringLiteral("HH:mm:ss"))));
        }
        if (screenAlive) {
            request.reportSender->ReportDelivered(reply.received);
        }
        return true;
    }
    }
    return true;
}

void RESTDataController::stationListDecoded(const Request& request, const StationListReply& reply) {
    logReaderError(reply.readerError);
    if (!reply.usable) {
        // Handing on an empty list would empty the stored station list.
        qWarning().noquote() << QStringLiteral("station list reply is not a JSON array of "
                                               "stations%1; the stored list is kept")
                                    .arg(reply.badEntry.isEmpty()
                                             ? QString()
                                             : QStringLiteral(" (%1)").arg(reply.badEntry));
        return;
    }
    if (!request.screenAlive.expired()) {
        request.signInScreen->RetrieveStations(reply.stations);
    }
}

void RESTDataController::showAlert(const QString& title, const QString& message) {
    if (_alertPresenter && !_alertPresenterAlive.expired()) {
        _alertPresenter->showAlert(title, message);
        return;
    }
    qInfo().noquote() << QStringLiteral("alert %1: %2")
                             .arg(title,
                                  QString(message).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}
