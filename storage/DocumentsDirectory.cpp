#include "DocumentsDirectory.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <vector>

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
    const std::filesystem::path directory = QFile::encodeName(path).toStdString();
    std::error_code error;
    if (QFileInfo::exists(path)) {
        // Made by an earlier version open to others: narrowed to the owner, whose own access
        // stays as it was. Not ours to narrow (another owner) is left as it is.
        if (QFileInfo(path).isDir()) {
            std::filesystem::permissions(
                directory, std::filesystem::perms::group_all | std::filesystem::perms::others_all,
                std::filesystem::perm_options::remove, error);
        }
        return;
    }
    error = createOwnerOnlyDirectories(path);
    if (error) {
        qWarning().noquote() << QStringLiteral("Error creating directory:%1 \n")
                                    .arg(QString::fromStdString(error.message()));
    }
}

std::error_code createOwnerOnlyDirectories(const QString& path) {
    const std::filesystem::path directory = QFile::encodeName(path).toStdString();
    std::vector<std::filesystem::path> missing;
    std::error_code error;
    for (std::filesystem::path folder = directory; !folder.empty(); folder = folder.parent_path()) {
        if (std::filesystem::exists(folder, error) || error) {
            break;
        }
        missing.push_back(folder);
        if (folder == folder.parent_path()) {
            break;
        }
    }
    for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
        if (::mkdir(folder->c_str(), S_IRWXU) != 0) {
            return std::error_code(errno, std::generic_category());
        }
        // The umask may have taken the owner's own bits; only a folder made here is set.
        if (::chmod(folder->c_str(), S_IRWXU) != 0) {
            return std::error_code(errno, std::generic_category());
        }
    }
    return {};
}
