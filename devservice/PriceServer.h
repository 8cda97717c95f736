#pragma once

#include "Certificates.h"
#include "Faults.h"
#include "PriceStore.h"

#include <memory>
#include <optional>

// The price service's HTTP side: the four requests under /tolvavaldor/restful/service, the
// loopback-only fault switch /admin/fault, and a record of every request received.
class PriceServer {
public:
    // Speaks https with the certificate of `tls`, or plain http without.
    PriceServer(PriceStore& store, FaultTable& faults, const TlsFiles* tls = nullptr);
    ~PriceServer();
    PriceServer(const PriceServer&) = delete;
    PriceServer& operator=(const PriceServer&) = delete;

    // False when the https certificate or key could not be loaded.
    bool isValid() const;
    // Listens on 127.0.0.1 at `port`, or at a free port for 0; returns the port, or none.
    std::optional<int> bind(int port);
    // Answers requests until stop(); returns whether it ended without an error.
    bool run();
    // Ends run() from any thread: delayed answers stop waiting and open connections close.
    void stop();
    // True from the moment run() accepts connections until it ends.
    bool isRunning() const;
    // The station list holds at least `size` stations: made-up ones after the stored ones.
    void setStationListSize(int size);

private:
    struct State;
    std::unique_ptr<State> _state;
};

inline constexpr const char* servicePath = "/tolvavaldor/restful/service";
inline constexpr size_t maxRequestBodyBytes = 64 * 1024;
