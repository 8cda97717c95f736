#include "ServiceConfiguration.h"

#include <AppSettings.h>

#include <QFile>
#include <QHostAddress>
#include <QtDebug>

namespace ServiceConfiguration {

namespace {

std::optional<QString>& commandLineURL() {
    static std::optional<QString> url;
    return url;
}

std::optional<QString>& commandLineAuthorityFile() {
    static std::optional<QString> file;
    return file;
}

bool isLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

void setServiceURLOverride(const QString& url) {
    commandLineURL() = url;
}

QString resolveServiceURL(const std::optional<QString>& commandLine, const QString& environment,
                          const QVariant& setting) {
    if (commandLine && !commandLine->isEmpty()) {
        return *commandLine;
    }
    if (!environment.isEmpty()) {
        return environment;
    }
    const QString stored = setting.toString();
    return stored.isEmpty() ? QString::fromLatin1(defaultServiceURL) : stored;
}

AppSettings::Value serviceURLSetting() {
    return AppSettings::resolve(
        QStringLiteral("serviceURL"),
        AppSettings::given(commandLineURL(), AppSettings::Source::CommandLine,
                           QStringLiteral("--service-url")),
        AppSettings::fromEnvironment("PRICE_SERVICE_URL"), QString::fromLatin1(defaultServiceURL));
}

QString configuredServiceURL() {
    return serviceURLSetting().value.toString();
}

AppSettings::Value insecureHttpSetting() {
    std::optional<AppSettings::Value> environment =
        AppSettings::fromEnvironment("PRICE_SERVICE_ALLOW_INSECURE_HTTP");
    if (environment) {
        environment->value = environment->value.toString() == QLatin1String("1");
    }
    AppSettings::Value setting =
        AppSettings::resolve(QStringLiteral("allowInsecureHttp"), std::nullopt, environment, false);
    setting.value = setting.value.toBool();
    return setting;
}

bool insecureHttpAllowed() {
    return insecureHttpSetting().value.toBool();
}

void setCertificateAuthorityFileOverride(const QString& file) {
    commandLineAuthorityFile() = file;
}

QStringList certificateAuthorityFiles(const std::optional<QString>& commandLine,
                                      const QVariant& setting) {
    if (commandLine && !commandLine->isEmpty()) {
        return {*commandLine};
    }
    QStringList files = setting.toStringList();
    files.removeAll(QString());
    return files;
}

QList<QSslCertificate> readCertificateAuthorities(const QStringList& files) {
    QList<QSslCertificate> authorities;
    for (const QString& path : files) {
        QFile file(path);
        const QList<QSslCertificate> read = file.open(QIODevice::ReadOnly)
                                                ? QSslCertificate::fromDevice(&file, QSsl::Pem)
                                                : QList<QSslCertificate>();
        if (read.isEmpty()) {
            qWarning().noquote() << QStringLiteral(
                                        "no certificate authority read from %1; it is not trusted")
                                        .arg(path);
        }
        authorities += read;
    }
    return authorities;
}

AppSettings::Value certificateAuthoritySetting() {
    AppSettings::Value setting = AppSettings::resolve(
        QStringLiteral("caCertificates"),
        AppSettings::given(commandLineAuthorityFile(), AppSettings::Source::CommandLine,
                           QStringLiteral("--ca-file")),
        std::nullopt, QStringList());
    setting.value = certificateAuthorityFiles(std::nullopt, setting.value);
    return setting;
}

QStringList configuredCertificateAuthorityFiles() {
    return certificateAuthoritySetting().value.toStringList();
}

QList<QSslCertificate> configuredCertificateAuthorities() {
    return readCertificateAuthorities(configuredCertificateAuthorityFiles());
}

QUrl serviceRoot(const QString& configuredURL) {
    QUrl root(configuredURL.trimmed(), QUrl::StrictMode);
    QString path = root.path(QUrl::FullyEncoded);
    while (path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    if (!path.endsWith(QLatin1String(servicePath))) {
        path += QLatin1String(servicePath);
    }
    root.setPath(path, QUrl::StrictMode);
    return root;
}

std::optional<QUrl> endpointURL(const QUrl& root, const QStringList& segments) {
    QString path = root.path(QUrl::FullyEncoded);
    for (const QString& segment : segments) {
        if (segment == QLatin1String(".") || segment == QLatin1String("..")) {
            return std::nullopt;
        }
        path += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(segment));
    }
    QUrl url = root;
    url.setPath(path, QUrl::StrictMode);
    return url;
}

QString transportRefusal(const QUrl& root, bool allowInsecureHttp) {
    if (!root.isValid() || root.host().isEmpty()) {
        return QStringLiteral("the price service URL is not a valid URL");
    }
    const QString scheme = root.scheme().toLower();
    if (scheme == QLatin1String("https")) {
        return {};
    }
    if (scheme != QLatin1String("http")) {
        return QStringLiteral("the price service URL must use https");
    }
    if (isLoopbackHost(root.host()) || allowInsecureHttp) {
        return {};
    }
    return QStringLiteral("the price service URL must use https unless it is on this machine "
                          "or allowInsecureHttp is set");
}

} // namespace ServiceConfiguration
