#pragma once

#include "Certificates.h"
#include "TlsConnection.h"

#include <httplib.h>

#include <chrono>
#include <cstddef>

// The HTTP library's server with the limits a server open to slow or hostile clients needs,
// which the library lacks: its read timeout restarts with every byte, so a client that sends a
// header line every few seconds holds a worker for ever, and enough of them starve everyone.
// Here a request's head and body must arrive within `requestTimeLimit` of its first byte, and the
// worker pool is sized so that many such clients still leave workers for others while they last.
// Over https the server does its own TLS, so that the same limit holds there and the handshake
// too must end within it.
class GuardedServer : public httplib::Server {
public:
    // Speaks https with the certificate and key of `tls`, plain http without.
    GuardedServer(std::size_t workers, std::chrono::milliseconds requestTimeLimit,
                  const TlsFiles* tls = nullptr);

    // False when the https certificate or key could not be loaded.
    bool is_valid() const override;

    // After a bind: lets the system hold as many connections waiting to be accepted as it
    // allows. The library listens with a backlog of 5, built into its shared library, so a burst
    // of clients (reports sent together after an outage) is reset before a worker can take it.
    bool widenBacklog();

    // Called on the worker of the request being answered: the connection closes after this
    // answer, and what the client still sends is read and dropped for a moment first, so that
    // the answer is not lost to a reset (a body refused half-way).
    static void closeAfterAnswer();

private:
    bool process_and_close_socket(socket_t sock) override;
    // Answers the requests of one connection, through its TLS when it has one.
    bool serve(socket_t sock, TlsConnection* tls);

    std::chrono::milliseconds _requestTimeLimit;
    TlsContext _tls;
    bool _valid;
};
