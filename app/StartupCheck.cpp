#include "StartupCheck.h"

#include <DocumentsDirectory.h>
#include <ServiceConfiguration.h>

#include <QFile>
#include <QFileInfo>

#include <openssl/pem.h>
#include <openssl/x509.h>

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

// Read with OpenSSL, which Qt's TLS uses too: Qt's own reader needs the application object,
// which does not exist yet.
bool holdsCertificate(const QByteArray& pem) {
    BIO* input = BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size()));
    if (!input) {
        return false;
    }
    X509* certificate = PEM_read_bio_X509(input, nullptr, nullptr, nullptr);
    const bool read = certificate != nullptr;
    X509_free(certificate);
    BIO_free(input);
    return read;
}

std::optional<QString> serviceURLProblem() {
    const AppSettings::Value setting = ServiceConfiguration::serviceURLSetting();
    const QString url = setting.value.toString();
    const QUrl root = ServiceConfiguration::serviceRoot(url);
    const QString scheme = root.scheme().toLower();
    if (root.isValid() && !root.host().isEmpty() &&
        (scheme == QLatin1String("https") || scheme == QLatin1String("http"))) {
        return std::nullopt;
    }
    return QStringLiteral("the price service URL \"%1\" (%2) is not an http or https URL")
        .arg(url, AppSettings::describe(setting));
}

std::optional<QString> certificateAuthorityProblem() {
    const AppSettings::Value setting = ServiceConfiguration::certificateAuthoritySetting();
    for (const QString& path : setting.value.toStringList()) {
        QFile file(path);
        QString problem;
        if (!QFileInfo::exists(path)) {
            problem = QStringLiteral("does not exist");
        } else if (!file.open(QIODevice::ReadOnly)) {
            problem = QStringLiteral("cannot be read: %1").arg(file.errorString());
        } else if (!holdsCertificate(file.readAll())) {
            problem = QStringLiteral("holds no PEM certificate");
        } else {
            continue;
        }
        return QStringLiteral("the certificate authority file %1 (%2) %3")
            .arg(path, AppSettings::describe(setting), problem);
    }
    return std::nullopt;
}

std::optional<QString> dataFolderProblem() {
    const QString folder = documentsDirectory();
    if (folder.isEmpty()) {
        return QStringLiteral("no data folder: the system names no place for the app's data; "
                              "give one with --data-dir");
    }
    const std::filesystem::path path = QFile::encodeName(folder).toStdString();
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        return QStringLiteral("the data folder %1 cannot be made: %2")
            .arg(folder, QString::fromStdString(error.message()));
    }
    if (::access(path.c_str(), W_OK | X_OK) != 0) {
        return QStringLiteral("the data folder %1 cannot be written").arg(folder);
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> startupProblem() {
    for (const auto& check : {serviceURLProblem, certificateAuthorityProblem, dataFolderProblem}) {
        if (std::optional<QString> problem = check()) {
            return problem;
        }
    }
    return std::nullopt;
}
