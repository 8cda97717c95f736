#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The app's settings and where each value comes from. A value given on the command line wins
// over one in the environment, that over the user's settings file, that over the system's file
// that an administrator provisions, and that over the default.
namespace AppSettings {

enum class Source { CommandLine, Environment, UserFile, SystemFile, Default };

struct Value {
    QVariant value;
    Source source = Source::Default;
    // The option, the environment variable or the file the value was read from.
    QString origin;
};

// A settings file, in the order they are read: the user's
// ($XDG_CONFIG_HOME/tolvavaldor/tolvavaldor.conf), the user's at the place earlier versions
// read ($XDG_CONFIG_HOME/Unknown Organization/tolvavaldor.conf), then the system's
// (tolvavaldor/tolvavaldor.conf in each of $XDG_CONFIG_DIRS, /etc/xdg without it).
struct File {
    QString path;
    Source source = Source::UserFile;
    bool oldPlace = false;
};
QList<File> files();

// The key's value in the first settings file that holds it with a value that is not empty.
std::optional<Value> fromFiles(const QString& key);

// The first of: `commandLine`, `environment`, the settings files, `defaultValue`. An empty text
// counts as not given.
Value resolve(const QString& key, const std::optional<Value>& commandLine,
              const std::optional<Value>& environment, const QVariant& defaultValue);

// A text given on the command line or in the environment, as a source of `resolve`.
std::optional<Value> given(const std::optional<QString>& text, Source source,
                           const QString& origin);
std::optional<Value> fromEnvironment(const char* variable);

// Writes one log line when a settings file is still at the old place, so that whoever looks
// after the device knows to move it.
void noteOldSettingsFile();

// "command line --service-url", "user file /home/…/tolvavaldor.conf", "default", …
QString describe(const Value& value);

} // namespace AppSettings
