#include "CommandLine.h"

namespace {

constexpr double largestScale = 8;
const QLatin1String exitAfterFirstPaint("--exit-after-first-paint");
const QLatin1String exitWhenReady("--exit-when-ready");

struct Option {
    QString name;
    std::optional<QString> value;
};

// "--name=value" carries its value; "--name" takes the next argument, if any.
Option optionAt(const QStringList& arguments, qsizetype& index) {
    const QString& argument = arguments.at(index);
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    if (equals > 0) {
        return {argument.left(equals), argument.mid(equals + 1)};
    }
    if (index + 1 < arguments.size() && !arguments.at(index + 1).startsWith(QLatin1String("--"))) {
        ++index;
        return {argument, arguments.at(index)};
    }
    return {argument, std::nullopt};
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine line;
    for (qsizetype index = 0; index < arguments.size() && line.error.isEmpty(); ++index) {
        if (arguments.at(index) == QLatin1String("--help") ||
            arguments.at(index) == QLatin1String("-h")) {
            line.help = true;
            continue;
        }
        if (arguments.at(index) == QLatin1String("--version")) {
            line.version = true;
            continue;
        }
        if (arguments.at(index) == QLatin1String("--show-config")) {
            line.showConfig = true;
            continue;
        }
        if (arguments.at(index) == QLatin1String("--verbose")) {
            line.verbose = true;
            continue;
        }
        if (arguments.at(index) == QLatin1String("--fullscreen")) {
            line.fullScreen = true;
            continue;
        }
        if (arguments.at(index) == exitAfterFirstPaint) {
            line.exitAfterFirstPaint = true;
            continue;
        }
        if (arguments.at(index) == exitWhenReady) {
            line.exitWhenReady = true;
            continue;
        }
        const Option option = optionAt(arguments, index);
        if (option.name == exitAfterFirstPaint || option.name == exitWhenReady ||
            option.name == QLatin1String("--verbose") ||
            option.name == QLatin1String("--version") ||
            option.name == QLatin1String("--show-config") ||
            option.name == QLatin1String("--fullscreen")) {
            line.error = QStringLiteral("%1 takes no value").arg(option.name);
            break;
        }
        std::optional<QString>* target = nullptr;
        if (option.name == QLatin1String("--service-url")) {
            target = &line.serviceURL;
        } else if (option.name == QLatin1String("--data-dir")) {
            target = &line.dataDir;
        } else if (option.name == QLatin1String("--ca-file")) {
            target = &line.caFile;
        } else if (option.name == QLatin1String("--tour")) {
            target = &line.tourDir;
        } else if (option.name != QLatin1String("--scale")) {
            line.error = QStringLiteral("unknown option %1").arg(option.name);
            break;
        }
        if (!option.value || option.value->isEmpty()) {
            line.error = QStringLiteral("%1 needs a value").arg(option.name);
            break;
        }
        if (target) {
            *target = option.value;
            continue;
        }
        bool isNumber = false;
        const double scale = option.value->toDouble(&isNumber);
        if (!isNumber || scale <= 0 || scale > largestScale) {
            line.error =
                QStringLiteral("--scale %1: give a number above 0, at most 8").arg(*option.value);
            break;
        }
        line.scale = scale;
    }
    return line;
}

QString usageText(const QString& program) {
    return QStringLiteral("Usage: %1 [options]\n"
                          "  --service-url URL  the price service (else PRICE_SERVICE_URL, the "
                          "settings, the default)\n"
                          "  --data-dir DIR     where the app keeps its data (Data/ under DIR)\n"
                          "  --ca-file FILE     also trust the certificate authorities in this "
                          "PEM file\n"
                          "  --scale N          show the screen N times larger (0 < N <= 8); "
                          "else as large as the screen allows\n"
                          "  --fullscreen       fill the screen (the default on a handheld's "
                          "portrait screen)\n"
                          "  --tour DIR         run the demo tour offscreen and write a picture "
                          "of each screen into DIR\n"
                          "  --verbose          write the trace log too (each handler called, "
                          "whole replies)\n"
                          "  --exit-after-first-paint\n"
                          "                     end once the first screen has been painted "
                          "(for start-up measurements)\n"
                          "  --exit-when-ready  end once the station list is stored and nothing "
                          "else is waiting (for start-up measurements)\n"
                          "  --show-config      print each setting's value and where it comes "
                          "from, and end\n"
                          "  --version          print the version and end\n"
                          "  --help             show this text\n"
                          "\n"
                          "Settings are read from ~/.config/tolvavaldor/tolvavaldor.conf, then "
                          "from the\n"
                          "system-wide /etc/xdg/tolvavaldor/tolvavaldor.conf (the folders of "
                          "$XDG_CONFIG_HOME\n"
                          "and $XDG_CONFIG_DIRS when set); an option or the environment wins over "
                          "both.\n"
                          "Keys: serviceURL (PRICE_SERVICE_URL; default http://127.0.0.1:8642),\n"
                          "  allowInsecureHttp (PRICE_SERVICE_ALLOW_INSECURE_HTTP; default "
                          "false),\n"
                          "  caCertificates (PEM files; default none), reportStaleAfterHours "
                          "(default 12),\n"
                          "  reportKeepDays (default 7).\n")
        .arg(program);
}
