#pragma once

#include <QFont>
#include <QString>

// A font by name and size in points. The names of the handheld's fonts map to a family that is on
// this machine when theirs is not.
class UIFont {
public:
    UIFont() = default; // the 17-point system font
    static UIFont systemFontOfSize(double size);
    static UIFont boldSystemFontOfSize(double size);
    // "Helvetica", "Helvetica-Bold" and the like; a "-Bold" suffix makes the bold face.
    static UIFont fontWithName(const QString& name, double size);

    const QString& fontName() const { return _name; }
    double pointSize() const { return _size; }
    bool isBold() const;

    QFont toQFont() const;
    bool operator==(const UIFont&) const = default;

private:
    QString _name = QStringLiteral("Helvetica");
    double _size = 17;
};
