#include "TlsConnection.h"

#include <QFile>

#include <openssl/err.h>

#include <fcntl.h>
#include <poll.h>

#include <algorithm>
#include <climits>

TlsContext makeTlsServerContext(const QString& certificateFile, const QString& keyFile) {
    TlsContext context(SSL_CTX_new(TLS_server_method()));
    const QByteArray certificate = QFile::encodeName(certificateFile);
    const QByteArray key = QFile::encodeName(keyFile);
    if (!context || SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION) != 1 ||
        SSL_CTX_use_certificate_chain_file(context.get(), certificate.constData()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context.get(), key.constData(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(context.get()) != 1) {
        ERR_clear_error();
        return nullptr;
    }
    SSL_CTX_set_options(context.get(), SSL_OP_NO_COMPRESSION);
    // A write returns what went out, as send does, so that each wait for the socket is bounded
    // on its own rather than a whole answer having to fit one.
    SSL_CTX_set_mode(context.get(), SSL_MODE_ENABLE_PARTIAL_WRITE);
    return context;
}

TlsConnection::TlsConnection(SSL_CTX* context, socket_t sock,
                             const std::atomic<socket_t>& listening)
    : _ssl(SSL_new(context)), _sock(sock), _listening(listening) {
    const int flags = ::fcntl(sock, F_GETFL);
    if (!_ssl || flags < 0 || ::fcntl(sock, F_SETFL, flags | O_NONBLOCK) < 0 ||
        SSL_set_fd(_ssl.get(), sock) != 1) {
        _failed = true;
    }
}

template <class Call> int TlsConnection::retry(const Call& call, SteadyClock::time_point until) {
    if (_failed) {
        return -1;
    }
    for (;;) {
        // SSL_get_error reads this thread's error queue, which must hold only this call's.
        ERR_clear_error();
        const int result = call();
        if (result > 0) {
            return result;
        }
        const int error = SSL_get_error(_ssl.get(), result);
        short events = 0;
        if (error == SSL_ERROR_WANT_READ) {
            events = POLLIN;
        } else if (error == SSL_ERROR_WANT_WRITE) {
            events = POLLOUT;
        } else if (error == SSL_ERROR_ZERO_RETURN) {
            return 0;
        } else {
            _failed = true;
            ERR_clear_error();
            return -1;
        }
        if (!waitForSocket(_sock, events, until, _listening)) {
            return -1;
        }
    }
}

bool TlsConnection::accept(SteadyClock::time_point until) {
    return retry([this] { return SSL_accept(_ssl.get()); }, until) > 0;
}

bool TlsConnection::hasPending() const {
    return !_failed && SSL_has_pending(_ssl.get()) == 1;
}

ssize_t TlsConnection::read(char* data, size_t size, SteadyClock::time_point until) {
    const int count = static_cast<int>(std::min<size_t>(size, INT_MAX));
    return retry([this, data, count] { return SSL_read(_ssl.get(), data, count); }, until);
}

ssize_t TlsConnection::write(const char* data, size_t size, SteadyClock::time_point until) {
    if (size == 0) {
        return 0;
    }
    const int count = static_cast<int>(std::min<size_t>(size, INT_MAX));
    return retry([this, data, count] { return SSL_write(_ssl.get(), data, count); }, until);
}

void TlsConnection::close() {
    if (!_failed) {
        ERR_clear_error();
        SSL_shutdown(_ssl.get());
        ERR_clear_error();
    }
}
