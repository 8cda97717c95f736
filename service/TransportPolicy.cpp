#include "TransportPolicy.h"

#include "ServiceConfiguration.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// A body that can be read once from start to end and never again.
class SingleReadBody : public QIODevice {
public:
    explicit SingleReadBody(QByteArray body) : _body(std::move(body)) { open(ReadOnly); }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        return _body.size() - _read + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 count = std::min(maxSize, _body.size() - _read);
        std::copy_n(_body.constData() + _read, count, data);
        _read += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray _body;
    qint64 _read = 0;
};

} // namespace

QNetworkReply* TransportPolicy::postOnce(QNetworkAccessManager& network, QNetworkRequest request,
                                         const QByteArray& body) {
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    auto* device = new SingleReadBody(body);
    QNetworkReply* reply = network.post(request, device);
    device->setParent(reply);
    return reply;
}

void TransportPolicy::addCertificateAuthorities(const QList<QSslCertificate>& authorities) {
    if (authorities.isEmpty()) {
        return;
    }
    if (!_tls) {
        // The system's list, read once, so that the extra authorities are added to it.
        _tls = QSslConfiguration::defaultConfiguration();
        _tls->setCaCertificates(QSslConfiguration::systemCaCertificates());
    }
    _tls->addCaCertificates(authorities);
}

QString TransportPolicy::refusal(const QUrl& url) const {
    return ServiceConfiguration::transportRefusal(url, _allowInsecureHttp);
}

void TransportPolicy::apply(QNetworkRequest& request) const {
    QSslConfiguration tls = _tls.value_or(QSslConfiguration::defaultConfiguration());
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);
    // Qt's own timeout only backs up the watchdog of guard(), which restarts on more than Qt's
    // does and says why it cut a request; at the same limit the two raced, and a request cut by
    // Qt's said only "Operation canceled".
    request.setTransferTimeout(static_cast<int>(2 * _limits.stall.count()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
}

QString TransportPolicy::overLimit(qint64 bytes, qint64 limit) {
    if (bytes <= limit) {
        return {};
    }
    return QStringLiteral("the reply of %1 bytes is over the limit of %2 bytes")
        .arg(bytes)
        .arg(limit);
}

QString TransportPolicy::incompleteBody(const QNetworkReply& reply, qint64 received) {
    // Qt drops the header of a body it decompresses, whose length on the wire it announced.
    const QVariant announced = reply.header(QNetworkRequest::ContentLengthHeader);
    if (!announced.isValid() || received >= announced.toLongLong()) {
        return {};
    }
    return QStringLiteral("the reply ended after %1 of its %2 bytes")
        .arg(received)
        .arg(announced.toLongLong());
}

void TransportPolicy::guard(QNetworkReply* reply, ServiceOperation operation,
                            const std::function<void(const QString&)>& refused) const {
    const auto abort = [reply, refused](const QString& reason) {
        refused(reason);
        // Not from inside the reply's own signal: Qt finishes the reply on its next turn.
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    };

    // Qt's transfer timeout does not always cover a request that Qt sends again by itself after
    // the connection broke (seen on a busy machine: the resent request then waited for ever), so
    // a watchdog restarted by every byte enforces the same limit.
    // Once the request has gone, the answer's bytes show only when its head is whole: a head
    // that trickles cannot be told from one that never comes, so the reason says what is known.
    auto* stall = new QTimer(reply);
    stall->setSingleShot(true);
    stall->setInterval(_limits.stall);
    const qint64 stallMs = _limits.stall.count();
    auto awaitingHead = std::make_shared<bool>(false);
    QObject::connect(stall, &QTimer::timeout, reply, [abort, stallMs, awaitingHead] {
        abort(*awaitingHead
                  ? QStringLiteral("no whole head of an answer came within %1 ms of the request")
                        .arg(stallMs)
                  : QStringLiteral("no byte moved for %1 ms").arg(stallMs));
    });
    QObject::connect(reply, &QNetworkReply::requestSent, stall, [stall, awaitingHead] {
        *awaitingHead = true;
        stall->start();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, stall, [stall, awaitingHead] {
        *awaitingHead = false;
        stall->start();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, stall, qOverload<>(&QTimer::start));
    QObject::connect(reply, &QNetworkReply::uploadProgress, stall, qOverload<>(&QTimer::start));
    stall->start();

    // Progress restarts the watchdog and Qt's timeout alike; only this timer ends a trickle.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    const qint64 deadlineMs = _limits.deadline.count();
    QObject::connect(deadline, &QTimer::timeout, reply, [abort, deadlineMs] {
        abort(QStringLiteral("the request took longer than %1 ms").arg(deadlineMs));
    });
    deadline->start(_limits.deadline);

    // A body without an announced length is held to the limit as it is read.
    const qint64 limit = _limits.replyBytes(operation);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, limit, abort] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!announced.isValid()) {
            return;
        }
        const QString reason = overLimit(announced.toLongLong(), limit);
        if (!reason.isEmpty()) {
            abort(reason);
        }
    });

    // The service answers where it is asked. Following a redirect would send a sign-in body to
    // wherever the answer points, and Qt 6.4 does not follow even one within the same origin
    // reliably (the request goes out again and the answer's body can be lost), so none is
    // followed.
    QObject::connect(reply, &QNetworkReply::redirected, reply, [abort](const QUrl& to) {
        abort(QStringLiteral("a redirect is not followed: %1")
                  .arg(to.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
    });
}
