#include "UIActivityIndicatorView.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QtMath>

#include <cmath>
#include <numbers>

namespace {
constexpr int spokes = 12;
}

UIActivityIndicatorView::UIActivityIndicatorView(UIActivityIndicatorViewStyle style)
    : UIView(style == UIActivityIndicatorViewStyleWhiteLarge ? CGRect{0, 0, 37, 37}
                                                             : CGRect{0, 0, 20, 20}),
      _style(style), _ticker(new QTimer(this)) {
    setUserInteractionEnabled(false);
    _ticker->setInterval(80);
    connect(_ticker, &QTimer::timeout, this, [this] {
        _step = (_step + 1) % spokes;
        update();
    });
    setVisible(false);
}

void UIActivityIndicatorView::startAnimating() {
    _animating = true;
    setVisible(true);
    _ticker->start();
}

void UIActivityIndicatorView::stopAnimating() {
    _animating = false;
    _ticker->stop();
    if (_hidesWhenStopped) {
        setVisible(false);
    }
    update();
}

void UIActivityIndicatorView::setHidesWhenStopped(bool hides) {
    _hidesWhenStopped = hides;
    if (!_animating) {
        setVisible(!hides);
    }
}

void UIActivityIndicatorView::drawRect(const CGRect& rect) {
    QPainter* painter = UIGraphicsGetCurrentContext();
    // The wheel repaints on every step while a request is under way: each of its pictures is
    // drawn once and then only copied. Images, not pixmaps: the cache outlives the application.
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QString key = QStringLiteral("%1/%2x%3@%4/%5/%6")
                            .arg(_style)
                            .arg(rect.width)
                            .arg(rect.height)
                            .arg(ratio)
                            .arg(_animating ? _step : -1);
    static QHash<QString, QImage> pictures;
    auto found = pictures.constFind(key);
    if (found == pictures.constEnd()) {
        found = pictures.insert(key, paintWheel(rect, ratio));
    }
    painter->drawImage(QPointF(rect.x, rect.y), *found);
}

QImage UIActivityIndicatorView::paintWheel(const CGRect& rect, qreal ratio) const {
    QImage picture(QSize(qCeil(rect.width * ratio), qCeil(rect.height * ratio)),
                   QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor base =
        _style == UIActivityIndicatorViewStyleGray ? QColor(0x60, 0x60, 0x60) : QColor(Qt::white);
    const double radius = std::min(rect.width, rect.height) / 2;
    painter.translate(rect.width / 2, rect.height / 2);
    for (int spoke = 0; spoke < spokes; ++spoke) {
        QColor color = base;
        const int age = (_step - spoke + spokes) % spokes;
        color.setAlphaF(_animating ? 1.0 - 0.75 * age / spokes : 0.6);
        painter.setPen(QPen(color, std::max(2.0, radius / 4), Qt::SolidLine, Qt::RoundCap));
        const double angle = 2 * std::numbers::pi * spoke / spokes;
        painter.drawLine(QPointF(std::sin(angle) * radius * 0.45, -std::cos(angle) * radius * 0.45),
                         QPointF(std::sin(angle) * radius * 0.9, -std::cos(angle) * radius * 0.9));
    }
    return picture;
}
