#include <SignInReply.h>

#include <cstddef>
#include <cstdint>

// The sign-in reply ("login").
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    decodeSignIn(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
