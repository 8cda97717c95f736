#include "BrandLogo.h"

QString brandLogoName(const QString& segment) {
    return segment == u"Tolva" ? QStringLiteral("tiny_Tolva.jpg")
                               : QStringLiteral("tiny_Merro.jpg");
}
