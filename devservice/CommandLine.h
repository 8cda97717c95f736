#pragma once

#include "Faults.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct Options {
    enum class Command { Serve, Reports, Requests };
    Command command = Command::Serve;
    QString dataDir;
    int port = 0;
    bool tls = false; // --tls: https with the data folder's own certificate authority
    QList<FaultSetting> faults;
    int stationListSize = 0; // 0: the stored stations alone
};

struct CommandLine {
    std::optional<Options> options; // none for --help or a mistake
    bool help = false;
    QString error; // what is wrong, for a mistake
};

// `arguments` without the program name, e.g. {"serve", "--data", "d", "--fault", "login=drop"}.
CommandLine parseCommandLine(const QStringList& arguments);

// The --help text: commands, options, fault modes and the demo employees with their passwords.
QString helpText();
