#pragma once

#include "Login.h"
#include "PriceReportJob.h"
#include "SignInJob.h"
#include "StationDataJob.h"
#include "StationListJob.h"
#include "TransportPolicy.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkReply;

// The app's one client of the price service. Each operation starts one asynchronous request
// under the transport policy and returns its job at once; the caller owns the job, hears when it
// has finished and shows the employee what its outcome means. Every job keeps its own reply, so
// overlapping requests never mix their answers. The client shows nothing itself.
class RESTDataController {
public:
    // The installed client (see Installed): the app delegate's, or a test's.
    static RESTDataController& dataControllor();
    // A client of the configured service, trusting the configured certificate authorities too.
    static std::unique_ptr<RESTDataController> configured();

    // A client of the service at `configuredURL` (the service's path is appended if missing).
    explicit RESTDataController(const QString& configuredURL, bool allowInsecureHttp = false);
    ~RESTDataController();
    RESTDataController(const RESTDataController&) = delete;
    RESTDataController& operator=(const RESTDataController&) = delete;

    // The full station list, its body handed over undecoded.
    std::unique_ptr<StationListJob> InitiateStationList();
    // Signs in: the employee and the stations, or a rejection.
    std::unique_ptr<SignInJob> InitiateLogin(const Login& login);
    // One station and its competitors.
    std::unique_ptr<StationDataJob> InitiateSSData(const QString& stationNumber);
    // Sends a price report: received or refused. A non-empty `key` goes as the Idempotency-Key
    // header, the same on every attempt of one report, so that the service can drop a copy.
    std::unique_ptr<PriceReportJob> XmitPrices(const QString& body, const QString& key = QString());
    // Called after every reply of another request that came back whole, whatever its status:
    // the service can be reached again. Empty to stop.
    void setWholeReplyListener(std::function<void()> listener);

    // How long a request may go without progress before it counts as a connection failure.
    void setTransferTimeout(int milliseconds);
    // The rules every request is started under; changes apply to the requests started after.
    TransportPolicy& transportPolicy() { return _policy; }
    const QUrl& restURL() const { return _restURL; }

private:
    void start(ServiceJob& job, const QStringList& endpoint, const QByteArray* body,
               const QByteArray& idempotencyKey = QByteArray());
    void watch(QNetworkReply* reply, ServiceJob& job);
    static bool readWithinLimit(QNetworkReply& reply, ServiceJob& job, qint64 limit);
    void complete(ServiceJob& job);
    // No usable answer: the job has failed with `reason`.
    static void fail(ServiceJob& job, const QString& reason);

    QUrl _restURL;
    TransportPolicy _policy;
    std::function<void()> _wholeReplyListener;
    QNetworkAccessManager _network;
    // Context of every reply's connections; destroyed first, so no reply reaches a client that
    // is being destroyed.
    QObject _replies;
};
