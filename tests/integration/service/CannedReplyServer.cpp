#include "CannedReplyServer.h"

#include <QTcpSocket>

CannedReplyServer::CannedReplyServer(QByteArray body) : _body(std::move(body)) {
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl CannedReplyServer::baseURL() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(serverPort()));
}

void CannedReplyServer::answer(QTcpSocket* socket) {
    // The requests answered here are GETs: their head ends the request.
    if (!socket->peek(socket->bytesAvailable()).contains("\r\n\r\n")) {
        return;
    }
    socket->readAll();
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n"
                  "Content-Length: " +
                  QByteArray::number(_body.size()) + "\r\n\r\n" + _body);
    socket->disconnectFromHost();
}
