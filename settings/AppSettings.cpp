#include "AppSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QtDebug>

namespace AppSettings {

namespace {

const QString fileName = QStringLiteral("tolvavaldor/tolvavaldor.conf");
// Where Qt put an application's settings before the app named its own folder.
const QString oldFileName = QStringLiteral("Unknown Organization/tolvavaldor.conf");

bool isGiven(const QVariant& value) {
    return value.isValid() && !(value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

} // namespace

QList<File> files() {
    // The first location is the user's own; the rest are the system's, most important first.
    const QStringList folders =
        QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    QList<File> found;
    if (folders.isEmpty()) {
        return found;
    }
    const QDir user(folders.first());
    found.append({user.filePath(fileName), Source::UserFile, false});
    found.append({user.filePath(oldFileName), Source::UserFile, true});
    for (qsizetype index = 1; index < folders.size(); ++index) {
        found.append({QDir(folders.at(index)).filePath(fileName), Source::SystemFile, false});
    }
    return found;
}

std::optional<Value> fromFiles(const QString& key) {
    for (const File& file : files()) {
        if (!QFileInfo::exists(file.path)) {
            continue;
        }
        const QVariant value = QSettings(file.path, QSettings::IniFormat).value(key);
        if (isGiven(value)) {
            return Value{value, file.source, file.path};
        }
    }
    return std::nullopt;
}

Value resolve(const QString& key, const std::optional<Value>& commandLine,
              const std::optional<Value>& environment, const QVariant& defaultValue) {
    for (const std::optional<Value>& candidate : {commandLine, environment}) {
        if (candidate && isGiven(candidate->value)) {
            return *candidate;
        }
    }
    if (std::optional<Value> stored = fromFiles(key)) {
        return *stored;
    }
    return {defaultValue, Source::Default, {}};
}

std::optional<Value> given(const std::optional<QString>& text, Source source,
                           const QString& origin) {
    if (!text || text->isEmpty()) {
        return std::nullopt;
    }
    return Value{*text, source, origin};
}

std::optional<Value> fromEnvironment(const char* variable) {
    return given(qEnvironmentVariable(variable), Source::Environment,
                 QString::fromLatin1(variable));
}

void noteOldSettingsFile() {
    const QList<File> all = files();
    for (const File& file : all) {
        if (file.oldPlace && QFileInfo::exists(file.path)) {
            qWarning().noquote() << QStringLiteral("settings are read from %1, where earlier "
                                                   "versions kept them; move the file to %2")
                                        .arg(file.path, all.first().path);
        }
    }
}

QString describe(const Value& value) {
    switch (value.source) {
    case Source::CommandLine:
        return QStringLiteral("command line %1").arg(value.origin);
    case Source::Environment:
        return QStringLiteral("environment %1").arg(value.origin);
    case Source::UserFile:
        return QStringLiteral("user file %1").arg(value.origin);
    case Source::SystemFile:
        return QStringLiteral("system file %1").arg(value.origin);
    case Source::Default:
        break;
    }
    return QStringLiteral("default");
}

} // namespace AppSettings
