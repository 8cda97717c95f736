#include "UINavigationBar.h"

#include "BarButton.h"
#include "UIFont.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

UINavigationBar::UINavigationBar(const CGRect& frame)
    : UIView(frame), _back(new BarButton({6, 7, 70, 30})) {
    _back->setBackgroundColor(UIColor::colorWithRed(1, 1, 1, 0.1f));
    _back->setAccessibilityIdentifier(QStringLiteral("navigationBack"));
    addSubview(_back);
    _back->hide();
}

void UINavigationBar::setTitle(const QString& title) {
    _title = title;
    update();
}

void UINavigationBar::setBackTitle(const QString& title) {
    _back->setTitle(title, UIControlStateNormal);
    _back->setVisible(!title.isEmpty());
}

void UINavigationBar::drawRect(const CGRect& rect) {
    QPainter* painter = UIGraphicsGetCurrentContext();
    QLinearGradient shade(0, 0, 0, rect.height);
    // The bars' slate, under which the white title reads at 4.5:1 and more.
    shade.setColorAt(0, QColor(0x4d, 0x62, 0x82));
    shade.setColorAt(1, QColor(0x2e, 0x40, 0x60));
    painter->fillRect(QRectF(rect.x, rect.y, rect.width, rect.height), shade);
    painter->setPen(Qt::white);
    // The title stays clear of the back button: a long one is set smaller, down to a size that
    // still reads, and only then cut short.
    const QRectF titleRect(80, 0, rect.width - 160, rect.height);
    QFont font = UIFont::boldSystemFontOfSize(18).toQFont();
    for (int size = 17;
         size >= 13 && QFontMetricsF(font).horizontalAdvance(_title) > titleRect.width(); --size) {
        font = UIFont::boldSystemFontOfSize(size).toQFont();
    }
    painter->setFont(font);
    const QString shown = QFontMetricsF(font).elidedText(_title, Qt::ElideRight, titleRect.width());
    painter->drawText(titleRect, Qt::AlignCenter, shown);
}
