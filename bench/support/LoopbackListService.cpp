/*
 * Runs an HTTP server on its own thread that answers one path with a prepared body, whole or
 * chunked as serve() last chose. The request handler and serve() run on different threads and
 * share the bodies, size and mode under _mutex.
 */
#include "LoopbackListService.h"

#include "StationListReplyBody.h"

#include <httplib.h>

#include <algorithm>
#include <thread>

namespace {

constexpr const char* servicePath = "/tolvavaldor/restful/service/ssChunk";

} // namespace

struct ListService::Running {
    httplib::Server server;
    std::thread thread;
};

ListService::ListService() : _running(std::make_unique<Running>()) {
    _running->server.Get(servicePath, [this](const httplib::Request&, httplib::Response& response) {
        const std::lock_guard<std::mutex> lock(_mutex);
        // The content providers read this reference after the handler has returned and the lock is
        // gone. That works because std::map keeps its elements in place when others are added, and
        // serve() does not change a body once made.
        const std::string& body = _bodies[_size];
        if (_chunked) {
            // With a parameter the library does not take the type for one to compress.
            response.set_chunked_content_provider(
                "application/json; charset=utf-8", [&body](size_t offset, httplib::DataSink& sink) {
                    // A body of 150000 bytes goes out as 65536, 65536 and 18928.
                    const size_t length = std::min<size_t>(64 * 1024, body.size() - offset);
                    sink.write(body.data() + offset, length);
                    if (offset + length == body.size()) {
                        sink.done();
                    }
                    return true;
                });
            return;
        }
        response.set_content_provider(
            body.size(), "application/json",
            [&body](size_t offset, size_t length, httplib::DataSink& sink) {
                sink.write(body.data() + offset, std::min(length, body.size() - offset));
                return true;
            });
    });
    // Binding before the thread starts means url() has its port once the constructor returns.
    _port = _running->server.bind_to_any_port("127.0.0.1");
    _running->thread = std::thread([this] { _running->server.listen_after_bind(); });
}

ListService::~ListService() {
    // Stopping makes listen_after_bind return so that join can finish; destroying a thread that is
    // still joinable would terminate the program.
    _running->server.stop();
    _running->thread.join();
}

void ListService::serve(int size, bool chunked) {
    const std::lock_guard<std::mutex> lock(_mutex);
    if (_bodies.count(size) == 0) {
        _bodies[size] = stationListReplyBody(size).toStdString();
    }
    _size = size;
    _chunked = chunked;
}
