#include <StationListReply.h>

#include <cstddef>
#include <cstdint>

// The station list reply ("ssChunk"), the app's largest outside input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    decodeStationList(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
