#include "UINavigationBar.h"

#include "UIButton.h"
#include "UIFont.h"

#include <QLinearGradient>
#include <QPainter>

UINavigationBar::UINavigationBar(const CGRect& frame)
    : UIView(frame), _back(new UIButton(UIButtonTypeCustom, {6, 7, 70, 30})) {
    _back->setTitleFont(UIFont::boldSystemFontOfSize(12));
    _back->setBackgroundColor(UIColor::colorWithRed(1, 1, 1, 0.18f));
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
    shade.setColorAt(0, QColor(0xb0, 0xbc, 0xcd));
    shade.setColorAt(1, QColor(0x6d, 0x83, 0xa2));
    painter->fillRect(QRectF(rect.x, rect.y, rect.width, rect.height), shade);
    painter->setPen(Qt::white);
    painter->setFont(UIFont::boldSystemFontOfSize(18).toQFont());
    painter->drawText(QRectF(80, 0, rect.width - 160, rect.height), Qt::AlignCenter, _title);
}
