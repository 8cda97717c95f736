#pragma once

#include <QString>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace httplib {
class Server;
}

// A loopback service that answers the station-list request with the list of the current size,
// uncompressed, so that a refresh's figure is the app's and not the service's: with its length
// announced, or in chunks of 64 KiB without one. It serves from a thread of its own until it is
// destroyed.
class ListService {
public:
    ListService();
    ~ListService();
    ListService(const ListService&) = delete;
    ListService& operator=(const ListService&) = delete;

    // The list of `size` stations from now on, made the first time it is asked for.
    void serve(int size, bool chunked = false);
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(_port); }

private:
    struct Running;

    std::mutex _mutex;
    std::map<int, std::string> _bodies;
    int _size = 0;
    bool _chunked = false;
    int _port = 0;
    std::unique_ptr<Running> _running;
};
