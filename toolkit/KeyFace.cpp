#include "KeyFace.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace KeyFace {

QColor draw(QPainter* painter, const QRectF& area, Kind kind) {
    QLinearGradient face(area.topLeft(), area.bottomLeft());
    switch (kind) {
    case Kind::Pressed:
        face.setColorAt(0, QColor(0x4a, 0x8c, 0xf7));
        face.setColorAt(1, QColor(0x1e, 0x5b, 0xd9));
        break;
    case Kind::Dark:
        face.setColorAt(0, QColor(0xb4, 0xba, 0xc4));
        face.setColorAt(1, QColor(0x9c, 0xa3, 0xaf));
        break;
    case Kind::Light:
        face.setColorAt(0, QColor(0xff, 0xff, 0xff));
        face.setColorAt(1, QColor(0xe3, 0xe5, 0xe9));
        break;
    }
    painter->fillRect(area, face);
    const bool pressed = kind == Kind::Pressed;
    painter->setPen(QColor(255, 255, 255, pressed ? 90 : 200));
    painter->drawLine(area.topLeft() + QPointF(0, 0.5), area.topRight() + QPointF(0, 0.5));
    return pressed ? QColor(Qt::white) : QColor(0x1c, 0x1c, 0x1e);
}

UIColor background() {
    return UIColor::colorWithRed(0.26f, 0.28f, 0.32f, 1);
}

void drawDeleteMark(QPainter* painter, QPointF centre, const QColor& ink) {
    const double w = 30;
    const double h = 20;
    const QPointF left(centre.x() - w / 2, centre.y());
    QPainterPath tag;
    tag.moveTo(left);
    tag.lineTo(left + QPointF(9, -h / 2));
    tag.lineTo(left + QPointF(w, -h / 2));
    tag.lineTo(left + QPointF(w, h / 2));
    tag.lineTo(left + QPointF(9, h / 2));
    tag.closeSubpath();
    painter->setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(tag);
    const QPointF cross = left + QPointF(18.5, 0);
    painter->drawLine(cross + QPointF(-4, -4), cross + QPointF(4, 4));
    painter->drawLine(cross + QPointF(-4, 4), cross + QPointF(4, -4));
}

} // namespace KeyFace
