#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

// The development price service as a real process on 127.0.0.1, in a fresh data folder, for the
// lifetime of a test. A service that does not come up within a few seconds gives isRunning() false
// and a test failure naming what went wrong; nothing here waits without a bound.
class DevServiceProcess {
public:
    enum class Transport { Http, Https };

    // `faults` as the --fault option takes them, e.g. {"login=status:500"}. Https makes the
    // service speak TLS with a certificate authority of its own, in authorityFile(). `options`
    // are further options of serve, e.g. {"--stations", "20000"}.
    explicit DevServiceProcess(const QStringList& faults = {},
                               Transport transport = Transport::Http,
                               const QStringList& options = {});
    ~DevServiceProcess();
    DevServiceProcess(const DevServiceProcess&) = delete;
    DevServiceProcess& operator=(const DevServiceProcess&) = delete;

    bool isRunning() const;
    QUrl baseURL() const;    // http(s)://127.0.0.1:PORT, the part the app is configured with
    QUrl serviceURL() const; // the URL the service printed, ending in /tolvavaldor/restful/service
    QString dataDir() const;
    QString authorityFile() const; // the PEM file of the https service's authority, else empty

    QList<QJsonObject> reports() const;  // every price report the service received, oldest first
    QList<QJsonObject> requests() const; // every request the service received, oldest first
    // How many requests went to the service path ending in `endpoint` (e.g. "indberetning").
    int requestsTo(const QString& endpoint) const;

    // Changes a fault while the service runs; `mode` "none" clears it. Returns whether the
    // service took it.
    bool setFault(const QString& endpoint, const QString& mode);

private:
    QList<QJsonObject> runListing(const QString& command) const;

    QTemporaryDir _folder;
    QString _dataDir;
    QProcess _process;
    QUrl _serviceURL;
    QString _authorityFile;
};
