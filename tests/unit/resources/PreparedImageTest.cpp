#include <PreparedImage.h>

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// A 3 x 2 prepared image whose pixels count up.
QByteArray smallImage() {
    std::vector<std::uint32_t> pixels(6);
    for (std::size_t index = 0; index < pixels.size(); ++index) {
        pixels[index] = 0xff000000u + static_cast<std::uint32_t>(index);
    }
    return PreparedImage::write(3, 2, 12, reinterpret_cast<const uchar*>(pixels.data()));
}

void setWord(QByteArray& bytes, int word, std::uint32_t value) {
    std::memcpy(bytes.data() + word * 4, &value, sizeof value);
}

TEST(PreparedImage, WhatIsWrittenReadsBackAsTheSamePixels) {
    const QByteArray bytes = smallImage();
    const std::optional<PreparedImage::Pixels> pixels = PreparedImage::read(bytes);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 3);
    EXPECT_EQ(pixels->height, 2);
    EXPECT_EQ(pixels->bytesPerLine, 12);
    std::uint32_t last = 0;
    std::memcpy(&last, pixels->rows + 5 * 4, sizeof last);
    EXPECT_EQ(last, 0xff000005u);
}

TEST(PreparedImage, BytesThatAreNotAWholeImageAreRefused) {
    const std::vector<std::pair<const char*, std::function<void(QByteArray&)>>> faults = {
        {"empty", [](QByteArray& bytes) { bytes.clear(); }},
        {"header cut short", [](QByteArray& bytes) { bytes.truncate(10); }},
        {"last row cut short", [](QByteArray& bytes) { bytes.chop(1); }},
        {"bytes after the last row", [](QByteArray& bytes) { bytes.append('x'); }},
        {"another mark", [](QByteArray& bytes) { setWord(bytes, 0, 0x474e5089); }},
        {"no width", [](QByteArray& bytes) { setWord(bytes, 1, 0); }},
        {"rows wider than the width", [](QByteArray& bytes) { setWord(bytes, 3, 16); }},
        {"a side past the largest",
         [](QByteArray& bytes) { setWord(bytes, 2, PreparedImage::largestSide + 1); }},
    };
    for (const auto& [fault, spoil] : faults) {
        QByteArray bytes = smallImage();
        spoil(bytes);
        EXPECT_FALSE(PreparedImage::read(bytes)) << fault;
    }
}

} // namespace
