#include <StationDataReply.h>

#include <cstddef>
#include <cstdint>

// One station's data ("ssData"): the station reported for and its competitors.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    decodeStationData(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
