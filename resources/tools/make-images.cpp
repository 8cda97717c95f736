// Build-time tool: paints the brand logos, the disclosure mark and the app's icon.
//
//   make-images OUTPUT_FOLDER
//
// Every image is drawn here from simple shapes and a bold lettermark, so the app carries no
// artwork from elsewhere. They are painted at 144 pixels square, four times the largest size
// a screen shows them at, so they stay sharp up to a device-pixel ratio of 4. Each file is written
// through QSaveFile, so an interrupted build never leaves a half-written image behind.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QString>

#include <PreparedImage.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr int imageSize = 144;
constexpr int jpegQuality = 92;
// The sizes of the app's icon, as the icon theme keeps them.
constexpr std::array appIconSizes = {16, 24, 32, 48, 64, 128, 256, 512};
const QString fontFamily = QStringLiteral("DejaVu Sans");

// The emblem drawn on the tile behind the letters.
enum class Emblem {
    None,
    Disc,     // a filled circle
    Ring,     // a circle outline
    Diamond,  // a square standing on its corner
    Band,     // a horizontal band across the middle
    Diagonal, // the lower right half of the tile
};

struct Brand {
    const char* file;
    const char* tile; // background colour, hexadecimal RGB
    Emblem emblem;
    const char* accent;  // emblem colour
    const char* letters; // the lettermark; empty for none
    const char* ink;     // colour of the letters
};

// Colours and emblems differ in pairs, so that no two logos look alike at 32 points; the two
// related companies share their colours, swapped.
const std::array brands = {
    Brand{"tiny_Tolva.jpg", "03142f", Emblem::Ring, "2fa8ff", "T", "ffd200"},
    Brand{"tiny_Merro.jpg", "c8102e", Emblem::Disc, "ffffff", "M", "c8102e"},
    Brand{"tiny_halvik.jpg", "00843d", Emblem::Ring, "ffd100", "H", "ffffff"},
    Brand{"tiny_halvik_express.jpg", "ffd100", Emblem::Ring, "00843d", "HX", "00843d"},
    Brand{"tiny_vestrum.jpg", "ffffff", Emblem::Diamond, "0057b8", "V", "ffffff"},
    Brand{"tiny_baltra.jpg", "1a1a1a", Emblem::Disc, "f47b20", "B", "1a1a1a"},
    Brand{"tiny_orkaz.jpg", "5b1a8c", Emblem::Diagonal, "8e44c4", "OZ", "ffffff"},
    Brand{"tiny_pilo.jpg", "00a3e0", Emblem::Band, "ffffff", "P", "00a3e0"},
    Brand{"tiny_dravik.jpg", "d6006f", Emblem::None, "000000", "D", "ffffff"},
    Brand{"tiny_white.jpg", "ffffff", Emblem::None, "000000", "", "000000"},
};

QColor hex(const char* rgb) {
    return QColor(QStringLiteral("#") + QLatin1String(rgb));
}

// Scales the letters' outline to fill `box` as far as its shape allows, centred on the box's
// centre by the ink itself rather than by the font's line metrics.
QPainterPath lettermark(const QString& letters, const QRectF& box) {
    QFont font(fontFamily);
    font.setBold(true);
    font.setPixelSize(100);
    QPainterPath path;
    path.addText(0, 0, font, letters);
    const QRectF ink = path.boundingRect();
    const qreal scale = std::min(box.width() / ink.width(), box.height() / ink.height());
    QTransform placement;
    placement.translate(box.center().x(), box.center().y());
    placement.scale(scale, scale);
    placement.translate(-ink.center().x(), -ink.center().y());
    return placement.map(path);
}

void paintEmblem(QPainter& painter, Emblem emblem, const QColor& accent, const QRectF& tile) {
    const QPointF centre = tile.center();
    const qreal side = tile.width();
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    switch (emblem) {
    case Emblem::None:
        break;
    case Emblem::Disc:
        painter.drawEllipse(centre, side * 0.36, side * 0.36);
        break;
    case Emblem::Ring:
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(accent, side * 0.06));
        painter.drawEllipse(centre, side * 0.37, side * 0.37);
        break;
    case Emblem::Diamond: {
        const qreal r = side * 0.47;
        painter.drawPolygon(QPolygonF{{centre.x(), centre.y() - r},
                                      {centre.x() + r, centre.y()},
                                      {centre.x(), centre.y() + r},
                                      {centre.x() - r, centre.y()}});
        break;
    }
    case Emblem::Band:
        painter.drawRect(QRectF(tile.left(), centre.y() - side * 0.25, side, side * 0.5));
        break;
    case Emblem::Diagonal:
        painter.drawPolygon(QPolygonF{tile.topRight(), tile.bottomRight(), tile.bottomLeft()});
        break;
    }
}

// The box the letters fill: one letter is set tall, two share the width inside the emblem.
QRectF letterBox(const Brand& brand, const QRectF& tile) {
    const qreal side = tile.width();
    const bool single = QString::fromLatin1(brand.letters).size() == 1;
    const qreal width = side * (single ? 0.40 : 0.52);
    const qreal height = side * (brand.emblem == Emblem::Band ? 0.34 : (single ? 0.44 : 0.30));
    return QRectF(tile.center().x() - width / 2, tile.center().y() - height / 2, width, height);
}

// A rounded tile on white, the background of the buttons and rows the logos sit on; a thin grey
// edge keeps a white tile visible. On `Corners::Clear` the corners outside the tile are
// transparent, for a mark shown on the navy screens.
enum class Corners { White, Clear };
QImage paintLogo(const Brand& brand, int size = imageSize, Corners corners = Corners::White) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(corners == Corners::White ? QColor(Qt::white) : QColor(Qt::transparent));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const qreal edge = size * 0.02;
    const QRectF tile(edge, edge, size - 2 * edge, size - 2 * edge);
    const qreal corner = size * 0.18;
    QPainterPath tileShape;
    tileShape.addRoundedRect(tile, corner, corner);
    painter.setPen(QPen(QColor(0xc8, 0xc8, 0xc8), edge));
    painter.setBrush(hex(brand.tile));
    painter.drawPath(tileShape);

    painter.setClipPath(tileShape);
    paintEmblem(painter, brand.emblem, hex(brand.accent), tile);
    if (brand.letters[0] != '\0') {
        painter.setPen(Qt::NoPen);
        painter.setBrush(hex(brand.ink));
        painter.drawPath(lettermark(QString::fromLatin1(brand.letters), letterBox(brand, tile)));
    }
    return image;
}

// The round blue mark with a white chevron that says "more about this" on the station button.
QImage paintDisclosure() {
    QImage image(imageSize, imageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const QPointF centre(imageSize / 2.0, imageSize / 2.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1a, 0x73, 0xe8));
    painter.drawEllipse(centre, imageSize * 0.47, imageSize * 0.47);

    QPen chevron(Qt::white, imageSize * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(chevron);
    const qreal arm = imageSize * 0.19;
    const qreal tip = centre.x() + imageSize * 0.10;
    painter.drawPolyline(
        QPolygonF{{tip - arm, centre.y() - arm}, {tip, centre.y()}, {tip - arm, centre.y() + arm}});
    return image;
}

// The app's icon: the company's tile on a transparent ground, at one of the icon theme's sizes.
QImage paintAppIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const Brand& company = brands.front();
    const qreal margin = size * 0.06;
    const QRectF tile(margin, margin, size - 2 * margin, size - 2 * margin);
    QPainterPath tileShape;
    tileShape.addRoundedRect(tile, size * 0.2, size * 0.2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(hex(company.tile));
    painter.drawPath(tileShape);
    painter.setClipPath(tileShape);
    paintEmblem(painter, company.emblem, hex(company.accent), tile);
    painter.setPen(Qt::NoPen);
    painter.setBrush(hex(company.ink));
    painter.drawPath(lettermark(QString::fromLatin1(company.letters), letterBox(company, tile)));
    return image;
}

bool save(const QImage& image, const QString& path, const char* format, int quality) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, format, quality) || !file.commit()) {
        std::fprintf(stderr, "make-images: cannot write %s: %s\n", qUtf8Printable(path),
                     qUtf8Printable(file.errorString()));
        return false;
    }
    return true;
}

// Writes `image` as a prepared image: its premultiplied pixels as they are.
bool savePrepared(const QImage& image, const QString& path) {
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QSaveFile file(path);
    const QByteArray bytes = PreparedImage::write(pixels.width(), pixels.height(),
                                                  int(pixels.bytesPerLine()), pixels.constBits());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "make-images: cannot write %s: %s\n", qUtf8Printable(path),
                     qUtf8Printable(file.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-images OUTPUT_FOLDER\n");
        return 2;
    }
    // Runs in the build, where there is no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Another font would change every logo; better no images than different ones.
    QFont font(fontFamily);
    if (QFontInfo(font).family() != fontFamily) {
        std::fprintf(stderr, "make-images: the font %s is missing (fonts-dejavu-core)\n",
                     qUtf8Printable(fontFamily));
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "make-images: cannot make %s\n", argv[1]);
        return 1;
    }
    bool written = true;
    for (const Brand& brand : brands) {
        written = save(paintLogo(brand), folder.filePath(QString::fromLatin1(brand.file)), "JPG",
                       jpegQuality) &&
                  written;
    }
    // The navy screens' mark is the company's logo at twice its 48 points, its corners clear,
    // kept as prepared pixels: the first picture of the app then decodes nothing.
    written = savePrepared(paintLogo(brands.front(), 96, Corners::Clear),
                           folder.filePath(QStringLiteral("signInLogo.argb"))) &&
              written;
    written = save(paintDisclosure(),
                   folder.filePath(QStringLiteral("accessoryDetailDisclosure.png")), "PNG", -1) &&
              written;
    for (const int size : appIconSizes) {
        written = save(paintAppIcon(size),
                       folder.filePath(QStringLiteral("appIcon-%1.png").arg(size)), "PNG", -1) &&
                  written;
    }
    return written ? 0 : 1;
}
