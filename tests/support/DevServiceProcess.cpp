#include "DevServiceProcess.h"

#include <signal.h>
#include <sys/prctl.h>

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <httplib.h>

namespace {

constexpr int startTimeoutMs = 10000;
constexpr int stopTimeoutMs = 5000;
constexpr int listingTimeoutMs = 10000;

QString program() {
    return QStringLiteral(PRICE_SERVICE_PROGRAM);
}

} // namespace

DevServiceProcess::DevServiceProcess(const QStringList& faults, Transport transport,
                                     const QStringList& options)
    : _dataDir(_folder.filePath(QStringLiteral("data"))) {
    if (!_folder.isValid()) {
        ADD_FAILURE() << "price-service: no temporary folder: "
                      << _folder.errorString().toStdString();
        return;
    }
    QStringList arguments{QStringLiteral("serve"), QStringLiteral("--data"), _dataDir,
                          QStringLiteral("--port"), QStringLiteral("0")};
    for (const QString& fault : faults) {
        arguments << QStringLiteral("--fault") << fault;
    }
    if (transport == Transport::Https) {
        arguments << QStringLiteral("--tls");
    }
    arguments << options;
    _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test that crashes never runs its destructor: the service then ends with it instead of
    // holding the test runner's output open.
    _process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    _process.start(program(), arguments);
    if (!_process.waitForStarted(startTimeoutMs)) {
        ADD_FAILURE() << "price-service did not start (" << program().toStdString()
                      << "): " << _process.errorString().toStdString();
        return;
    }

    // The one line the service prints once it accepts connections.
    static const QRegularExpression ready(QStringLiteral(
        "^listening on (https?://127\\.0\\.0\\.1:\\d+/tolvavaldor/restful/service)$"));
    static const QRegularExpression authority(QStringLiteral("^certificate authority (.+)$"));
    QDeadlineTimer deadline(startTimeoutMs);
    QByteArray output;
    while (!deadline.hasExpired()) {
        while (_process.canReadLine()) {
            const QString line = QString::fromUtf8(_process.readLine()).trimmed();
            output += line.toUtf8() + '\n';
            const QRegularExpressionMatch authorityLine = authority.match(line);
            if (authorityLine.hasMatch()) {
                _authorityFile = authorityLine.captured(1);
            }
            const QRegularExpressionMatch match = ready.match(line);
            if (match.hasMatch()) {
                _serviceURL = QUrl(match.captured(1));
                return;
            }
        }
        if (_process.state() != QProcess::Running) {
            break;
        }
        _process.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    }
    ADD_FAILURE() << "price-service printed no \"listening on\" line within " << startTimeoutMs
                  << " ms; state " << _process.state() << ", exit code " << _process.exitCode()
                  << ", output: " << output.toStdString();
    _process.kill();
    _process.waitForFinished(stopTimeoutMs);
}

DevServiceProcess::~DevServiceProcess() {
    if (_process.state() == QProcess::NotRunning) {
        return;
    }
    _process.terminate();
    if (!_process.waitForFinished(stopTimeoutMs)) {
        ADD_FAILURE() << "price-service did not stop on SIGTERM within " << stopTimeoutMs << " ms";
        _process.kill();
        _process.waitForFinished(stopTimeoutMs);
    }
}

bool DevServiceProcess::isRunning() const {
    return _serviceURL.isValid() && _process.state() == QProcess::Running;
}

QUrl DevServiceProcess::baseURL() const {
    if (!_serviceURL.isValid()) {
        return {};
    }
    return _serviceURL.adjusted(QUrl::RemovePath);
}

QUrl DevServiceProcess::serviceURL() const {
    return _serviceURL;
}

QString DevServiceProcess::dataDir() const {
    return _dataDir;
}

QString DevServiceProcess::authorityFile() const {
    return _authorityFile;
}

QList<QJsonObject> DevServiceProcess::reports() const {
    return runListing(QStringLiteral("reports"));
}

QList<QJsonObject> DevServiceProcess::requests() const {
    return runListing(QStringLiteral("requests"));
}

int DevServiceProcess::requestsTo(const QString& endpoint) const {
    int count = 0;
    for (const QJsonObject& request : requests()) {
        count += request[QStringLiteral("path")].toString().endsWith(QLatin1Char('/') + endpoint)
                     ? 1
                     : 0;
    }
    return count;
}

QList<QJsonObject> DevServiceProcess::runListing(const QString& command) const {
    QProcess listing;
    listing.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    listing.start(program(), {command, QStringLiteral("--data"), _dataDir});
    if (!listing.waitForFinished(listingTimeoutMs) ||
        listing.exitStatus() != QProcess::NormalExit || listing.exitCode() != 0) {
        ADD_FAILURE() << "price-service " << command.toStdString()
                      << " failed: " << listing.errorString().toStdString() << ", exit code "
                      << listing.exitCode();
        listing.kill();
        listing.waitForFinished(stopTimeoutMs);
        return {};
    }
    QList<QJsonObject> entries;
    for (const QByteArray& line : listing.readAllStandardOutput().split('\n')) {
        if (line.trimmed().isEmpty()) {
            continue;
        }
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        if (!document.isObject()) {
            ADD_FAILURE() << "price-service " << command.toStdString()
                          << " printed a line that is not a JSON object: " << line.toStdString();
            continue;
        }
        entries.append(document.object());
    }
    return entries;
}

bool DevServiceProcess::setFault(const QString& endpoint, const QString& mode) {
    if (!isRunning()) {
        ADD_FAILURE() << "price-service is not running; cannot set a fault";
        return false;
    }
    httplib::Client client(baseURL().toString().toStdString());
    if (!_authorityFile.isEmpty()) {
        client.set_ca_cert_path(_authorityFile.toStdString());
    }
    client.set_connection_timeout(5);
    client.set_read_timeout(5);
    client.set_write_timeout(5);
    const httplib::Params form{{"endpoint", endpoint.toStdString()}, {"mode", mode.toStdString()}};
    const httplib::Result result = client.Post("/admin/fault", form);
    if (!result) {
        ADD_FAILURE() << "price-service admin request failed: "
                      << httplib::to_string(result.error());
        return false;
    }
    return result->status == 200;
}
