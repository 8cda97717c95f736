#include "PriceServer.h"

#include "ConnectionSockets.h"
#include "FormDecoding.h"
#include "GuardedServer.h"
#include "Replies.h"
#include "ServiceAnswers.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtGlobal>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <regex>

namespace {

constexpr const char* json = "application/json";

// Whether the request of this thread has been recorded by its route; the HTTP library answers
// some requests (an oversized body, a request it cannot read) before any route sees them.
thread_local bool requestRecorded = false;

QString now() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

std::optional<QString> header(const httplib::Request& request, const char* name) {
    if (!request.has_header(name)) {
        return std::nullopt;
    }
    return QString::fromStdString(request.get_header_value(name));
}

bool isLoopback(const std::string& address) {
    return address.starts_with("127.") || address == "::1" || address.starts_with("::ffff:127.");
}

// The request target as it may be kept: the path, and of a query only the names. A value in a
// query can be a secret sent the wrong way (a password on a GET), so none is ever stored.
QString keptTarget(const httplib::Request& request) {
    const std::string& target = request.target.empty() ? request.path : request.target;
    const size_t question = target.find('?');
    if (question == std::string::npos) {
        return QString::fromStdString(target);
    }
    QByteArrayList names;
    for (const QByteArray& pair :
         QByteArray::fromStdString(target.substr(question + 1)).split('&')) {
        names.append(pair.left(pair.indexOf('=')));
    }
    return QString::fromStdString(target.substr(0, question + 1)) +
           QString::fromLatin1(names.join('&'));
}

// Reads a body through the library up to the limit, whatever its framing: the library itself
// holds only a Content-Length to its limit and reads a chunked body to its end.
struct BodyRead {
    QByteArray body;
    bool complete = false;
    bool tooLarge = false;
};

BodyRead readBody(const httplib::ContentReader& reader) {
    BodyRead read;
    read.complete = reader([&read](const char* data, size_t length) {
        if (static_cast<size_t>(read.body.size()) + length > maxRequestBodyBytes) {
            read.tooLarge = true;
            return false;
        }
        read.body.append(data, static_cast<qsizetype>(length));
        return true;
    });
    return read;
}

// How many connections are served at once, and how long a request's head and body may take
// from its first byte: many slow clients still leave workers for the others.
constexpr size_t workerCount = 64;
constexpr std::chrono::milliseconds requestTimeLimit{5000};

// Bodies above this go uncompressed: the library compresses with Brotli at its highest quality
// when the client offers it (Qt does), which takes seconds for a station list as long as the real
// one. A body that a content provider gives is never compressed.
constexpr qsizetype largestCompressedBody = 64 * 1024;

void send(httplib::Response& response, const Answer& answer) {
    response.status = answer.status;
    if (answer.body.size() <= largestCompressedBody) {
        response.set_content(answer.body.constData(), static_cast<size_t>(answer.body.size()),
                             json);
        return;
    }
    auto body = std::make_shared<QByteArray>(answer.body);
    response.set_content_provider(
        static_cast<size_t>(body->size()), json,
        [body](size_t offset, size_t length, httplib::DataSink& sink) {
            const size_t left = static_cast<size_t>(body->size()) - offset;
            return sink.write(body->constData() + offset, std::min(length, left));
        });
}

} // namespace

struct PriceServer::State {
    PriceStore& store;
    FaultTable& faults;
    GuardedServer server;
    PasswordHash unknownEmployeeHash;
    int port = 0;
    std::atomic<int> stationListSize = 0;
    // The stations do not change while the service runs, so the station list, its largest reply,
    // is kept ready for the size last asked for: made before the first request and again when
    // the size changes, not for every request.
    std::mutex stationListMutex;
    int keptStationListSize = -1;
    Answer keptStationList;

    std::mutex stopMutex;
    std::condition_variable stopped;
    bool stopping = false;

    State(PriceStore& s, FaultTable& f, const TlsFiles* tls)
        : store(s), faults(f), server(workerCount, requestTimeLimit, tls) {
        unknownEmployeeHash =
            makePasswordHash(QStringLiteral("no such employee")).value_or(PasswordHash{});
        stationList();
    }

    Answer stationList() {
        const std::lock_guard lock(stationListMutex);
        const int size = stationListSize;
        if (size != keptStationListSize) {
            keptStationList = answerStationList(store, size);
            keptStationListSize = size;
        }
        return keptStationList;
    }

    void record(const httplib::Request& request, qsizetype bodyLength) {
        const std::optional<QString> length = header(request, "Content-Length");
        store.recordRequest({now(), QString::fromStdString(request.method), keptTarget(request),
                             header(request, "Content-Type"), length,
                             static_cast<qint64>(bodyLength)});
        requestRecorded = true;
    }

    // Waits `ms` unless the service stops first.
    void wait(int ms) {
        std::unique_lock lock(stopMutex);
        stopped.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
    }

    // Answers with `normal`, or as the endpoint's fault says instead.
    void answer(Endpoint endpoint, const httplib::Request& request, httplib::Response& response,
                const Answer& normal) {
        const Fault fault = faults.fault(endpoint);
        switch (fault.kind) {
        case Fault::Kind::None:
            send(response, normal);
            return;
        case Fault::Kind::Status:
            send(response, {fault.value, errorReply(QStringLiteral("fault ") + faultName(fault))});
            return;
        case Fault::Kind::Delay:
            wait(fault.value);
            send(response, normal);
            return;
        case Fault::Kind::NotJson:
            send(response, {200, notJsonReply()});
            return;
        case Fault::Kind::Truncate: {
            auto body = std::make_shared<QByteArray>(normal.body);
            response.status = 200;
            response.set_content_provider(
                static_cast<size_t>(body->size()), json,
                [body](size_t offset, size_t, httplib::DataSink& sink) {
                    const auto half = static_cast<size_t>(body->size() / 2);
                    if (offset < half) {
                        sink.write(body->constData() + offset, half - offset);
                    }
                    return false; // the library closes the connection here
                });
            return;
        }
        case Fault::Kind::Drop:
            shutDownConnections(port, request.remote_port);
            response.status = 200;
            return;
        }
    }

    void adminFault(const httplib::Request& request, const QByteArray& body,
                    httplib::Response& response) {
        if (!isLoopback(request.remote_addr)) {
            send(response,
                 {403, errorReply(QStringLiteral("faults are set from this machine only"))});
            return;
        }
        const std::optional<FormFields> fields = decodeForm(body);
        const std::optional<FaultSetting> setting =
            fields ? parseFaultSetting(formValue(*fields, u"endpoint").value_or(QString()),
                                       formValue(*fields, u"mode").value_or(QString()))
                   : std::nullopt;
        if (!setting) {
            send(response, {400, errorReply(QStringLiteral("endpoint=ssChunk|login|ssData|"
                                                           "indberetning&mode=MODE expected"))});
            return;
        }
        faults.set(setting->endpoint, setting->fault);
        const QString endpoint = endpointName(setting->endpoint);
        const QString mode = faultName(setting->fault);
        qInfo("price-service: fault of %s is now %s", qPrintable(endpoint), qPrintable(mode));
        send(response, {200, QJsonDocument(QJsonObject{{QStringLiteral("endpoint"), endpoint},
                                                       {QStringLiteral("mode"), mode}})
                                 .toJson(QJsonDocument::Compact)});
    }

    void unknownRoute(const httplib::Request& request, httplib::Response& response,
                      qsizetype bodyLength = 0) {
        record(request, bodyLength);
        static const std::regex knownPaths(
            std::string(servicePath) + "/(ssChunk|login|indberetning|ssData/[^/]+)|/admin/fault");
        const bool known = std::regex_match(request.path, knownPaths);
        if (known) {
            send(response, {405, errorReply(QStringLiteral("method not allowed"))});
        } else {
            send(response, {404, errorReply(QStringLiteral("no such request"))});
        }
    }

    using BodyHandler =
        std::function<void(const httplib::Request&, const QByteArray&, httplib::Response&)>;

    // The library's own body reading refuses form bodies above 8 KiB; reading here keeps one
    // limit, maxRequestBodyBytes, for every body.
    void addPost(const std::string& pattern, const BodyHandler& handle) {
        server.Post(pattern,
                    [this, handle](const httplib::Request& request, httplib::Response& response,
                                   const httplib::ContentReader& reader) {
                        const BodyRead read = readBody(reader);
                        record(request, read.body.size());
                        if (!read.complete) {
                            refuseBody(response, read);
                            return;
                        }
                        handle(request, read.body, response);
                    });
    }

    // The rest of a refused body is not read: the connection ends after the answer.
    static void refuseBody(httplib::Response& response, const BodyRead& read) {
        const int status = read.tooLarge ? 413 : response.status >= 400 ? response.status : 400;
        send(response, {status, errorReply(QStringLiteral("the body was refused"))});
        GuardedServer::closeAfterAnswer();
    }

    void addRoutes() {
        const std::string base = servicePath;
        server.Get(base + "/ssChunk",
                   [this](const httplib::Request& request, httplib::Response& response) {
                       record(request, static_cast<qsizetype>(request.body.size()));
                       answer(Endpoint::SsChunk, request, response, stationList());
                   });
        addPost(base + "/login", [this](const httplib::Request& request, const QByteArray& body,
                                        httplib::Response& response) {
            answer(Endpoint::Login, request, response,
                   answerLogin(store, body, unknownEmployeeHash));
        });
        server.Get(base + "/ssData/([^/]+)",
                   [this](const httplib::Request& request, httplib::Response& response) {
                       record(request, static_cast<qsizetype>(request.body.size()));
                       answer(Endpoint::SsData, request, response,
                              answerStationData(store, QString::fromStdString(request.matches[1])));
                   });
        addPost(base + "/indberetning", [this](const httplib::Request& request,
                                               const QByteArray& body,
                                               httplib::Response& response) {
            const std::optional<QString> key =
                request.has_header("Idempotency-Key")
                    ? std::optional<QString>(
                          QString::fromStdString(request.get_header_value("Idempotency-Key")))
                    : std::nullopt;
            answer(Endpoint::Indberetning, request, response,
                   answerReport(store, body, now(), key));
        });
        addPost("/admin/fault",
                [this](const httplib::Request& request, const QByteArray& body,
                       httplib::Response& response) { adminFault(request, body, response); });
        const auto unknown = [this](const httplib::Request& request, httplib::Response& response) {
            unknownRoute(request, response);
        };
        // Bodies sent to an unknown path are read to the same limit and dropped.
        const auto unknownWithBody = [this](const httplib::Request& request,
                                            httplib::Response& response,
                                            const httplib::ContentReader& reader) {
            const BodyRead read = readBody(reader);
            if (!read.complete) {
                record(request, read.body.size());
                refuseBody(response, read);
                return;
            }
            unknownRoute(request, response, read.body.size());
        };
        server.Get(".*", unknown);
        server.Post(".*", unknownWithBody);
        server.Put(".*", unknownWithBody);
        server.Patch(".*", unknownWithBody);
        server.Delete(".*", unknownWithBody);
        server.Options(".*", unknown);
    }

    void addRecording() {
        server.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
            requestRecorded = false;
            return httplib::Server::HandlerResponse::Unhandled;
        });
        // Answers the library gives by itself (413, 400) still carry a JSON body.
        server.set_error_handler(httplib::Server::HandlerWithResponse(
            [](const httplib::Request&, httplib::Response& response) {
                if (!response.body.empty() || response.has_header("Content-Length")) {
                    return httplib::Server::HandlerResponse::Unhandled;
                }
                send(response, {response.status, errorReply(QStringLiteral("request refused"))});
                return httplib::Server::HandlerResponse::Handled;
            }));
        server.set_logger(
            [this](const httplib::Request& request, const httplib::Response& response) {
                if (!requestRecorded) {
                    record(request, static_cast<qsizetype>(request.body.size()));
                }
                requestRecorded = false;
                qInfo("price-service: %s %s -> %d", request.method.c_str(), request.path.c_str(),
                      response.status);
            });
    }
};

PriceServer::PriceServer(PriceStore& store, FaultTable& faults, const TlsFiles* tls)
    : _state(std::make_unique<State>(store, faults, tls)) {
    _state->server.set_payload_max_length(maxRequestBodyBytes);
    // The library's default also sets SO_REUSEPORT, which would let a second service bind the
    // same port and take half of the connections; a port in use must be an error instead.
    _state->server.set_socket_options([](socket_t sock) {
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    _state->addRecording();
    _state->addRoutes();
}

PriceServer::~PriceServer() = default;

std::optional<int> PriceServer::bind(int port) {
    if (port == 0) {
        const int chosen = _state->server.bind_to_any_port("127.0.0.1");
        if (chosen <= 0) {
            return std::nullopt;
        }
        _state->port = chosen;
    } else {
        if (!_state->server.bind_to_port("127.0.0.1", port)) {
            return std::nullopt;
        }
        _state->port = port;
    }
    if (!_state->server.widenBacklog()) {
        return std::nullopt;
    }
    return _state->port;
}

bool PriceServer::isValid() const {
    return _state->server.is_valid();
}

bool PriceServer::run() {
    return _state->server.listen_after_bind();
}

void PriceServer::setStationListSize(int size) {
    _state->stationListSize = size;
    _state->stationList();
}

bool PriceServer::isRunning() const {
    return _state->server.is_running();
}

void PriceServer::stop() {
    {
        const std::lock_guard lock(_state->stopMutex);
        _state->stopping = true;
    }
    _state->stopped.notify_all();
    _state->server.stop();
    shutDownConnections(_state->port);
}
