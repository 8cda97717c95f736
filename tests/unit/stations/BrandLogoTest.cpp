#include "BrandLogo.h"

#include <gtest/gtest.h>

namespace {

TEST(BrandLogo, OnlyTheExactTolvaSegmentShowsTheTolvaLogo) {
    EXPECT_EQ(brandLogoName(QStringLiteral("Tolva")), QStringLiteral("tiny_Tolva.jpg"));
    for (const char* segment : {"tolva", "TOLVA", "Merro", ""}) {
        EXPECT_EQ(brandLogoName(QString::fromUtf8(segment)), QStringLiteral("tiny_Merro.jpg"))
            << segment;
    }
}

} // namespace
