#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the app was asked to do on its command line.
struct CommandLine {
    std::optional<QString> serviceURL; // --service-url URL
    std::optional<QString> dataDir;    // --data-dir DIR
    std::optional<QString> caFile;     // --ca-file FILE
    std::optional<QString> tourDir;    // --tour DIR
    std::optional<double> scale;       // --scale N, applied by the toolkit
    bool help = false;                 // --help, -h
    bool version = false;              // --version
    bool showConfig = false;           // --show-config: each setting's value and its source
    bool verbose = false;              // --verbose: the trace log on
    bool fullScreen = false;           // --fullscreen, applied by the toolkit
    bool exitAfterFirstPaint = false;  // --exit-after-first-paint, for start-up measurements
    bool exitWhenReady = false;        // --exit-when-ready, for start-up measurements
    QString error;                     // empty when the line was understood
};

// Reads the arguments after the program name; each option takes "--name value" or
// "--name=value"; --help, --version, --show-config, --verbose, --fullscreen,
// --exit-after-first-paint and --exit-when-ready take none. An unknown option, a missing or empty
// value, a value given to a flag, or a scale outside 0 < N <= 8 is an error.
CommandLine parseCommandLine(const QStringList& arguments);

QString usageText(const QString& program);
