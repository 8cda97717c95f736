#pragma once

#include <QImage>
#include <QString>

// An image from the application's resources, found by its file name under ":/images/": a name
// ending ".argb" is a prepared image (PreparedImage.h), shown as it is; any other is decoded in
// the format its suffix names.
class UIImage {
public:
    UIImage() = default;
    // A name without such a resource gives a null image and a log line.
    static UIImage imageNamed(const QString& name);

    const QString& name() const { return _name; }
    bool isNull() const { return _image.isNull(); }
    const QImage& image() const { return _image; }

private:
    QString _name;
    QImage _image;
};
