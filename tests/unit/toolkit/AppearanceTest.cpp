#include "CGContext.h"
#include "UIColor.h"
#include "UIFont.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(Colour, StandardColoursHaveTheirComponents) {
    const UIColor gray = UIColor::grayColor();
    EXPECT_EQ(gray, UIColor::colorWithRed(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(UIColor::clearColor().alpha(), 0.0f);
    EXPECT_EQ(UIColor::redColor(), UIColor::colorWithRed(1, 0, 0, 1));
    const UIColor dark = UIColor::colorWithRed(3 / 255.0f, 20 / 255.0f, 47 / 255.0f, 1);
    EXPECT_EQ(dark.toQColor(), QColor(3, 20, 47));
}

TEST(Font, HandheldFontNamesMapToAFamilyOnThisMachine) {
    const UIFont bold = UIFont::fontWithName("Helvetica-Bold", 12);
    const UIFont regular = UIFont::fontWithName("Helvetica", 12);
    EXPECT_TRUE(bold.isBold());
    EXPECT_FALSE(regular.isBold());
    EXPECT_EQ(bold.fontName(), "Helvetica-Bold");
    EXPECT_TRUE(QFontInfo(bold.toQFont()).bold());
    EXPECT_FALSE(QFontInfo(regular.toQFont()).family().isEmpty());
    EXPECT_EQ(regular.toQFont().pixelSize(), 12);
    EXPECT_EQ(UIFont::systemFontOfSize(12.5), UIFont::fontWithName("Helvetica", 12.5));
}

TEST(Gradient, DrawsOnlyBetweenItsStartAndEndLines) {
    // The gloss of a heading bar 320 x 20: white from 35 % at the top to 6 % at the middle.
    QImage bar(320, 20, QImage::Format_ARGB32);
    bar.fill(Qt::transparent);
    {
        QPainter painter(&bar);
        const float components[] = {1, 1, 1, 0.35f, 1, 1, 1, 0.06f};
        const float locations[] = {0, 1};
        const CGGradient gloss = CGGradientCreateWithColorComponents(CGColorSpaceCreateDeviceRGB(),
                                                                     components, locations, 2);
        CGContextDrawLinearGradient(&painter, gloss, {160, 0}, {160, 10}, 0);
    }
    EXPECT_NEAR(bar.pixelColor(5, 0).alphaF(), 0.35, 0.03);
    EXPECT_NEAR(bar.pixelColor(300, 9).alphaF(), 0.07, 0.03);
    EXPECT_GT(bar.pixelColor(160, 0).alphaF(), bar.pixelColor(160, 9).alphaF());
    for (int y = 10; y < 20; ++y) {
        EXPECT_EQ(bar.pixelColor(160, y).alpha(), 0) << y;
    }
}

} // namespace
