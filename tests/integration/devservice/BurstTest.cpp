#include "DevServiceProcess.h"

#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// One report on a connection of its own: connected without waiting, then written and read as
// the socket allows.
struct Connection {
    int fd = -1;
    std::string request;
    std::size_t written = 0;
    std::string answer;
    bool done = false;
    int error = 0;
};

// A body of its own for each report: its BF92 price (10.00, 10.01, ...).
std::string reportBody(int index) {
    const std::string cents = std::to_string(1000 + index);
    return "ss_kortnr=1234&k1_BKonto=55501&k1_pris_bf92=" + cents.substr(0, 2) + "." +
           cents.substr(2) + "&k1_pris_diesel=9.89&oprettet_af=4711";
}

std::string reportRequest(int index) {
    const std::string body = reportBody(index);
    return "POST /tolvavaldor/restful/service/indberetning HTTP/1.1\r\nHost: 127.0.0.1\r\n"
           "Connection: close\r\nContent-Type: application/x-www-form-urlencoded\r\n"
           "Content-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

} // namespace

// Reports arriving together, as after a network outage: every connection is opened before any
// is served, and every one is answered and its report stored.
TEST(DevServiceBurst, TwoHundredSimultaneousReportsAreAllAnsweredAndStored) {
    DevServiceProcess service;
    ASSERT_TRUE(service.isRunning());
    constexpr int count = 200;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(service.baseURL().port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);

    std::vector<Connection> connections(count);
    for (int index = 0; index < count; ++index) {
        Connection& connection = connections[static_cast<std::size_t>(index)];
        connection.request = reportRequest(index);
        connection.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ASSERT_GE(connection.fd, 0);
        if (::connect(connection.fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 &&
            errno != EINPROGRESS) {
            connection.error = errno;
            connection.done = true;
        }
    }

    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int open = count;
    while (std::chrono::steady_clock::now() < until) {
        std::vector<pollfd> waiting;
        std::vector<Connection*> owners;
        for (Connection& connection : connections) {
            if (connection.done) {
                continue;
            }
            const short events = connection.written < connection.request.size() ? POLLOUT : POLLIN;
            waiting.push_back({connection.fd, events, 0});
            owners.push_back(&connection);
        }
        open = static_cast<int>(waiting.size());
        if (open == 0) {
            break;
        }
        if (::poll(waiting.data(), waiting.size(), 1000) < 0) {
            break;
        }
        for (std::size_t slot = 0; slot < waiting.size(); ++slot) {
            Connection& connection = *owners[slot];
            if (waiting[slot].revents == 0) {
                continue;
            }
            if (connection.written < connection.request.size()) {
                const ssize_t sent =
                    ::send(connection.fd, connection.request.data() + connection.written,
                           connection.request.size() - connection.written, MSG_NOSIGNAL);
                if (sent < 0 && errno != EAGAIN) {
                    connection.error = errno;
                    connection.done = true;
                } else if (sent > 0) {
                    connection.written += static_cast<std::size_t>(sent);
                }
                continue;
            }
            char buffer[4096];
            const ssize_t got = ::recv(connection.fd, buffer, sizeof buffer, 0);
            if (got > 0) {
                connection.answer.append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EAGAIN) {
                connection.error = got == 0 ? 0 : errno;
                connection.done = true;
            }
        }
    }
    EXPECT_EQ(open, 0) << "connections still open when the time ran out";

    int answered = 0;
    for (Connection& connection : connections) {
        ::close(connection.fd);
        const bool ok = connection.answer.rfind("HTTP/1.1 200", 0) == 0 &&
                        connection.answer.find(R"("resultat":"OK")") != std::string::npos;
        EXPECT_TRUE(ok) << "error " << connection.error
                        << ", answer: " << connection.answer.substr(0, 120);
        answered += ok ? 1 : 0;
    }
    EXPECT_EQ(answered, count);

    QSet<QString> stored;
    for (const QJsonObject& report : service.reports()) {
        stored.insert(report[QStringLiteral("body")].toString());
    }
    EXPECT_EQ(stored.size(), count);
    for (int index = 0; index < count; ++index) {
        EXPECT_TRUE(stored.contains(QString::fromStdString(reportBody(index)))) << index;
    }
}
