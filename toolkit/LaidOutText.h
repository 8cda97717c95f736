#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPainter;

// A text drawn as QPainter::drawText(area, flags, text) draws it, pixel for pixel, but laid out
// and shaped once and kept: drawText lays the text out anew on every call, which made every
// repaint of a label cost its text's shaping. The layout is kept while the text, the painter's
// font and device, the area's size and the flags stay the same. `flags` are an alignment and
// Qt::TextSingleLine or Qt::TextWordWrap.
class LaidOutText {
public:
    void draw(QPainter& painter, const QRectF& area, int flags, const QString& text);

private:
    void layOut(const QPainter& painter, const QSizeF& size, int flags, const QString& text);

    QString _text;
    QFont _font;
    const void* _device = nullptr;
    QSizeF _size;
    int _flags = 0;
    std::unique_ptr<QTextLayout> _layout;
    qreal _width = 0;
    qreal _height = 0;
};
