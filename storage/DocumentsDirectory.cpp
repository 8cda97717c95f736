#include "DocumentsDirectory.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace {
QString& configuredDirectory() {
    static QString directory;
    return directory;
}
} // namespace

QString documentsDirectory() {
    const QString& configured = configuredDirectory();
    if (!configured.isEmpty()) {
        return configured;
    }
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void setDocumentsDirectory(const QString& path) {
    configuredDirectory() = path;
}

QString dataDirectory(const QString& documents) {
    return documents + QStringLiteral("/Data");
}

void createDirectoryIfMissing(const QString& path) {
    if (QFileInfo::exists(path)) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(path).toStdString(), error);
    if (error) {
        qWarning().noquote() << QStringLiteral("Error creating directory:%1 \n")
                                    .arg(QString::fromStdString(error.message()));
    }
}
