/*
 * Serves each accepted connection on a worker thread: an optional TLS handshake, then a limited
 * number of requests, then the close. The library parses requests through DeadlineStream, which
 * puts a time limit on the whole request on top of the limit for a single read. A handler ends the
 * connection early through a flag that belongs to its thread, so it must ask from the thread that
 * runs the request.
 */
#include "GuardedServer.h"

#include "TlsConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace {

using Clock = SteadyClock;

// How long an idle connection waits for its next request, and how long one read or write may
// wait for the socket (the library's defaults).
constexpr std::chrono::milliseconds keepAliveTimeout{5000};
constexpr std::chrono::milliseconds ioTimeout{5000};
constexpr std::size_t requestsPerConnection = 5;

// A worker handles one connection at a time, so a flag for each thread needs no lock and can't
// reach another connection.
thread_local bool closeRequested = false;

// For another address family the port keeps its value and the text becomes empty.
void addressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text.data(), text.size());
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text.data(), text.size());
        port = ntohs(v6.sin6_port);
    }
    ip = text.data();
}

// One connection's socket as the library reads and writes it, directly or through its TLS.
// Reads of a request fail once its deadline has passed; the buffer lives as long as the
// connection, so bytes of a next request that came with this one are kept.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(int sock, const std::atomic<socket_t>& listening, TlsConnection* tls)
        : _sock(sock), _listening(listening), _tls(tls) {}

    // Set once for the whole request and not moved by later reads, so a client that sends a byte
    // now and then still runs out of time.
    void startRequest(std::chrono::milliseconds limit) { _deadline = Clock::now() + limit; }
    // Bytes already taken off the socket don't make poll report it readable, so they must be
    // looked for before waiting.
    bool hasBuffered() const { return _offset < _size || (_tls && _tls->hasPending()); }

    bool is_readable() const override {
        return hasBuffered() || waitForSocket(_sock, POLLIN, readUntil(), _listening);
    }

    bool is_writable() const override {
        return waitForSocket(_sock, POLLOUT, Clock::now() + ioTimeout, _listening);
    }

    ssize_t read(char* ptr, size_t size) override {
        // The socket is asked only when the buffer is used up, so buffered bytes are returned even
        // after the deadline. On failure the two positions stay equal and the buffer still counts
        // as empty.
        if (_offset == _size) {
            const ssize_t received = receive();
            if (received <= 0) {
                return received;
            }
            _offset = 0;
            _size = static_cast<size_t>(received);
        }
        // May return less than asked for: with 4096 bytes buffered and 4000 used, a read of 200
        // gets 96.
        const size_t count = std::min(size, _size - _offset);
        std::copy_n(_buffer.data() + _offset, count, ptr);
        _offset += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (_tls) {
            return _tls->write(ptr, size, Clock::now() + ioTimeout);
        }
        if (!is_writable()) {
            return -1;
        }
        // MSG_NOSIGNAL turns writing to a connection the client has closed into an error;
        // otherwise SIGPIPE could end the process.
        return ::send(_sock, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof(address);
        if (getpeername(_sock, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            addressOf(address, ip, port);
        }
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof(address);
        if (getsockname(_sock, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            addressOf(address, ip, port);
        }
    }

    socket_t socket() const override { return _sock; }

private:
    // The earlier limit counts: with 2 seconds left for the request a read waits 2 seconds, with
    // 30 left it waits 5.
    Clock::time_point readUntil() const { return std::min(_deadline, Clock::now() + ioTimeout); }

    ssize_t receive() {
        if (_tls) {
            return _tls->read(_buffer.data(), _buffer.size(), readUntil());
        }
        if (!waitForSocket(_sock, POLLIN, readUntil(), _listening)) {
            return -1;
        }
        return ::recv(_sock, _buffer.data(), _buffer.size(), 0);
    }

    int _sock;
    // A reference to the server's atomic, not a copy, so a wait can see it change.
    const std::atomic<socket_t>& _listening;
    TlsConnection* _tls;
    // Already past until startRequest is called, which therefore has to come before the first read
    // of a request.
    Clock::time_point _deadline = Clock::now();
    std::array<char, 4096> _buffer{};
    // The unread bytes lie from _offset up to _size; equal values mean there are none.
    size_t _offset = 0;
    size_t _size = 0;
};

// Reads and drops what the client still sends, for a short while, before the socket is closed.
void drain(int sock, const std::atomic<socket_t>& listening) {
    ::shutdown(sock, SHUT_WR);
    // Closing a socket with unread input makes TCP send a reset, which can cost the client the
    // answer. The time is fixed for the whole loop, so a client that keeps sending can't hold the
    // worker much longer than a second.
    const Clock::time_point until = Clock::now() + std::chrono::seconds(1);
    std::array<char, 4096> scrap{};
    while (waitForSocket(sock, POLLIN, until, listening) &&
           ::recv(sock, scrap.data(), scrap.size(), 0) > 0) {
    }
}

} // namespace

GuardedServer::GuardedServer(std::size_t workers, std::chrono::milliseconds requestTimeLimit,
                             const TlsFiles* tls)
    : _requestTimeLimit(requestTimeLimit),
      _tls(tls ? makeTlsServerContext(tls->certificate, tls->key) : nullptr), _valid(!tls || _tls) {
    // Runs later, when the library starts listening, so the number is captured by value. The
    // library owns the pool it gets.
    new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
}

bool GuardedServer::is_valid() const {
    return _valid;
}

// Gives false while there is no listening socket, so call it after the server has been bound.
bool GuardedServer::widenBacklog() {
    // Listening again on a listening socket only changes its backlog; the system caps
    // SOMAXCONN at net.core.somaxconn.
    return svr_sock_ != INVALID_SOCKET && ::listen(svr_sock_, SOMAXCONN) == 0;
}

void GuardedServer::closeAfterAnswer() {
    closeRequested = true;
}

// Owns the socket from here on: it is closed at the end whether or not the handshake succeeded.
// The handshake gets the same time limit as a request.
bool GuardedServer::process_and_close_socket(socket_t sock) {
    std::optional<TlsConnection> tls;
    if (_tls) {
        tls.emplace(_tls.get(), sock, svr_sock_);
    }
    bool ok = false;
    // The worker thread is reused, and a flag left set would end this connection after its first
    // request.
    closeRequested = false;
    if (!tls || tls->accept(Clock::now() + _requestTimeLimit)) {
        ok = serve(sock, tls ? &*tls : nullptr);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

bool GuardedServer::serve(socket_t sock, TlsConnection* tls) {
    DeadlineStream stream(sock, svr_sock_, tls);
    bool ok = false;
    // Counts down so that the last request is the one with count 1, for which the library is told
    // to announce the close.
    for (std::size_t count = requestsPerConnection; count > 0; --count) {
        // Waiting for the next request is idle time with its own limit; the request's clock starts
        // only afterwards. A request that is already buffered skips the wait.
        if (!stream.hasBuffered() &&
            !waitForSocket(sock, POLLIN, Clock::now() + keepAliveTimeout, svr_sock_)) {
            break;
        }
        stream.startRequest(_requestTimeLimit);
        bool closed = false;
        ok = process_request(stream, count == 1, closed, nullptr);
        if (!ok || closed || closeRequested) {
            break;
        }
    }
    // Has to come before drain, which shuts the sending side: nothing can be sent after that.
    if (tls) {
        tls->close();
    }
    if (closeRequested) {
        drain(sock, svr_sock_);
        closeRequested = false;
    }
    return ok;
}
