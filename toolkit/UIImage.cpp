#include "UIImage.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>

UIImage UIImage::imageNamed(const QString& name) {
    // Screens ask for the same logos for every row: decode each file once. Images, not pixmaps:
    // the cache outlives the application.
    static QHash<QString, QImage> cache;
    UIImage image;
    image._name = name;
    auto found = cache.find(name);
    if (found == cache.end()) {
        // The file's suffix names its format: without it the reader would load every image
        // plugin to ask whether it knows the content.
        QImageReader reader(QStringLiteral(":/images/") + name,
                            QFileInfo(name).suffix().toLatin1());
        reader.setAutoDetectImageFormat(false);
        const QImage decoded = reader.read();
        if (decoded.isNull()) {
            qWarning("UIImage: no image resource named %s", qUtf8Printable(name));
        }
        found = cache.insert(name, decoded);
    }
    image._image = *found;
    return image;
}
