#include <PreparedImage.h>

#include <QColor>
#include <QImage>
#include <QResource>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The images the screens ask for by file name.
const std::vector<QString> logoNames = {
    "tiny_Tolva.jpg",   "tiny_Merro.jpg",  "tiny_halvik_express.jpg", "tiny_halvik.jpg",
    "tiny_vestrum.jpg", "tiny_baltra.jpg", "tiny_orkaz.jpg",          "tiny_pilo.jpg",
    "tiny_dravik.jpg",  "tiny_white.jpg"};
const QString disclosureName = "accessoryDetailDisclosure.png";

// The largest size an image is shown at (36 points) at a device-pixel ratio of 3.
constexpr int smallestSide = 108;

QImage shippedImage(const QString& name) {
    return QImage(QStringLiteral(":/images/") + name).convertToFormat(QImage::Format_ARGB32);
}

// A prepared image among the resources, as the screens show it.
QImage preparedShippedImage(const QString& name) {
    const QByteArray bytes = QResource(QStringLiteral(":/images/") + name).uncompressedData();
    const std::optional<PreparedImage::Pixels> pixels = PreparedImage::read(bytes);
    if (!pixels) {
        return {};
    }
    return QImage(pixels->rows, pixels->width, pixels->height, pixels->bytesPerLine,
                  QImage::Format_ARGB32_Premultiplied)
        .convertToFormat(QImage::Format_ARGB32);
}

int channelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

// The share of pixels that clearly differ from the top left one, the image's background.
double shareUnlikeBackground(const QImage& image) {
    const QRgb background = image.pixel(0, 0);
    int unlike = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            unlike += channelDistance(image.pixel(x, y), background) > 32 ? 1 : 0;
        }
    }
    return double(unlike) / (image.width() * image.height());
}

// Mean difference per channel of two images seen at the size of a table row's logo (32 points).
double meanDifferenceAtRowSize(const QImage& a, const QImage& b) {
    const QImage small = a.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage other = b.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    long total = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb p = small.pixel(x, y);
            const QRgb q = other.pixel(x, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                     std::abs(qBlue(p) - qBlue(q));
        }
    }
    return double(total) / (32 * 32 * 3);
}

TEST(ShippedImages, EachIsASharpSquareWithSomethingOnIt) {
    std::vector<QString> names = logoNames;
    names.push_back(disclosureName);
    for (const QString& name : names) {
        const QImage image = shippedImage(name);
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_EQ(image.width(), image.height()) << name.toStdString();
        EXPECT_GE(image.width(), smallestSide) << name.toStdString();
        // Even the neutral tile has its edge.
        EXPECT_GT(shareUnlikeBackground(image), 0.03) << name.toStdString();
    }
}

TEST(ShippedImages, NoTwoLogosLookAlikeAtRowSize) {
    std::vector<QImage> logos;
    for (const QString& name : logoNames) {
        logos.push_back(shippedImage(name));
        ASSERT_FALSE(logos.back().isNull()) << name.toStdString();
    }
    for (size_t i = 0; i < logos.size(); ++i) {
        for (size_t j = i + 1; j < logos.size(); ++j) {
            EXPECT_GT(meanDifferenceAtRowSize(logos[i], logos[j]), 40.0)
                << logoNames[i].toStdString() << " and " << logoNames[j].toStdString();
        }
    }
}

// The mark on the navy screens shows its rounded tile alone: no white square corners around it.
TEST(ShippedImages, NavyScreensMarkHasClearCornersAroundItsTile) {
    const QImage mark = preparedShippedImage(QStringLiteral("signInLogo.argb"));
    ASSERT_FALSE(mark.isNull());
    const int side = mark.width();
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(side - 1, 0), QPoint(0, side - 1), QPoint(side - 1, side - 1)}) {
        EXPECT_EQ(qAlpha(mark.pixel(corner)), 0);
    }
    EXPECT_EQ(side, 96);
    EXPECT_EQ(mark.height(), side);
    EXPECT_EQ(qAlpha(mark.pixel(side / 2, side / 2)), 255);
    EXPECT_EQ(qAlpha(mark.pixel(side / 2, side / 20)), 255);
}

TEST(ShippedImages, DisclosureMarkIsABlueDiscWithAWhiteChevronOnTransparency) {
    const QImage mark = shippedImage(disclosureName);
    ASSERT_FALSE(mark.isNull());
    const int side = mark.width();
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(side - 1, 0), QPoint(0, side - 1), QPoint(side - 1, side - 1)}) {
        EXPECT_EQ(qAlpha(mark.pixel(corner)), 0);
    }
    const QColor rim = mark.pixelColor(side / 2, side / 10);
    EXPECT_EQ(rim.alpha(), 255);
    EXPECT_GT(rim.blue(), rim.red() + 100);
    // The chevron's point lies right of the centre; its open side, left of it, shows the disc.
    const QColor point = mark.pixelColor(side * 6 / 10, side / 2);
    EXPECT_GT(std::min({point.red(), point.green(), point.blue()}), 230);
    EXPECT_GT(mark.pixelColor(side * 3 / 10, side / 2).blue(),
              mark.pixelColor(side * 3 / 10, side / 2).red() + 100);
}

} // namespace
