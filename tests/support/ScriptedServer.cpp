/*
 * Plays prepared HTTP answers to whoever connects. serve() gives each new connection a
 * Conversation, which waits for the blank line that ends a request's head, takes the next script
 * and sends its pieces on timers. Scripts are counted over all connections together, not for each
 * one. All of it hangs on signals and timers, so the caller must keep the event loop running.
 */
#include "ScriptedServer.h"

#include <sys/socket.h>

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

ScriptedServer::ScriptedServer(Script script, const QHostAddress& address)
    : ScriptedServer(QList<Script>{std::move(script)}, address) {}

ScriptedServer::ScriptedServer(QList<Script> scripts, const QHostAddress& address)
    : _scripts(std::move(scripts)) {
    // No port is given, so the system picks a free one, which baseURL() reads back.
    if (!_server.listen(address)) {
        ADD_FAILURE() << "scripted server: " << _server.errorString().toStdString();
    }
    QObject::connect(&_server, &QTcpServer::newConnection, this, [this] { serve(); });
}

QUrl ScriptedServer::baseURL() const {
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(_server.serverAddress().toString());
    url.setPort(_server.serverPort());
    return url;
}

QByteArray ScriptedServer::head(qint64 length) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
           QByteArray::number(length) + "\r\n\r\n";
}

QByteArray ScriptedServer::answer(int status, const QByteArray& body,
                                  const QByteArray& extraHeaders) {
    // Extra headers must end with their own line break, because Content-Length follows them
    // directly.
    return "HTTP/1.1 " + QByteArray::number(status) +
           " Scripted\r\nContent-Type: application/json\r\n" + extraHeaders +
           "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

namespace {

// One connection: each request on it is played through the server's next script once the
// request's head is in, as a server's answer would start.
class Conversation : public QObject {
public:
    Conversation(QTcpSocket* socket, std::function<const ScriptedServer::Script&()> nextScript,
                 QByteArray& received)
        : QObject(socket), _socket(socket) {
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, &received, nextScript] {
            const QByteArray bytes = _socket->readAll();
            received += bytes;
            _request += bytes;
            qsizetype end = 0;
            // A head split over several reads waits in _request, and two heads in one read are
            // both answered. Bodies are not measured: their bytes stay in front of the next head
            // and are removed with it.
            while ((end = _request.indexOf("\r\n\r\n")) >= 0) {
                _request.remove(0, end + 4);
                // The pointer is kept across timers, so the server's list of scripts must not
                // change while an answer is playing.
                play(&nextScript(), 0);
            }
        });
    }

private:
    void play(const ScriptedServer::Script* script, qsizetype index) {
        if (index < script->pieces.size()) {
            const ScriptedServer::Piece& piece = script->pieces[index];
            // The next timer starts only after this piece is written, so the delays add up: 20 ms
            // and 30 ms put the second piece at about 50 ms.
            QTimer::singleShot(piece.after, this, [this, script, index] {
                _socket->write(script->pieces[index].bytes);
                play(script, index + 1);
            });
            return;
        }
        switch (script->ending) {
        case ScriptedServer::Ending::KeepOpen:
            return;
        case ScriptedServer::Ending::Close:
            _socket->disconnectFromHost();
            return;
        case ScriptedServer::Ending::Reset: {
            // A linger of zero makes the close an RST instead of an orderly end.
            _socket->flush();
            // Set after the flush, which hands over the pieces already written, and before abort()
            // closes the descriptor.
            const linger reset{1, 0};
            setsockopt(static_cast<int>(_socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset,
                       sizeof reset);
            _socket->abort();
            return;
        }
        }
    }

    QTcpSocket* const _socket;
    QByteArray _request;
};

} // namespace

const ScriptedServer::Script& ScriptedServer::nextScript() {
    // Needs at least one script. With two, the first three requests get index 0, 1 and 1.
    const qsizetype index = std::min<qsizetype>(_requests, _scripts.size() - 1);
    ++_requests;
    if (_headListener) {
        _headListener();
    }
    return _scripts[index];
}

void ScriptedServer::serve() {
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        ++_connections;
        socket->setParent(this);
        new Conversation(
            socket, [this]() -> const Script& { return nextScript(); }, _received);
    }
}
