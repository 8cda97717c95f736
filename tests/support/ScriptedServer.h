#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

#include <chrono>
#include <functional>

// A loopback HTTP peer that answers every request by a script, for the ways a server can
// misbehave that the development service cannot play: a head that never comes, a body that
// trickles or stops, a reset, a redirect elsewhere. It runs on the test's own event loop.
class ScriptedServer : public QObject {
public:
    // One piece of the answer, sent `after` the previous one.
    struct Piece {
        QByteArray bytes;
        std::chrono::milliseconds after{0};
    };
    // What happens once every piece is sent.
    enum class Ending { KeepOpen, Close, Reset };
    struct Script {
        QList<Piece> pieces;
        Ending ending = Ending::KeepOpen;
    };

    explicit ScriptedServer(Script script, const QHostAddress& address = QHostAddress::LocalHost);
    // The n-th request gets the n-th script, and every later one the last.
    explicit ScriptedServer(QList<Script> scripts,
                            const QHostAddress& address = QHostAddress::LocalHost);

    bool isListening() const { return _server.isListening(); }
    // http://ADDRESS:PORT, the part the app is configured with.
    QUrl baseURL() const;
    int connections() const { return _connections; }
    // Called as each request's head has come in, before its answer starts.
    void setHeadListener(std::function<void()> listener) { _headListener = std::move(listener); }
    int requests() const { return _requests; }
    // Every byte any client sent, in the order received.
    const QByteArray& received() const { return _received; }

    // A complete answer with a Content-Length.
    static QByteArray answer(int status, const QByteArray& body,
                             const QByteArray& extraHeaders = {});
    // A head announcing `length` body bytes, without the body.
    static QByteArray head(qint64 length);

private:
    void serve();
    const Script& nextScript();

    QList<Script> _scripts;
    std::function<void()> _headListener;
    int _requests = 0;
    QTcpServer _server;
    int _connections = 0;
    QByteArray _received;
};
