#include <FormDecoding.h>

#include <cstddef>
#include <cstdint>

// The development service's reading of a form body (sign-in, report, fault switch).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<FormFields> fields = decodeForm(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (fields) {
        formValue(*fields, u"password");
    }
    return 0;
}
