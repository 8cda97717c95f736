#include "LaidOutText.h"
#include "UIFont.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    QString text;
    UIFont font;
    QRectF area;
    int flags;
};

// `draw` paints on a white picture the size of a screen of two points to the pixel, as the
// window paints on a fractional or double scale.
template <typename Draw> QImage picture(qreal scale, Draw draw) {
    QImage image(QSize(340, 120) * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QColor(0x03, 0x14, 0x2F));
    draw(painter);
    return image;
}

} // namespace

// The kept layout paints what drawText paints: lines, alignments, clipping, spaces and breaks.
TEST(LaidOutTextTest, PaintsWhatDrawTextPaints) {
    const UIFont body = UIFont::systemFontOfSize(13);
    const UIFont bold = UIFont::boldSystemFontOfSize(15);
    const int single = Qt::TextSingleLine | Qt::AlignVCenter;
    const int wrapped = Qt::TextWordWrap | Qt::AlignVCenter;
    const Case cases[] = {
        {"left", QStringLiteral("Søndergade 12"), body, {10.5, 4, 160, 44}, single | Qt::AlignLeft},
        {"centre", QStringLiteral("Log ind"), bold, {0, 0, 320, 44}, single | Qt::AlignHCenter},
        {"right", QStringLiteral("11,39"), bold, {7.25, 3, 96, 30}, single | Qt::AlignRight},
        {"trailing spaces",
         QStringLiteral("Åbybro  "),
         body,
         {4, 4, 120, 30},
         single | Qt::AlignRight},
        {"break on one line", QStringLiteral("Vejle\nSkive"), body, {4, 4, 200, 30}, single},
        {"two lines",
         QStringLiteral("Strandvejen 4\nØster Assels"),
         body,
         {110, 4, 160, 44},
         wrapped | Qt::AlignLeft},
        {"wrapped words",
         QStringLiteral("Prisen er over grænsen for denne station i dag"),
         body,
         {20, 10, 150, 80},
         wrapped | Qt::AlignHCenter},
        {"taller than its area",
         QStringLiteral("Ærøskøbing\nHaderslev\nNordby"),
         body,
         {4, 4, 160, 30},
         wrapped | Qt::AlignLeft},
        {"tab", QStringLiteral("a\tb"), body, {4, 4, 160, 30}, single},
    };
    for (const qreal scale : {1.0, 1.5, 2.0}) {
        for (const Case& c : cases) {
            const QImage expected = picture(scale, [&](QPainter& painter) {
                painter.setFont(c.font.toQFont());
                painter.drawText(c.area, c.flags, c.text);
            });
            LaidOutText text;
            for (int repaint = 0; repaint < 2; ++repaint) {
                const QImage drawn = picture(scale, [&](QPainter& painter) {
                    painter.setFont(c.font.toQFont());
                    text.draw(painter, c.area, c.flags, c.text);
                });
                EXPECT_EQ(drawn, expected)
                    << c.name << " at scale " << scale << ", paint " << repaint;
            }
        }
    }
}

// A kept layout follows a change of text, font or area.
TEST(LaidOutTextTest, FollowsAChangeOfTextFontOrArea) {
    LaidOutText text;
    const auto draw = [&text](const UIFont& font, const QRectF& area, const QString& shown) {
        return picture(1, [&](QPainter& painter) {
            painter.setFont(font.toQFont());
            text.draw(painter, area, Qt::TextSingleLine | Qt::AlignVCenter | Qt::AlignRight, shown);
        });
    };
    const auto expected = [](const UIFont& font, const QRectF& area, const QString& shown) {
        return picture(1, [&](QPainter& painter) {
            painter.setFont(font.toQFont());
            painter.drawText(area, Qt::TextSingleLine | Qt::AlignVCenter | Qt::AlignRight, shown);
        });
    };
    const UIFont small = UIFont::systemFontOfSize(13);
    const UIFont large = UIFont::boldSystemFontOfSize(21);
    draw(small, {0, 0, 200, 40}, QStringLiteral("Vejle"));
    EXPECT_EQ(draw(small, {0, 0, 200, 40}, QStringLiteral("Skive")),
              expected(small, {0, 0, 200, 40}, QStringLiteral("Skive")));
    EXPECT_EQ(draw(large, {0, 0, 200, 40}, QStringLiteral("Skive")),
              expected(large, {0, 0, 200, 40}, QStringLiteral("Skive")));
    EXPECT_EQ(draw(large, {0, 0, 150, 60}, QStringLiteral("Skive")),
              expected(large, {0, 0, 150, 60}, QStringLiteral("Skive")));
}
