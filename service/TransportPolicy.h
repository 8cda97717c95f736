#pragma once

#include "ServiceOperation.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

class QNetworkReply;
class QNetworkRequest;

// The limits every request to the price service is held to.
struct TransportLimits {
    // No byte moved in either direction for this long: the request has failed.
    std::chrono::milliseconds stall = std::chrono::seconds(30);
    // From its start to its last byte, a request takes no longer than this, however it trickles.
    std::chrono::milliseconds deadline = std::chrono::seconds(120);
    // The largest reply body taken: the station list generously, the other replies are small.
    qint64 stationListBytes = 64 * 1024 * 1024;
    qint64 otherReplyBytes = 1024 * 1024;

    qint64 replyBytes(ServiceOperation operation) const {
        return operation == ServiceOperation::AllStations ? stationListBytes : otherReplyBytes;
    }
};

// How a request to the price service travels, applied where each request starts: which URLs it
// may go to (https, or plain http to this machine unless allowed; no redirect is followed), which
// certificate authorities vouch for the service (the system's and any extra ones, never instead
// of the check), and the limits above.
class TransportPolicy {
public:
    TransportPolicy() = default;
    explicit TransportPolicy(bool allowInsecureHttp) : _allowInsecureHttp(allowInsecureHttp) {}

    const TransportLimits& limits() const { return _limits; }
    void setLimits(const TransportLimits& limits) { _limits = limits; }
    // Trusted besides the system's authorities, e.g. a company or test CA.
    void addCertificateAuthorities(const QList<QSslCertificate>& authorities);

    // Empty when a request may go to `url`; otherwise the reason, for the log.
    QString refusal(const QUrl& url) const;

    // Sets what Qt itself enforces: the authorities, peer verification, the stall limit as the
    // transfer timeout, and redirects left to guard().
    void apply(QNetworkRequest& request) const;

    // Posts `body` so that Qt sends it at most once. Qt sends a request again by itself when a
    // connection closes without an answer, and the service would then store one report twice;
    // a body that Qt may neither buffer nor read a second time ends such a reply with
    // ContentReSendError instead, a connection failure.
    static QNetworkReply* postOnce(QNetworkAccessManager& network, QNetworkRequest request,
                                   const QByteArray& body);

    // Empty when a reply that Qt ended without an error brought `received` body bytes and no
    // fewer than its head announced; otherwise the reason. Qt 6.4 can end a reply whose
    // connection closed part-way through the body as if the body were whole (seen after it had
    // sent the GET again by itself), so the announced length is checked here.
    static QString incompleteBody(const QNetworkReply& reply, qint64 received);

    // Empty when a body of `bytes` stays within `limit`; otherwise the reason. Whoever reads a
    // reply checks it before each read, so that a reply over the limit never holds more than
    // the limit and one read in memory.
    static QString overLimit(qint64 bytes, qint64 limit);

    // Watches a started reply and aborts it, after telling `refused` why, when it stalls, passes
    // the deadline, announces a body over the limit of `operation`, or is redirected. An abort
    // ends the reply as a connection failure.
    void guard(QNetworkReply* reply, ServiceOperation operation,
               const std::function<void(const QString&)>& refused) const;

private:
    TransportLimits _limits;
    bool _allowInsecureHttp = false;
    std::optional<QSslConfiguration> _tls;
};
