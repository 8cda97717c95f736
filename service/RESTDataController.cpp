#include "RESTDataController.h"

#include "FormEncoding.h"
#include "Installed.h"
#include "ReplyBody.h"
#include "ServiceConfiguration.h"
#include "ServiceOperation.h"
#include "StationListReply.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QtDebug>
#include <TraceLog.h>

namespace {

constexpr qint64 readBufferBytes = 1024 * 1024;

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

// Moves what `reply` holds into the job's body, unless the body would then pass `limit`: then
// nothing more is read, the body is let go and the reply is aborted. Checked before every read,
// not on Qt's download progress, which it reports only now and then: a fast reply would be in
// memory many times over before it told. False once the reply is refused.
bool RESTDataController::readWithinLimit(QNetworkReply& reply, ServiceJob& job, qint64 limit) {
    if (!job._refusal.isEmpty()) {
        return false;
    }
    const qint64 available = reply.bytesAvailable();
    const QString over = TransportPolicy::overLimit(job._body.size() + available, limit);
    if (over.isEmpty()) {
        job._body.readFrom(reply);
        return true;
    }
    job._refusal = over;
    job._body.clear();
    // Not from inside the reply's own signal: Qt finishes the reply on its next turn.
    QMetaObject::invokeMethod(&reply, &QNetworkReply::abort, Qt::QueuedConnection);
    return false;
}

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

void RESTDataController::setTransferTimeout(int milliseconds) {
    TransportLimits limits = _policy.limits();
    limits.stall = std::chrono::milliseconds(milliseconds);
    _policy.setLimits(limits);
}

std::unique_ptr<StationListJob> RESTDataController::InitiateStationList() {
    auto job = std::make_unique<StationListJob>();
    start(*job, {QStringLiteral("ssChunk")}, nullptr);
    return job;
}

std::unique_ptr<SignInJob> RESTDataController::InitiateLogin(const Login& login) {
    auto job = std::make_unique<SignInJob>();
    const QByteArray body = signInBody(login.username(), login.password());
    start(*job, {QStringLiteral("login")}, &body);
    return job;
}

std::unique_ptr<StationDataJob> RESTDataController::InitiateSSData(const QString& stationNumber) {
    auto job = std::make_unique<StationDataJob>(stationNumber);
    start(*job, {QStringLiteral("ssData"), stationNumber}, nullptr);
    return job;
}

void RESTDataController::setWholeReplyListener(std::function<void()> listener) {
    _wholeReplyListener = std::move(listener);
}

std::unique_ptr<PriceReportJob> RESTDataController::XmitPrices(const QString& body,
                                                               const QString& key) {
    auto job = std::make_unique<PriceReportJob>();
    const QByteArray bytes = toLossyAscii(body);
    start(*job, {QStringLiteral("indberetning")}, &bytes, toLossyAscii(key));
    return job;
}

void RESTDataController::start(ServiceJob& job, const QStringList& endpoint, const QByteArray* body,
                               const QByteArray& idempotencyKey) {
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
        QTimer::singleShot(0, &job, [job = &job, refusal] { fail(*job, refusal); });
        return;
    }

    QNetworkRequest networkRequest(*url);
    _policy.apply(networkRequest);
    if (job.operation() == ServiceOperation::AllStations ||
        job.operation() == ServiceOperation::SignIn) {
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
    watch(reply, job);
}

void RESTDataController::watch(QNetworkReply* reply, ServiceJob& job) {
    job._reply = reply;
    // Qt stops reading from the network while this much waits to be read, so that a reply that
    // comes faster than it is read waits in the network's buffers rather than in memory.
    reply->setReadBufferSize(readBufferBytes);
    _policy.guard(reply, job.operation(),
                  [job = QPointer<ServiceJob>(&job)](const QString& reason) {
                      if (job && job->_refusal.isEmpty()) {
                          job->_refusal = reason;
                      }
                  });
    const qint64 limit = _policy.limits().replyBytes(job.operation());
    // Each connection ends with the job, so an abandoned job hears nothing more; and with the
    // client, through `client`.
    ServiceJob* const owner = &job;
    const QPointer<QObject> client(&_replies);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, owner, [reply, owner, limit] {
        // A new head starts a new body; anything received before belongs to another answer.
        owner->_body.clear();
        // Room for the announced body at once, instead of a buffer that doubles as it grows.
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > 0 && announced <= limit) {
            // With the room the station list's reader looks at past the body, so that it reads
            // the body where it lies.
            owner->_body.expect(announced);
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, owner,
                     [reply, owner, limit] { readWithinLimit(*reply, *owner, limit); });
    QObject::connect(
        reply, &QNetworkReply::finished, owner, [this, client, reply, owner, limit] {
            reply->deleteLater();
            owner->_reply = nullptr;
            if (!client) {
                return;
            }
            if (owner->_refusal.isEmpty() && !isTransportFailure(*reply) &&
                readWithinLimit(*reply, *owner, limit)) {
                owner->_refusal = TransportPolicy::incompleteBody(*reply, owner->_body.size());
            }
            if (!owner->_refusal.isEmpty() || isTransportFailure(*reply)) {
                const QString reason =
                    owner->_refusal.isEmpty() ? reply->errorString() : owner->_refusal;
                qWarning().noquote()
                    << QStringLiteral("connection:didFailWithError error=%1").arg(reason);
                fail(*owner, reason);
                return;
            }
            owner->_httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            complete(*owner);
        });
}

void RESTDataController::complete(ServiceJob& job) {
    qCInfo(traceLog).noquote() << QStringLiteral(
                                      "connectionDidFinishLoading status=%1 length=%2 data=%3")
                                      .arg(job._httpStatus)
                                      .arg(job._body.size())
                                      .arg(QString::fromUtf8(job._body.bytes()));
    const ServiceOperation operation = job.operation();
    // Only 200 is an answer: a 201 or 204 says nothing of what the service did with a request.
    bool answered = true;
    if (job._httpStatus != 200) {
        fail(job, QStringLiteral("status %1").arg(job._httpStatus));
    } else if (const QString unreadable = job.decode(std::move(job._body)); !unreadable.isEmpty()) {
        qWarning().noquote() << QStringLiteral(
                                    "a reply with status 200 is not the service's answer (%1); the "
                                    "request failed as if the connection had")
                                    .arg(unreadable);
        answered = false;
        fail(job, QStringLiteral("no answer of the service: %1").arg(unreadable));
    } else {
        job.finish(job._refused ? ServiceJob::Status::Refused : ServiceJob::Status::Done);
    }
    // The job's owner may have let it go when it heard: it is not read from here on.
    // A report's own answer is its sender's affair: a refusing service must not be asked again
    // at once. A page that is not the service's (a captive portal's) says nothing of whether the
    // service can be reached.
    if (answered && operation != ServiceOperation::PriceReport && _wholeReplyListener) {
        _wholeReplyListener();
    }
}

void RESTDataController::fail(ServiceJob& job, const QString& reason) {
    job.finish(ServiceJob::Status::Failed, reason);
}
