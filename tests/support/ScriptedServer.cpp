#include "ScriptedServer.h"

#include <sys/socket.h>

#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

ScriptedServer::ScriptedServer(Script script, const QHostAddress& address)
    : _script(std::move(script)) {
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
    return "HTTP/1.1 " + QByteArray::number(status) +
           " Scripted\r\nContent-Type: application/json\r\n" + extraHeaders +
           "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

namespace {

// One connection played through the script: it starts once the request's head is in, as a
// server's answer would.
class Conversation : public QObject {
public:
    Conversation(QTcpSocket* socket, const ScriptedServer::Script& script, QByteArray& received)
        : QObject(socket), _socket(socket), _script(script) {
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, &received] {
            const QByteArray bytes = _socket->readAll();
            received += bytes;
            _request += bytes;
            if (!_started && _request.contains("\r\n\r\n")) {
                _started = true;
                step(0);
            }
        });
    }

private:
    void step(qsizetype index) {
        if (index < _script.pieces.size()) {
            const ScriptedServer::Piece& piece = _script.pieces[index];
            QTimer::singleShot(piece.after, this, [this, index] {
                _socket->write(_script.pieces[index].bytes);
                step(index + 1);
            });
            return;
        }
        switch (_script.ending) {
        case ScriptedServer::Ending::KeepOpen:
            return;
        case ScriptedServer::Ending::Close:
            _socket->disconnectFromHost();
            return;
        case ScriptedServer::Ending::Reset: {
            // A linger of zero makes the close an RST instead of an orderly end.
            _socket->flush();
            const linger reset{1, 0};
            setsockopt(static_cast<int>(_socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset,
                       sizeof reset);
            _socket->abort();
            return;
        }
        }
    }

    QTcpSocket* const _socket;
    const ScriptedServer::Script& _script;
    QByteArray _request;
    bool _started = false;
};

} // namespace

void ScriptedServer::serve() {
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        ++_connections;
        socket->setParent(this);
        new Conversation(socket, _script, _received);
    }
}
