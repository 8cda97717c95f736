#pragma once

#include <cstdint>

// The request a reply answers; it decides how the reply is decoded and whom it reaches.
enum class ServiceOperation : std::int32_t {
    AllStations = 1,
    SignIn = 2,
    StationData = 3,
    PriceReport = 4,
};
