#include "CommandLine.h"

#include "DemoData.h"

#include <QCommandLineParser>

namespace {

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption data{QStringLiteral("data"), QStringLiteral("The service's data folder."),
                            QStringLiteral("DIR")};
    QCommandLineOption port{QStringLiteral("port"),
                            QStringLiteral("Port on 127.0.0.1; 0 or none picks a free one."),
                            QStringLiteral("N")};
    QCommandLineOption fault{QStringLiteral("fault"),
                             QStringLiteral("Makes ENDPOINT misbehave; may be repeated."),
                             QStringLiteral("ENDPOINT=MODE")};
    QCommandLineOption stations{QStringLiteral("stations"),
                                QStringLiteral("The station list holds N stations."),
                                QStringLiteral("N")};
    QCommandLineOption tls{QStringLiteral("tls"),
                           QStringLiteral("Speaks https with the data folder's own authority.")};
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Shows this help.")};

    Parser() {
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOptions({data, port, fault, stations, tls, help});
        parser.addPositionalArgument(QStringLiteral("command"),
                                     QStringLiteral("serve, reports or requests"));
    }
};

} // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    Parser p;
    if (!p.parser.parse(QStringList{QStringLiteral("price-service")} + arguments)) {
        return {std::nullopt, false, p.parser.errorText()};
    }
    if (p.parser.isSet(p.help)) {
        return {std::nullopt, true, {}};
    }
    const QStringList positional = p.parser.positionalArguments();
    if (positional.size() != 1) {
        return {std::nullopt, false,
                QStringLiteral("one command is needed: serve, reports or requests")};
    }
    Options options;
    const QString& command = positional.first();
    if (command == u"serve") {
        options.command = Options::Command::Serve;
    } else if (command == u"reports") {
        options.command = Options::Command::Reports;
    } else if (command == u"requests") {
        options.command = Options::Command::Requests;
    } else {
        return {std::nullopt, false, QStringLiteral("unknown command: ") + command};
    }
    if (!p.parser.isSet(p.data) || p.parser.value(p.data).isEmpty()) {
        return {std::nullopt, false, QStringLiteral("--data DIR is needed")};
    }
    options.dataDir = p.parser.value(p.data);
    const bool serving = options.command == Options::Command::Serve;
    if (!serving && (p.parser.isSet(p.port) || p.parser.isSet(p.fault) ||
                     p.parser.isSet(p.stations) || p.parser.isSet(p.tls))) {
        return {std::nullopt, false,
                QStringLiteral("--port, --fault, --stations and --tls go with serve only")};
    }
    if (p.parser.isSet(p.stations)) {
        bool ok = false;
        options.stationListSize = p.parser.value(p.stations).toInt(&ok);
        if (!ok || options.stationListSize < 0 || options.stationListSize > 1000000) {
            return {std::nullopt, false, QStringLiteral("--stations takes 0 to 1000000")};
        }
    }
    options.tls = p.parser.isSet(p.tls);
    if (p.parser.isSet(p.port)) {
        bool ok = false;
        options.port = p.parser.value(p.port).toInt(&ok);
        if (!ok || options.port < 0 || options.port > 65535) {
            return {std::nullopt, false, QStringLiteral("--port takes 0 to 65535")};
        }
    }
    for (const QString& setting : p.parser.values(p.fault)) {
        const std::optional<FaultSetting> fault = parseFaultSetting(setting);
        if (!fault) {
            return {std::nullopt, false, QStringLiteral("not a fault: ") + setting};
        }
        options.faults.append(*fault);
    }
    return {options, false, {}};
}

QString helpText() {
    QString text = QStringLiteral(
        "Usage:\n"
        "  price-service serve --data DIR [--port N] [--stations N] [--tls]\n"
        "                      [--fault ENDPOINT=MODE ...]\n"
        "  price-service reports --data DIR\n"
        "  price-service requests --data DIR\n"
        "\n"
        "The development price service: the four requests of the price service under\n"
        "http://127.0.0.1:PORT/tolvavaldor/restful/service, backed by an SQLite file in DIR.\n"
        "\n"
        "Commands:\n"
        "  serve     Listens on 127.0.0.1 (never on other addresses) and prints one line,\n"
        "            \"listening on http://127.0.0.1:PORT/tolvavaldor/restful/service\", once it\n"
        "            accepts connections. A missing or empty DIR is created and seeded with the\n"
        "            demo data. Stops on SIGTERM or SIGINT.\n"
        "  reports   Prints every price report received, oldest first, one JSON object a line:\n"
        "            received_at (ISO 8601, UTC), employee (the oprettet_af value or null),\n"
        "            body (as received), body_base64 (the same bytes), fields (the decoded\n"
        "            name/value pairs in order, as an array of [name, value] arrays; null when\n"
        "            the body is not form-encoded) and resultat (the answer: OK or AFVIST).\n"
        "  requests  Prints every request received, oldest first, one JSON object a line:\n"
        "            received_at, method, path (still percent-encoded; of a query only the\n"
        "            names, never a value), content_type,\n"
        "            content_length (the header, or null) and body_length. Never a body.\n"
        "            Requests to /admin/fault and to unknown paths are listed too.\n"
        "\n"
        "Options:\n"
        "  --data DIR              The service's data folder.\n"
        "  --port N                Port on 127.0.0.1; 0 or none picks a free one.\n"
        "  --fault ENDPOINT=MODE   Makes ENDPOINT misbehave (serve only; may be repeated).\n"
        "  --stations N            The station list holds N stations: the demo stations and\n"
        "                          made-up ones after them (serve only), e.g. 20000.\n"
        "  --tls                   Speaks https (serve only). The first run makes DIR/tls/ca.pem,\n"
        "                          a certificate authority, and with it a certificate for\n"
        "                          127.0.0.1 and localhost; later runs keep them. Prints\n"
        "                          \"certificate authority FILE\" before the listening line;\n"
        "                          a client trusts FILE to reach the service.\n"
        "  -h, --help              Shows this help.\n"
        "\n"
        "Faults. ENDPOINT is ssChunk, login, ssData or indberetning; MODE is one of\n"
        "  status:CODE   answers status CODE (200 to 599) with a small JSON body\n"
        "  delay:MS      answers normally after MS milliseconds (at most 600000)\n"
        "  notjson       answers status 200 with a body that is not JSON\n"
        "  truncate      answers status 200 with the full Content-Length, sends half the body\n"
        "                and closes the connection\n"
        "  drop          reads the request and closes the connection without an answer\n"
        "                (an HTTP client may send the same POST again; each is recorded)\n"
        "  none          answers normally\n"
        "A fault changes only the answer: the request is recorded and handled as usual (a price\n"
        "report is stored). While serving, a request from this machine changes a fault:\n"
        "  POST /admin/fault with the form endpoint=ENDPOINT&mode=MODE\n"
        "\n"
        "Bodies larger than 64 KiB, sent in chunks too, are refused with status 413. A\n"
        "request's head and body must arrive within 5 seconds of its first byte; up to 64\n"
        "connections are served at once.\n"
        "\n"
        "Demo employees (loennr, kind, password):\n");
    const DemoDataResult demo = builtInDemoData();
    if (!demo.data) {
        return text + QStringLiteral("  (the built-in demo data cannot be read: ") + demo.error +
               QStringLiteral(")\n");
    }
    for (const DemoEmployee& employee : demo.data->employees) {
        QString station = employee.station ? QStringLiteral("station %1").arg(*employee.station)
                                           : QStringLiteral("no station");
        if (!employee.withValidations) {
            station += QStringLiteral(", sign-in reply without validations");
        }
        text += QStringLiteral("  %1  %2  \"%3\"  (%4)\n")
                    .arg(employee.loennr, employee.resultat, employee.password, station);
    }
    return text;
}
