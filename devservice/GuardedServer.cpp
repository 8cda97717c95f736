#include "GuardedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// How long an idle connection waits for its next request, and how long one read or write may
// wait for the socket (the library's defaults).
constexpr std::chrono::milliseconds keepAliveTimeout{5000};
constexpr std::chrono::milliseconds ioTimeout{5000};
// The longest single wait, so that a stopping server is noticed soon.
constexpr std::chrono::milliseconds pollSlice{100};
constexpr std::size_t requestsPerConnection = 5;

thread_local bool closeRequested = false;

// Waits for `events` on the socket until `until`; whether they came.
bool waitFor(int sock, short events, Clock::time_point until,
             const std::atomic<socket_t>& listening) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0 || listening == INVALID_SOCKET) {
            return false;
        }
        pollfd entry{sock, events, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(std::min(left, pollSlice).count()));
        if (ready > 0) {
            return true;
        }
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
}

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

// One connection's socket as the library reads and writes it. Reads of a request fail once its
// deadline has passed; the buffer lives as long as the connection, so bytes of a next request
// that came with this one are kept.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(int sock, const std::atomic<socket_t>& listening)
        : _sock(sock), _listening(listening) {}

    void startRequest(std::chrono::milliseconds limit) { _deadline = Clock::now() + limit; }
    bool hasBuffered() const { return _offset < _size; }

    bool is_readable() const override {
        return hasBuffered() ||
               waitFor(_sock, POLLIN, std::min(_deadline, Clock::now() + ioTimeout), _listening);
    }

    bool is_writable() const override {
        return waitFor(_sock, POLLOUT, Clock::now() + ioTimeout, _listening);
    }

    ssize_t read(char* ptr, size_t size) override {
        if (!hasBuffered()) {
            if (!is_readable()) {
                return -1;
            }
            const ssize_t received = ::recv(_sock, _buffer.data(), _buffer.size(), 0);
            if (received <= 0) {
                return received;
            }
            _offset = 0;
            _size = static_cast<size_t>(received);
        }
        const size_t count = std::min(size, _size - _offset);
        std::copy_n(_buffer.data() + _offset, count, ptr);
        _offset += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) {
            return -1;
        }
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
    int _sock;
    const std::atomic<socket_t>& _listening;
    Clock::time_point _deadline = Clock::now();
    std::array<char, 4096> _buffer{};
    size_t _offset = 0;
    size_t _size = 0;
};

// Reads and drops what the client still sends, for a short while, before the socket is closed.
void drain(int sock, const std::atomic<socket_t>& listening) {
    ::shutdown(sock, SHUT_WR);
    const Clock::time_point until = Clock::now() + std::chrono::seconds(1);
    std::array<char, 4096> scrap{};
    while (waitFor(sock, POLLIN, until, listening) &&
           ::recv(sock, scrap.data(), scrap.size(), 0) > 0) {
    }
}

} // namespace

GuardedServer::GuardedServer(std::size_t workers, std::chrono::milliseconds requestTimeLimit)
    : _requestTimeLimit(requestTimeLimit) {
    new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
}

void GuardedServer::closeAfterAnswer() {
    closeRequested = true;
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
    DeadlineStream stream(sock, svr_sock_);
    bool ok = false;
    closeRequested = false;
    for (std::size_t count = requestsPerConnection; count > 0; --count) {
        if (!stream.hasBuffered() &&
            !waitFor(sock, POLLIN, Clock::now() + keepAliveTimeout, svr_sock_)) {
            break;
        }
        stream.startRequest(_requestTimeLimit);
        bool closed = false;
        ok = process_request(stream, count == 1, closed, nullptr);
        if (!ok || closed || closeRequested) {
            break;
        }
    }
    if (closeRequested) {
        drain(sock, svr_sock_);
        closeRequested = false;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}
