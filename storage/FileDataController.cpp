#include "FileDataController.h"

#include "DocumentsDirectory.h"

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

// The employee number is for the user alone.
constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;

QString filePath(const QString& name, const QString& extension) {
    return QStringLiteral("%1/%2.%3").arg(dataDirectory(documentsDirectory()), name, extension);
}

QString loennrPath() {
    return filePath(QStringLiteral("loennr"), QStringLiteral("csv"));
}

// Written to a new file beside the target that then takes its place; never written in place,
// so a failed write leaves the previous content.
bool writeAtomically(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    // The new file takes the old one's mode unless told otherwise; it is the user's alone.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(ownerOnly)) {
        return false;
    }
    // Flushed before the commit: Qt's commit can miss a short write of the buffered tail (a
    // full device) and put the cut-off file in place. An uncommitted save file is discarded.
    return file.write(content) == content.size() && file.flush() && file.commit();
}

} // namespace

void FileDataController::CreateFile(const QString& name, const QString& extension) {
    createDirectoryIfMissing(dataDirectory(documentsDirectory()));
    const QString path = filePath(name, extension);
    if (!QFileInfo::exists(path)) {
        // An empty file has no content to be cut off: creating it exclusively is atomic enough,
        // and spares the start-up a rename and a sync.
        QFile(path).open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly);
    } else if (QFileInfo(path).isFile()) {
        // Made by an earlier version open to others: narrowed, the content left as it is.
        QFile::setPermissions(path, QFile::permissions(path) &
                                        ~(QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
    }
}

bool FileDataController::SetLoennr(const std::optional<QString>& loennr) {
    if (!loennr || !writeAtomically(loennrPath(), loennr->toUtf8())) {
        qWarning().noquote() << QStringLiteral("Failed to write file");
        return false;
    }
    return true;
}

void FileDataController::GetLoennr(LoennrReceiver& receiver) {
    std::optional<QString> loennr;
    QFile file(loennrPath());
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        // Strict: a byte that is not UTF-8 makes the whole file unreadable rather than a guess.
        // A byte-order mark is kept, since the text is handed on as stored.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                         QStringDecoder::Flag::ConvertInitialBom);
        QString text = decoder.decode(bytes);
        if (!decoder.hasError() && file.error() == QFileDevice::NoError) {
            loennr = std::move(text);
        }
    }
    if (!loennr) {
        qWarning().noquote() << QStringLiteral("Error reading file.");
    }
    receiver.setLoennr(std::move(loennr));
}
