#include "LogCapture.h"
#include "RESTDataController.h"
#include "RecordingScreens.h"
#include "Wait.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <optional>

// The size cap holds as the bytes arrive: a reply far over it is cut off with no more than the
// cap and one read in memory, however fast it comes and whether or not Qt reports progress.
namespace {

using namespace std::chrono_literals;

// Answers every request with a chunked body of `total` bytes, written a chunk at a time as the
// socket drains, so that the server itself holds almost nothing.
class EndlessChunkedServer : public QObject {
public:
    explicit EndlessChunkedServer(qint64 total) : _total(total) {
        _server.listen(QHostAddress::LocalHost);
        connect(&_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = _server.nextPendingConnection()) {
                serve(socket);
            }
        });
    }

    QUrl baseURL() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(_server.serverPort()));
    }
    qint64 sent() const { return _sent; }

private:
    void serve(QTcpSocket* socket) {
        auto* headSeen = new bool(false);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, headSeen] {
            socket->readAll();
            if (*headSeen) {
                return;
            }
            *headSeen = true;
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                          "Transfer-Encoding: chunked\r\n\r\n");
            fill(socket);
        });
        connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] { fill(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, [socket, headSeen] {
            delete headSeen;
            socket->deleteLater();
        });
    }

    void fill(QTcpSocket* socket) {
        static const QByteArray chunk =
            QByteArray::number(64 * 1024, 16) + "\r\n" + QByteArray(64 * 1024, ' ') + "\r\n";
        while (socket->bytesToWrite() < 512 * 1024 && _sent < _total) {
            socket->write(chunk);
            _sent += 64 * 1024;
        }
        if (_sent >= _total && !_ended) {
            _ended = true;
            socket->write("0\r\n\r\n");
        }
    }

    QTcpServer _server;
    qint64 _total;
    qint64 _sent = 0;
    bool _ended = false;
};

// A figure of this process from /proc/self/status, in bytes.
std::optional<qint64> statusBytes(const char* name) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name)) {
            bool number = false;
            const qint64 kilobytes =
                line.mid(qstrlen(name)).trimmed().split(' ').value(0).toLongLong(&number);
            return number ? std::optional<qint64>(kilobytes * 1024) : std::nullopt;
        }
    }
    return std::nullopt;
}

// AddressSanitizer keeps freed memory aside and pads every block, so under it the peak of resident
// memory says nothing of what the client holds.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool peakIsTheClients = false;
#else
constexpr bool peakIsTheClients = true;
#endif

// Lets the peak of resident memory start again from what is resident now.
bool resetPeak() {
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

} // namespace

TEST(ReplySizeCap, AHundredMegabyteChunkedReplyIsCutOffWithNoMoreThanTheCapInMemory) {
    constexpr qint64 cap = 16 * 1024 * 1024;
    constexpr qint64 total = 100 * 1024 * 1024;
    // While the body grows its buffer may be copied once, so the body can be there twice for a
    // moment; then Qt's buffer, a read and the heap's own room. Read whole, the reply would
    // take the hundred megabytes and more.
    constexpr qint64 allowed = 2 * cap + 16 * 1024 * 1024;
    EndlessChunkedServer server(total);
    LogCapture log;
    Journal journal;
    RecordingSignInScreen signIn(journal);
    RESTDataController client(server.baseURL().toString());
    TransportLimits limits;
    limits.stationListBytes = cap;
    client.transportPolicy().setLimits(limits);

    if (!resetPeak()) {
        GTEST_SKIP() << "this system cannot reset the peak of resident memory";
    }
    const std::optional<qint64> before = statusBytes("VmRSS:");
    ASSERT_TRUE(before);
    signIn.refreshStations(client);
    ASSERT_TRUE(waitUntil([&] { return signIn.stationListFailures == 1; }, 30s));
    const std::optional<qint64> peak = statusBytes("VmHWM:");
    ASSERT_TRUE(peak);

    EXPECT_TRUE(signIn.retrieved.empty());
    EXPECT_TRUE(log.contains("over the limit of 16777216 bytes"));
    // Under an emulator (the arm64 tests under qemu) the resident memory holds its translated
    // code too.
    if (peakIsTheClients && !qEnvironmentVariableIsSet("TOLVAVALDOR_EMULATOR")) {
        EXPECT_LT(*peak - *before, allowed)
            << "peak grew by " << (*peak - *before) / (1024 * 1024) << " MB; "
            << server.sent() / (1024 * 1024) << " MB sent";
    }
}
