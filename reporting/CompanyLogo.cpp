#include "CompanyLogo.h"

#include <array>
#include <utility>

QString companyLogoName(const QString& company) {
    static const std::array<std::pair<const char16_t*, const char16_t*>, 7> logos{{
        {u"Halvik-Express", u"tiny_halvik_express.jpg"},
        {u"Halvik", u"tiny_halvik.jpg"},
        {u"Vestrum", u"tiny_vestrum.jpg"},
        {u"Baltra", u"tiny_baltra.jpg"},
        {u"Orka-Z", u"tiny_orkaz.jpg"},
        {u"Pilo", u"tiny_pilo.jpg"},
        {u"Dravik", u"tiny_dravik.jpg"},
    }};
    for (const auto& [name, image] : logos) {
        if (company == QStringView(name)) {
            return QString::fromUtf16(image);
        }
    }
    return QStringLiteral("tiny_white.jpg");
}
