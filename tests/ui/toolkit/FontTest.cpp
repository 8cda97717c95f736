#include "UIFont.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

// The handheld's font names stand for a family on this machine: the real one when installed,
// else DejaVu Sans.
TEST(FontTest, HandheldNamesMapToAFamilyOnTheMachine) {
    struct Case {
        const char* name;
        bool bold;
    };
    for (const Case& c : {Case{"Helvetica", false}, Case{"Helvetica-Bold", true}}) {
        const UIFont font = UIFont::fontWithName(QString::fromLatin1(c.name), 21);
        EXPECT_EQ(font.fontName(), QString::fromLatin1(c.name));
        EXPECT_EQ(font.isBold(), c.bold) << c.name;
        const QFont shown = font.toQFont();
        EXPECT_TRUE(QFontDatabase::hasFamily(shown.family())) << c.name;
        const QString expected = QFontDatabase::hasFamily(QStringLiteral("Helvetica"))
                                     ? QStringLiteral("Helvetica")
                                     : QStringLiteral("DejaVu Sans");
        EXPECT_EQ(shown.family(), expected) << c.name;
        EXPECT_EQ(QFontInfo(shown).bold(), c.bold) << c.name;
        EXPECT_EQ(shown.pixelSize(), 21) << c.name;
    }
}
