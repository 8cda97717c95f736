#include "UIImage.h"

#include <QHash>

UIImage UIImage::imageNamed(const QString& name) {
    // Screens ask for the same logos for every row: decode each file once. Images, not pixmaps:
    // the cache outlives the application.
    static QHash<QString, QImage> cache;
    UIImage image;
    image._name = name;
    auto found = cache.find(name);
    if (found == cache.end()) {
        QImage decoded(QStringLiteral(":/images/") + name);
        if (decoded.isNull()) {
            qWarning("UIImage: no image resource named %s", qUtf8Printable(name));
        }
        found = cache.insert(name, decoded);
    }
    image._image = *found;
    return image;
}
