#pragma once

#include "SocketWait.h"

#include <QString>

#include <openssl/ssl.h>

#include <memory>

struct TlsContextFree {
    void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};
using TlsContext = std::unique_ptr<SSL_CTX, TlsContextFree>;

// The server side of https with the certificate (PEM, the chain after it if any) and its key;
// none when either cannot be loaded or they do not belong together.
TlsContext makeTlsServerContext(const QString& certificateFile, const QString& keyFile);

// The TLS of one accepted connection. The socket is put in non-blocking mode and every call
// waits for it only until the time it is given: OpenSSL on a blocking socket would wait for a
// record's last byte as long as the client cares to hold it back.
class TlsConnection {
public:
    TlsConnection(SSL_CTX* context, socket_t sock, const std::atomic<socket_t>& listening);
    TlsConnection(const TlsConnection&) = delete;
    TlsConnection& operator=(const TlsConnection&) = delete;

    // The handshake; whether it ended in time.
    bool accept(SteadyClock::time_point until);
    // Whether OpenSSL holds received bytes not yet read.
    bool hasPending() const;
    // As recv and send: the count, 0 once the client has closed, -1 on an error or at `until`.
    ssize_t read(char* data, size_t size, SteadyClock::time_point until);
    ssize_t write(const char* data, size_t size, SteadyClock::time_point until);
    // Tells the client the connection ends, unless it has already failed.
    void close();

private:
    template <class Call> int retry(const Call& call, SteadyClock::time_point until);

    struct SslFree {
        void operator()(SSL* ssl) const { SSL_free(ssl); }
    };
    std::unique_ptr<SSL, SslFree> _ssl;
    socket_t _sock;
    const std::atomic<socket_t>& _listening;
    bool _failed = false;
};
