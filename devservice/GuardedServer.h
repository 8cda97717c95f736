#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>

// The HTTP library's server with the limits a server open to slow or hostile clients needs,
// which the library lacks: its read timeout restarts with every byte, so a client that sends a
// header line every few seconds holds a worker for ever, and enough of them starve everyone.
// Here a request's head and body must arrive within `requestTimeLimit` of its first byte, and the
// worker pool is sized so that many such clients still leave workers for others while they last.
class GuardedServer : public httplib::Server {
public:
    GuardedServer(std::size_t workers, std::chrono::milliseconds requestTimeLimit);

    // Called on the worker of the request being answered: the connection closes after this
    // answer, and what the client still sends is read and dropped for a moment first, so that
    // the answer is not lost to a reset (a body refused half-way).
    static void closeAfterAnswer();

private:
    bool process_and_close_socket(socket_t sock) override;

    std::chrono::milliseconds _requestTimeLimit;
};
