#include "DevServiceProcess.h"
#include "ServiceClient.h"

#include <Wait.h>

#include <gtest/gtest.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <ostream>
#include <pthread.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The name the test's output gives a transport (found by the test framework beside the type).
static void PrintTo(DevServiceProcess::Transport transport, std::ostream* out) {
    *out << (transport == DevServiceProcess::Transport::Https ? "https" : "http");
}

namespace {

using Transport = DevServiceProcess::Transport;

// What a slow client holds back, each for ever.
enum class Slowness {
    HeadLines,      // the end of its request head: it sends one more header line each time
    BodyBytes,      // the end of its body: one more byte each time
    HandshakeBytes, // the end of its TLS hello: one more byte each time
    Silence,        // everything: it connects and sends nothing
};
constexpr std::array slownessNames{"head lines", "body bytes", "handshake bytes", "silence"};

struct SslFree {
    void operator()(SSL* ssl) const { SSL_free(ssl); }
    void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};
using Ssl = std::unique_ptr<SSL, SslFree>;
using SslContext = std::unique_ptr<SSL_CTX, SslFree>;

// A connection on which a client sends as little as it can, as slowly as it likes; only the
// service's own limits end it. Over https (`tls` given) it sends its request through TLS, or
// its hello byte by byte. Used from one thread only.
class SlowClient {
public:
    SlowClient(int port, Slowness slowness, SSL_CTX* tls)
        : _fd(::socket(AF_INET, SOCK_STREAM, 0)), _slowness(slowness) {
        // Bounds the blocking connect and handshake, should the service never answer.
        const timeval limit{10, 0};
        setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
        setsockopt(_fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
            return;
        }
        if (tls && slowness == Slowness::HandshakeBytes) {
            _connected = makeHello(tls);
            return;
        }
        if (tls && slowness != Slowness::Silence) {
            _tls.reset(SSL_new(tls));
            if (!_tls || SSL_set_fd(_tls.get(), _fd) != 1 || SSL_connect(_tls.get()) != 1) {
                return;
            }
        }
        ::fcntl(_fd, F_SETFL, ::fcntl(_fd, F_GETFL) | O_NONBLOCK);
        _connected = sendText(opening());
    }
    ~SlowClient() {
        _tls.reset();
        ::close(_fd);
    }
    SlowClient(const SlowClient&) = delete;
    SlowClient& operator=(const SlowClient&) = delete;

    bool isConnected() const { return _connected; }
    Slowness slowness() const { return _slowness; }
    bool isClosedByService() const { return _closed; }

    // Sends the next little piece, then looks whether the service has ended the connection
    // (with an answer or without).
    void tick() {
        if (_closed) {
            return;
        }
        if (!sendText(nextPiece())) {
            _closed = true;
            return;
        }
        _closed = _tls ? tlsClosed() : socketClosed();
    }

private:
    std::string opening() const {
        switch (_slowness) {
        case Slowness::HeadLines:
            return "GET /tolvavaldor/restful/service/ssData/1234 HTTP/1.1\r\n";
        case Slowness::BodyBytes:
            return "POST /tolvavaldor/restful/service/login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                   "Content-Type: application/x-www-form-urlencoded\r\n"
                   "Content-Length: 60000\r\n\r\nloennr=4711&password=";
        case Slowness::HandshakeBytes:
        case Slowness::Silence:
            break;
        }
        return {};
    }

    std::string nextPiece() {
        switch (_slowness) {
        case Slowness::HeadLines:
            return "X-Slow: " + std::to_string(++_pieces) + "\r\n";
        case Slowness::BodyBytes:
            return "x";
        case Slowness::HandshakeBytes:
            // The hello's last byte is never sent, so the handshake never ends.
            if (_pieces + 1 < _hello.size()) {
                return _hello.substr(_pieces++, 1);
            }
            break;
        case Slowness::Silence:
            break;
        }
        return {};
    }

    // The bytes a TLS client opens with, made without the socket so they can be sent slowly.
    bool makeHello(SSL_CTX* tls) {
        const Ssl hello(SSL_new(tls));
        BIO* received = BIO_new(BIO_s_mem());
        BIO* sent = BIO_new(BIO_s_mem());
        if (!hello || !received || !sent) {
            BIO_free(received);
            BIO_free(sent);
            return false;
        }
        SSL_set_bio(hello.get(), received, sent);
        SSL_connect(hello.get());
        char* data = nullptr;
        const long size = BIO_get_mem_data(sent, &data);
        _hello.assign(data, static_cast<size_t>(std::max(size, 0L)));
        ERR_clear_error();
        return _hello.size() > 1;
    }

    bool sendText(const std::string& text) {
        if (text.empty()) {
            return true;
        }
        if (!_tls) {
            return ::send(_fd, text.data(), text.size(), MSG_NOSIGNAL) ==
                   static_cast<ssize_t>(text.size());
        }
        ERR_clear_error();
        return SSL_write(_tls.get(), text.data(), static_cast<int>(text.size())) > 0;
    }

    bool socketClosed() const {
        char byte = 0;
        const ssize_t received = ::recv(_fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
        return received >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    }

    // Records that are no answer (a session ticket) are taken in passing.
    bool tlsClosed() {
        ERR_clear_error();
        char byte = 0;
        const int received = SSL_read(_tls.get(), &byte, 1);
        if (received > 0) {
            return true;
        }
        const int error = SSL_get_error(_tls.get(), received);
        ERR_clear_error();
        return error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE;
    }

    int _fd;
    Slowness _slowness;
    Ssl _tls;
    std::string _hello;
    size_t _pieces = 0;
    bool _connected = false;
    bool _closed = false;
};

// Slow clients of every kind the transport has, on a thread of their own that sends each a
// piece five times a second as long as the test lasts (at most 30 seconds). Together they are
// more than a worker pool sized by the processor count would have workers.
class SlowClients {
public:
    SlowClients(int port, Transport transport) {
        _thread = std::thread([this, port, transport] { run(port, transport); });
    }
    ~SlowClients() {
        _stop = true;
        _thread.join();
    }
    SlowClients(const SlowClients&) = delete;
    SlowClients& operator=(const SlowClients&) = delete;

    // Whether every client has connected (false if one could not), once that is known.
    bool waitUntilConnected() {
        waitUntil([this] { return _state != State::Connecting; }, std::chrono::seconds(20));
        return _state == State::Running;
    }

    bool allClosedByService() const {
        for (const auto& open : _openByKind) {
            if (open != 0) {
                return false;
            }
        }
        return true;
    }

    std::string stillOpen() const {
        std::string text;
        for (size_t kind = 0; kind < _openByKind.size(); ++kind) {
            if (_openByKind.at(kind) != 0) {
                text += std::to_string(_openByKind.at(kind)) + " sending " +
                        slownessNames.at(kind) + "; ";
            }
        }
        return text;
    }

private:
    enum class State { Connecting, Running, Failed };

    void run(int port, Transport transport) {
        // The service closes these connections while they are written to: that must be an
        // error of the write, not the end of the test program.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

        // The slow clients check no certificate: they only need to be a TLS peer.
        const SslContext tls(transport == Transport::Https ? SSL_CTX_new(TLS_client_method())
                                                           : nullptr);
        std::vector<Slowness> kinds{Slowness::HeadLines, Slowness::BodyBytes, Slowness::Silence};
        if (tls) {
            kinds.push_back(Slowness::HandshakeBytes);
        }
        std::vector<std::unique_ptr<SlowClient>> clients;
        for (const Slowness kind : kinds) {
            for (int i = 0; i < 12; ++i) {
                clients.push_back(std::make_unique<SlowClient>(port, kind, tls.get()));
                if (!clients.back()->isConnected()) {
                    _state = State::Failed;
                    return;
                }
            }
        }
        count(clients);
        _state = State::Running;

        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!_stop && std::chrono::steady_clock::now() < end) {
            for (const auto& client : clients) {
                client->tick();
            }
            count(clients);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }

    void count(const std::vector<std::unique_ptr<SlowClient>>& clients) {
        std::array<int, slownessNames.size()> open{};
        for (const auto& client : clients) {
            open.at(static_cast<size_t>(client->slowness())) += client->isClosedByService() ? 0 : 1;
        }
        for (size_t kind = 0; kind < open.size(); ++kind) {
            _openByKind.at(kind) = open.at(kind);
        }
    }

    std::thread _thread;
    std::atomic<bool> _stop = false;
    std::atomic<State> _state = State::Connecting;
    std::array<std::atomic<int>, slownessNames.size()> _openByKind{};
};

class DevServiceSlowClients : public testing::TestWithParam<Transport> {};

TEST_P(DevServiceSlowClients, NeitherStarveOtherClientsNorHoldOnForEver) {
    DevServiceProcess service({}, GetParam());
    ASSERT_TRUE(service.isRunning());
    SlowClients slow(service.serviceURL().port(), GetParam());
    ASSERT_TRUE(slow.waitUntilConnected());

    ServiceClient client(service);
    const httplib::Result answered = client.get("ssData/1234");
    const bool allClosed =
        waitUntil([&slow] { return slow.allClosedByService(); }, std::chrono::seconds(25));

    ASSERT_TRUE(answered) << httplib::to_string(answered.error());
    EXPECT_EQ(answered->status, 200);
    EXPECT_TRUE(allClosed) << "connections the service never cut: " << slow.stillOpen();
    EXPECT_EQ(client.get("ssData/1234")->status, 200);
}

INSTANTIATE_TEST_SUITE_P(Transports, DevServiceSlowClients,
                         testing::Values(Transport::Http, Transport::Https),
                         [](const testing::TestParamInfo<Transport>& transport) {
                             return transport.param == Transport::Https ? "Https" : "Http";
                         });

} // namespace
