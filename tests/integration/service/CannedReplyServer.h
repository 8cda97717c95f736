#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QUrl>

// A loopback HTTP server that answers every request with status 200 and the same body, then
// closes the connection: for replies the development service never gives.
class CannedReplyServer : public QTcpServer {
public:
    explicit CannedReplyServer(QByteArray body);

    QUrl baseURL() const;

private:
    void answer(QTcpSocket* socket);

    QByteArray _body;
};
