#include "DevServiceProcess.h"
#include "ServiceClient.h"

#include <Wait.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A client that sends its request head a line at a time and never finishes it.
class SlowClient {
public:
    explicit SlowClient(int port) : _fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        _connected = ::connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        sendText("GET /tolvavaldor/restful/service/ssData/1234 HTTP/1.1\r\n");
    }
    ~SlowClient() { ::close(_fd); }
    SlowClient(const SlowClient&) = delete;
    SlowClient& operator=(const SlowClient&) = delete;

    bool isConnected() const { return _connected; }
    void sendLine() { sendText("X-Slow: " + std::to_string(++_lines) + "\r\n"); }

    // Whether the service has ended the connection (with an answer or without).
    bool isClosedByService() const {
        char byte = 0;
        const ssize_t received = ::recv(_fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
        return received >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    }

private:
    void sendText(const std::string& text) { ::send(_fd, text.data(), text.size(), MSG_NOSIGNAL); }

    int _fd;
    bool _connected = false;
    int _lines = 0;
};

// More slow clients than a worker pool sized by the processor count would have workers, each
// sending a header line five times a second, as long as the test lasts (at most 30 seconds).
TEST(DevServiceSlowClients, NeitherStarveOtherClientsNorHoldOnForEver) {
    DevServiceProcess service;
    ASSERT_TRUE(service.isRunning());
    const int port = service.serviceURL().port();
    std::vector<std::unique_ptr<SlowClient>> slow;
    for (int i = 0; i < 40; ++i) {
        slow.push_back(std::make_unique<SlowClient>(port));
        ASSERT_TRUE(slow.back()->isConnected());
    }
    std::atomic<bool> stop = false;
    std::thread ticker([&slow, &stop] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!stop && std::chrono::steady_clock::now() < end) {
            for (const auto& client : slow) {
                client->sendLine();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });

    ServiceClient client(service);
    const httplib::Result answered = client.get("ssData/1234");
    const bool allClosed = waitUntil(
        [&slow] {
            for (const auto& each : slow) {
                if (!each->isClosedByService()) {
                    return false;
                }
            }
            return true;
        },
        std::chrono::seconds(25));
    stop = true;
    ticker.join();

    ASSERT_TRUE(answered) << httplib::to_string(answered.error());
    EXPECT_EQ(answered->status, 200);
    EXPECT_TRUE(allClosed) << "a request head that never ends keeps its connection";
    EXPECT_EQ(client.get("ssData/1234")->status, 200);
}

} // namespace
