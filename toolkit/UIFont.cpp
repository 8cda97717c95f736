#include "UIFont.h"

#include <QFontDatabase>
#include <QHash>

namespace {
// Looked up once per family: labels ask for their font at every paint.
QString familyOnMachine(const QString& family) {
    static QHash<QString, QString> resolved;
    auto found = resolved.constFind(family);
    if (found == resolved.constEnd()) {
        static const QString fallback = QStringLiteral("DejaVu Sans");
        found = resolved.insert(family, QFontDatabase::hasFamily(family) ? family : fallback);
    }
    return *found;
}
} // namespace

UIFont UIFont::systemFontOfSize(double size) {
    return fontWithName(QStringLiteral("Helvetica"), size);
}

UIFont UIFont::boldSystemFontOfSize(double size) {
    return fontWithName(QStringLiteral("Helvetica-Bold"), size);
}

UIFont UIFont::fontWithName(const QString& name, double size) {
    UIFont font;
    font._name = name;
    font._size = size;
    return font;
}

bool UIFont::isBold() const {
    return _name.endsWith(QStringLiteral("-Bold"));
}

QFont UIFont::toQFont() const {
    QString family = _name;
    if (isBold()) {
        family.chop(5);
    }
    QFont font(familyOnMachine(family));
    // Sizes are in points of the screen, that is device-independent pixels.
    font.setPixelSize(qMax(1, qRound(_size)));
    font.setBold(isBold());
    return font;
}
