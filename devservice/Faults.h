#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <mutex>
#include <optional>

// The four requests of the price service, each of which can be told to misbehave.
enum class Endpoint { SsChunk, Login, SsData, Indberetning };

inline constexpr std::array allEndpoints{Endpoint::SsChunk, Endpoint::Login, Endpoint::SsData,
                                         Endpoint::Indberetning};

QString endpointName(Endpoint endpoint);
std::optional<Endpoint> parseEndpoint(QStringView name);

// How a request is answered instead of normally.
struct Fault {
    enum class Kind {
        None,     // answered normally
        Status,   // `value` is the status, with a small body
        Delay,    // answered normally after `value` milliseconds
        NotJson,  // status 200 and a body that is not JSON
        Truncate, // status 200, the full Content-Length, half the body, then the connection closes
        Drop,     // the request is read, then the connection closes without an answer
    };
    Kind kind = Kind::None;
    int value = 0;

    friend bool operator==(const Fault&, const Fault&) = default;
};

inline constexpr int maxFaultDelayMs = 600000;

// "status:CODE" (200 to 599), "delay:MS" (0 to 600000), "notjson", "truncate", "drop", "none".
std::optional<Fault> parseFault(QStringView mode);
QString faultName(const Fault& fault);

struct FaultSetting {
    Endpoint endpoint;
    Fault fault;
};

// "ENDPOINT=MODE", as the --fault option takes it.
std::optional<FaultSetting> parseFaultSetting(QStringView setting);
std::optional<FaultSetting> parseFaultSetting(QStringView endpoint, QStringView mode);

// The fault of each endpoint; read by the request threads, changed by the admin request.
class FaultTable {
public:
    void set(Endpoint endpoint, const Fault& fault);
    Fault fault(Endpoint endpoint) const;

private:
    mutable std::mutex _mutex;
    std::array<Fault, allEndpoints.size()> _faults{};
};
