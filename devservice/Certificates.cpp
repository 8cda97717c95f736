#include "Certificates.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace {

template <typename T, void (*Free)(T*)> struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using Extension = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION, X509_EXTENSION_free>>;

QByteArray bioBytes(BIO* bio) {
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    return QByteArray(data, static_cast<qsizetype>(length));
}

Bio readingBio(const QByteArray& pem) {
    return Bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
}

bool addExtension(X509* certificate, X509* issuer, int nid, const QByteArray& value) {
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    const Extension extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value.constData()));
    return extension && X509_add_ext(certificate, extension.get(), -1) == 1;
}

bool setName(X509_NAME* name, const QString& commonName) {
    const QByteArray utf8 = commonName.toUtf8();
    return X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                      reinterpret_cast<const unsigned char*>(utf8.constData()),
                                      static_cast<int>(utf8.size()), -1, 0) == 1;
}

// A certificate for `subject`'s key named `commonName`, not yet signed; the issuer's name is its
// own until the issuer is set.
Certificate newCertificate(EVP_PKEY* subject, const QString& commonName, const QDateTime& notBefore,
                           const QDateTime& notAfter) {
    Certificate certificate(X509_new());
    unsigned char serial[16];
    if (!certificate || RAND_bytes(serial, sizeof serial) != 1) {
        return nullptr;
    }
    serial[0] &= 0x7f; // a positive serial number
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    const bool serialSet =
        number && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get()));
    BN_free(number);
    if (!serialSet || X509_set_version(certificate.get(), 2) != 1 ||
        !ASN1_TIME_set(X509_getm_notBefore(certificate.get()), notBefore.toSecsSinceEpoch()) ||
        !ASN1_TIME_set(X509_getm_notAfter(certificate.get()), notAfter.toSecsSinceEpoch()) ||
        X509_set_pubkey(certificate.get(), subject) != 1 ||
        !setName(X509_get_subject_name(certificate.get()), commonName) ||
        X509_set_issuer_name(certificate.get(), X509_get_subject_name(certificate.get())) != 1) {
        return nullptr;
    }
    return certificate;
}

std::optional<CertificateAndKey> toPem(X509* certificate, EVP_PKEY* key) {
    const Bio certificateBio(BIO_new(BIO_s_mem()));
    const Bio keyBio(BIO_new(BIO_s_mem()));
    if (!certificateBio || !keyBio || PEM_write_bio_X509(certificateBio.get(), certificate) != 1 ||
        PEM_write_bio_PrivateKey(keyBio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        return std::nullopt;
    }
    return CertificateAndKey{bioBytes(certificateBio.get()), bioBytes(keyBio.get())};
}

QByteArray subjectAlternativeNames(const QStringList& hosts) {
    QStringList names;
    for (const QString& host : hosts) {
        const bool address = !host.isEmpty() && host.front().isDigit();
        names.append((address ? QStringLiteral("IP:") : QStringLiteral("DNS:")) + host);
    }
    return names.join(QLatin1Char(',')).toLatin1();
}

bool writeFile(const QString& path, const QByteArray& bytes, QFile::Permissions permissions) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.setPermissions(permissions) &&
           file.write(bytes) == bytes.size() && file.commit();
}

constexpr auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr auto everyoneReads = ownerOnly | QFile::ReadGroup | QFile::ReadOther;

} // namespace

std::optional<CertificateAndKey> makeCertificateAuthority(const QString& name,
                                                          const QDateTime& notBefore,
                                                          const QDateTime& notAfter) {
    const Key key(EVP_EC_gen("P-256"));
    if (!key) {
        return std::nullopt;
    }
    const Certificate certificate = newCertificate(key.get(), name, notBefore, notAfter);
    if (!certificate ||
        !addExtension(certificate.get(), certificate.get(), NID_basic_constraints,
                      "critical,CA:TRUE,pathlen:0") ||
        !addExtension(certificate.get(), certificate.get(), NID_key_usage,
                      "critical,keyCertSign,cRLSign") ||
        !addExtension(certificate.get(), certificate.get(), NID_subject_key_identifier, "hash") ||
        X509_sign(certificate.get(), key.get(), EVP_sha256()) == 0) {
        return std::nullopt;
    }
    return toPem(certificate.get(), key.get());
}

std::optional<CertificateAndKey> makeServerCertificate(const CertificateAndKey* issuer,
                                                       const QStringList& hosts,
                                                       const QDateTime& notBefore,
                                                       const QDateTime& notAfter) {
    Certificate issuerCertificate;
    Key issuerKey;
    if (issuer) {
        issuerCertificate.reset(
            PEM_read_bio_X509(readingBio(issuer->certificate).get(), nullptr, nullptr, nullptr));
        issuerKey.reset(
            PEM_read_bio_PrivateKey(readingBio(issuer->key).get(), nullptr, nullptr, nullptr));
        if (!issuerCertificate || !issuerKey) {
            return std::nullopt;
        }
    }
    const Key key(EVP_EC_gen("P-256"));
    if (!key || hosts.isEmpty()) {
        return std::nullopt;
    }
    const Certificate certificate = newCertificate(key.get(), hosts.first(), notBefore, notAfter);
    if (!certificate) {
        return std::nullopt;
    }
    X509* signer = issuerCertificate ? issuerCertificate.get() : certificate.get();
    EVP_PKEY* signingKey = issuerKey ? issuerKey.get() : key.get();
    if (X509_set_issuer_name(certificate.get(), X509_get_subject_name(signer)) != 1 ||
        !addExtension(certificate.get(), signer, NID_basic_constraints, "critical,CA:FALSE") ||
        !addExtension(certificate.get(), signer, NID_key_usage, "critical,digitalSignature") ||
        !addExtension(certificate.get(), signer, NID_ext_key_usage, "serverAuth") ||
        !addExtension(certificate.get(), signer, NID_subject_alt_name,
                      subjectAlternativeNames(hosts)) ||
        X509_sign(certificate.get(), signingKey, EVP_sha256()) == 0) {
        return std::nullopt;
    }
    return toPem(certificate.get(), key.get());
}

std::optional<TlsFiles> ensureTlsFiles(const QString& dataDir, QString* error) {
    const QDir folder(QDir(dataDir).filePath(QStringLiteral("tls")));
    const TlsFiles files{folder.filePath(QStringLiteral("ca.pem")),
                         folder.filePath(QStringLiteral("server.pem")),
                         folder.filePath(QStringLiteral("server-key.pem"))};
    if (QFile::exists(files.authority) && QFile::exists(files.certificate) &&
        QFile::exists(files.key)) {
        return files;
    }
    if (!QDir().mkpath(folder.path()) ||
        !QFile::setPermissions(folder.path(),
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        *error = QStringLiteral("cannot create the folder %1").arg(folder.path());
        return std::nullopt;
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const std::optional<CertificateAndKey> authority = makeCertificateAuthority(
        QStringLiteral("price-service development CA"), now.addDays(-1), now.addYears(10));
    const std::optional<CertificateAndKey> server =
        authority
            ? makeServerCertificate(&*authority,
                                    {QStringLiteral("127.0.0.1"), QStringLiteral("localhost")},
                                    now.addDays(-1), now.addYears(10))
            : std::nullopt;
    if (!server) {
        *error = QStringLiteral("cannot make the https certificates");
        return std::nullopt;
    }
    // The authority's key is not kept: nothing else is ever signed with it.
    if (!writeFile(files.key, server->key, ownerOnly) ||
        !writeFile(files.certificate, server->certificate, everyoneReads) ||
        !writeFile(files.authority, authority->certificate, everyoneReads)) {
        *error = QStringLiteral("cannot write the https certificates into %1").arg(folder.path());
        return std::nullopt;
    }
    return files;
}
