#include "UIImage.h"

#include <PreparedImage.h>

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QResource>

#include <cstring>

namespace {

// A prepared image: its pixels copied as they are, with no decoder and no image plugin.
QImage readPrepared(const QString& path) {
    const QByteArray bytes = QResource(path).uncompressedData();
    const std::optional<PreparedImage::Pixels> pixels = PreparedImage::read(bytes);
    if (!pixels) {
        return {};
    }
    QImage image(pixels->width, pixels->height, QImage::Format_ARGB32_Premultiplied);
    for (int row = 0; row < pixels->height; ++row) {
        std::memcpy(image.scanLine(row), pixels->rows + qsizetype(row) * pixels->bytesPerLine,
                    static_cast<size_t>(pixels->bytesPerLine));
    }
    return image;
}

// An image in a file format, decoded by Qt's reader.
QImage readDecoded(const QString& path, const QString& name) {
    // The file's suffix names its format: without it the reader would load every image
    // plugin to ask whether it knows the content.
    QImageReader reader(path, QFileInfo(name).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

UIImage UIImage::imageNamed(const QString& name) {
    // Screens ask for the same logos for every row: decode each file once. Images, not pixmaps:
    // the cache outlives the application.
    static QHash<QString, QImage> cache;
    UIImage image;
    image._name = name;
    auto found = cache.find(name);
    if (found == cache.end()) {
        const QString path = QStringLiteral(":/images/") + name;
        const QImage decoded =
            name.endsWith(QLatin1String(".argb")) ? readPrepared(path) : readDecoded(path, name);
        if (decoded.isNull()) {
            qWarning("UIImage: no image resource named %s", qUtf8Printable(name));
        }
        found = cache.insert(name, decoded);
    }
    image._image = *found;
    return image;
}
