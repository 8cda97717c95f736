#include <PriceReportReply.h>

#include <cstddef>
#include <cstdint>

// The verdict on a price report ("indberetning").
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    decodePriceReport(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
