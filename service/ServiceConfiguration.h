#pragma once

#include <AppSettings.h>

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <optional>

// Where the price service is and whether plain http may be used to reach it.
namespace ServiceConfiguration {

inline constexpr char defaultServiceURL[] = "http://127.0.0.1:8642";
inline constexpr char servicePath[] = "/tolvavaldor/restful/service";

// The command line's --service-url; it wins over every other source.
void setServiceURLOverride(const QString& url);

// The first of: the command-line override, the environment's PRICE_SERVICE_URL, the setting
// "serviceURL", the default. Empty texts count as not given.
QString resolveServiceURL(const std::optional<QString>& commandLine, const QString& environment,
                          const QVariant& setting);
// The same, read from the process's own sources, with where it came from.
AppSettings::Value serviceURLSetting();
QString configuredServiceURL();

// PRICE_SERVICE_ALLOW_INSECURE_HTTP in the environment ("1" allows, another value does not),
// else the setting "allowInsecureHttp", else not allowed.
AppSettings::Value insecureHttpSetting();
bool insecureHttpAllowed();

// The command line's --ca-file; it wins over the setting "caCertificates".
void setCertificateAuthorityFileOverride(const QString& file);

// The PEM files of the extra certificate authorities: the command line's file, else the setting
// "caCertificates" (one path or a list of paths), else none.
QStringList certificateAuthorityFiles(const std::optional<QString>& commandLine,
                                      const QVariant& setting);
// Every certificate in `files`; a file that cannot be read or holds none is named in the log and
// adds nothing, so the service's certificate is then checked against the system's alone.
QList<QSslCertificate> readCertificateAuthorities(const QStringList& files);
// The same, from the process's own sources.
AppSettings::Value certificateAuthoritySetting();
QStringList configuredCertificateAuthorityFiles();
QList<QSslCertificate> configuredCertificateAuthorities();

// The configured URL with the service's path appended, unless it already ends with it.
QUrl serviceRoot(const QString& configuredURL);

// The root followed by the endpoint's segments, each percent-encoded as one path segment so
// that no value (a "/" in a station number, say) can change the path. None when a segment is
// "." or "..", which a URL path cannot carry as a plain value.
std::optional<QUrl> endpointURL(const QUrl& root, const QStringList& segments);

// Credentials must travel encrypted: https, or plain http to this machine only unless allowed.
// An empty return means allowed; otherwise the reason, for the log.
QString transportRefusal(const QUrl& root, bool allowInsecureHttp);

} // namespace ServiceConfiguration
