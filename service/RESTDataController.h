#pragma once

#include "AlertPresenter.h"
#include "Login.h"
#include "ReportDelivery.h"
#include "ReportingScreen.h"
#include "ServiceStationStructure.h"
#include "SignInScreen.h"
#include "StationListProcessing.h"
#include "StationListReply.h"
#include "TransportPolicy.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkReply;

// The app's one client of the price service. Each operation starts one asynchronous request and
// returns at once; the complete reply is decoded, the client's alerts are shown, and the screen
// that asked is called back. Every request keeps its own state, so overlapping requests never
// mix their replies.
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

    // The full station list, handed to the screen's RetrieveStations. With `processing` the
    // reply is decoded and stored there, off the main thread, before the screen hears of it;
    // the screen is then handed no records, the store holding the list. Nobody asked for it, so
    // a failure shows no alert: the stored list stays, and a log line says why.
    void InitiateStationList(SignInScreen* controller, StationListProcessing* processing = nullptr);
    // Signs in; the screen's ProcessLogin gets the employee and the returned list the stations.
    std::shared_ptr<ServiceStationList> InitiateLogin(const Login& login, SignInScreen* controller);
    // One station and its competitors into the returned list; then the screen's viewDidLoad.
    std::shared_ptr<ServiceStationList> InitiateSSData(const QString& stationNumber,
                                                       ReportingScreen* controller);
    // Sends a price report; the verdict is shown, then the sender hears whether it was delivered.
    // A non-empty `key` goes as the Idempotency-Key header, the same on every attempt of one
    // report, so that the service can drop a copy.
    void XmitPrices(ReportDelivery* sender, const QString& body, const QString& key = QString());
    // Called after every reply of another request that came back whole, whatever its status:
    // the service can be reached again. Empty to stop.
    void setWholeReplyListener(std::function<void()> listener);

    void setAlertPresenter(AlertPresenter* presenter);
    // How long a request may go without progress before it counts as a connection failure.
    void setTransferTimeout(int milliseconds);
    // The rules every request is started under; changes apply to the requests started after.
    TransportPolicy& transportPolicy() { return _policy; }
    const QUrl& restURL() const { return _restURL; }

private:
    struct Request;

    void start(const std::shared_ptr<Request>& request, const QStringList& endpoint,
               const QByteArray* body, const QByteArray& idempotencyKey = QByteArray());
    void watch(QNetworkReply* reply, const std::shared_ptr<Request>& request);
    static bool readWithinLimit(QNetworkReply& reply, Request& request, qint64 limit);
    void complete(const std::shared_ptr<Request>& request);
    // No usable answer: the connection alert, then the waiting screen hears of it; the background
    // station-list refresh only logs it.
    void fail(const Request& request);
    // Decodes a reply with status 200; false when its body is not the service's answer, which
    // has then failed the request.
    bool decode(const std::shared_ptr<Request>& request);
    void unanswered(const std::shared_ptr<Request>& request, const QString& reason);
    void stationListDecoded(const Request& request, const StationListReply& reply);
    void showAlert(const QString& title, const QString& message);

    // The one result list: the same object for the client's whole life.
    const std::shared_ptr<ServiceStationList> _data = std::make_shared<ServiceStationList>();
    QUrl _restURL;
    TransportPolicy _policy;
    std::function<void()> _wholeReplyListener;
    AlertPresenter* _alertPresenter = nullptr;
    std::weak_ptr<const void> _alertPresenterAlive;
    std::weak_ptr<Request> _stationDataUnderWay;
    QNetworkAccessManager _network;
    // Context of every reply's connections; destroyed first, so no reply reaches a client that
    // is being destroyed.
    QObject _replies;
};
