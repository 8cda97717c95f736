#pragma once

#include <QByteArray>

#include <cstdint>
#include <cstring>
#include <optional>

// An image kept as the screens paint it, so that showing it takes no decoder and no image plugin:
// four 32-bit words in the machine's byte order (a mark, the width, the height and the bytes of a
// row), then the rows of premultiplied 32-bit ARGB pixels. The first picture of the app shows one.
namespace PreparedImage {

constexpr std::uint32_t mark = 0x41524742; // "ARGB" read as one word
constexpr qsizetype headerSize = 4 * sizeof(std::uint32_t);
// Far above any image the app ships; a header past it is not taken for one.
constexpr std::uint32_t largestSide = 4096;

// The pixels of a prepared image: a view on the bytes it was read from.
struct Pixels {
    int width = 0;
    int height = 0;
    int bytesPerLine = 0;
    const uchar* rows = nullptr;
};

inline QByteArray write(int width, int height, int bytesPerLine, const uchar* rows) {
    const std::uint32_t header[] = {mark, static_cast<std::uint32_t>(width),
                                    static_cast<std::uint32_t>(height),
                                    static_cast<std::uint32_t>(bytesPerLine)};
    QByteArray bytes(reinterpret_cast<const char*>(header), headerSize);
    bytes.append(reinterpret_cast<const char*>(rows), qsizetype(bytesPerLine) * height);
    return bytes;
}

// The pixels in `bytes`, or none when they are not a whole prepared image.
inline std::optional<Pixels> read(const QByteArray& bytes) {
    if (bytes.size() < headerSize) {
        return std::nullopt;
    }
    std::uint32_t header[4];
    std::memcpy(header, bytes.constData(), headerSize);
    const auto [found, width, height, bytesPerLine] = header;
    if (found != mark || width == 0 || height == 0 || width > largestSide || height > largestSide ||
        bytesPerLine != width * 4 ||
        bytes.size() != headerSize + qsizetype(bytesPerLine) * height) {
        return std::nullopt;
    }
    return Pixels{static_cast<int>(width), static_cast<int>(height), static_cast<int>(bytesPerLine),
                  reinterpret_cast<const uchar*>(bytes.constData()) + headerSize};
}

} // namespace PreparedImage
