/*
 * Checks the configuration and reports the first fault as one line of text, or none.
 * startupProblem covers the service URL and the data folder; certificateAuthorityProblem stands
 * apart, for a caller that runs it later.
 */
#include "StartupCheck.h"

#include <DocumentsDirectory.h>
#include <ServiceConfiguration.h>

#include <QFile>
#include <QFileInfo>
#include <QSslCertificate>

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

std::optional<QString> serviceURLProblem() {
    const AppSettings::Value setting = ServiceConfiguration::serviceURLSetting();
    const QString url = setting.value.toString();
    const QUrl root = ServiceConfiguration::serviceRoot(url);
    const QString scheme = root.scheme().toLower();
    if (root.isValid() && !root.host().isEmpty() &&
        (scheme == QLatin1String("https") || scheme == QLatin1String("http"))) {
        return std::nullopt;
    }
    // One arg() call fills both places in a single pass; with chained calls, an escape such as %20
    // in the URL would be taken for a place marker.
    return QStringLiteral("the price service URL \"%1\" (%2) is not an http or https URL")
        .arg(url, AppSettings::describe(setting));
}

std::optional<QString> dataFolderProblem() {
    const QString folder = documentsDirectory();
    if (folder.isEmpty()) {
        return QStringLiteral("no data folder: the system names no place for the app's data; "
                              "give one with --data-dir");
    }
    const std::filesystem::path path = QFile::encodeName(folder).toStdString();
    if (const std::error_code error = createOwnerOnlyDirectories(folder)) {
        return QStringLiteral("the data folder %1 cannot be made: %2")
            .arg(folder, QString::fromStdString(error.message()));
    }
    // Making a file in a directory takes both write and search permission, hence the two bits.
    if (::access(path.c_str(), W_OK | X_OK) != 0) {
        return QStringLiteral("the data folder %1 cannot be written").arg(folder);
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> certificateAuthorityProblem() {
    const AppSettings::Value setting = ServiceConfiguration::certificateAuthoritySetting();
    // With no files configured the loop is skipped and the result is none; otherwise the first bad
    // file ends it.
    for (const QString& path : setting.value.toStringList()) {
        QFile file(path);
        QString problem;
        if (!QFileInfo::exists(path)) {
            problem = QStringLiteral("does not exist");
        } else if (!file.open(QIODevice::ReadOnly)) {
            problem = QStringLiteral("cannot be read: %1").arg(file.errorString());
        } else if (QSslCertificate::fromDevice(&file, QSsl::Pem).isEmpty()) {
            problem = QStringLiteral("holds no PEM certificate");
        } else {
            continue;
        }
        return QStringLiteral("the certificate authority file %1 (%2) %3")
            .arg(path, AppSettings::describe(setting), problem);
    }
    return std::nullopt;
}

std::optional<QString> startupProblem() {
    // The order matters: a bad URL returns before dataFolderProblem runs, so that start makes no
    // folder.
    for (const auto& check : {serviceURLProblem, dataFolderProblem}) {
        if (std::optional<QString> problem = check()) {
            return problem;
        }
    }
    return std::nullopt;
}
