#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// A certificate and its private key, both PEM.
struct CertificateAndKey {
    QByteArray certificate;
    QByteArray key;
};

// A new certificate authority named `name`, self-signed, that may sign server certificates.
std::optional<CertificateAndKey> makeCertificateAuthority(const QString& name,
                                                          const QDateTime& notBefore,
                                                          const QDateTime& notAfter);

// A new server certificate for `hosts` (IP addresses and DNS names), signed by `issuer`, or
// self-signed without one.
std::optional<CertificateAndKey> makeServerCertificate(const CertificateAndKey* issuer,
                                                       const QStringList& hosts,
                                                       const QDateTime& notBefore,
                                                       const QDateTime& notAfter);

// The files of the service's https: its certificate authority and its server certificate for
// 127.0.0.1 and localhost with the key.
struct TlsFiles {
    QString authority;
    QString certificate;
    QString key;
};

// The https files in `dataDir`'s tls folder, made when missing and kept across runs so that a
// client's trust in the authority lasts. The keys are readable by the user alone.
std::optional<TlsFiles> ensureTlsFiles(const QString& dataDir, QString* error);
