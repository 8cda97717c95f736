/*
 * Builds and paints a modal alert that covers the whole screen. The constructor fills the two
 * labels and the button, lays them out and enters the overlay in a file-wide list. A tap on the
 * button leads to close(), which takes the overlay off that list, hides it and schedules its
 * deletion. layOut() measures the texts and sets _box, and drawRect() paints the box there, behind
 * the subviews.
 */
#include "AlertOverlay.h"

#include "UIApplication.h"
#include "UIButton.h"
#include "UILabel.h"
#include "UIScreen.h"
#include "UIWindow.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace {
// The platform's alert: 270 points wide, a bold 17-point title, the message in 13 points.
constexpr double boxWidth = 270;
constexpr double titleSize = 17;
constexpr double messageSize = 13;
constexpr double padding = 16;

// Guarded pointers: an overlay destroyed without close() leaves a null entry here, so readers must
// test each one.
QList<QPointer<AlertOverlay>>& overlays() {
    static QList<QPointer<AlertOverlay>> shown;
    return shown;
}

// Height the text takes when wrapped at the given width, rounded up so that the last line is not
// cut. The 10000 leaves room downwards, so the width alone decides the wrapping.
double textHeight(const UIFont& font, const QString& text, double width) {
    if (text.isEmpty()) {
        return 0;
    }
    const QRectF used = QFontMetricsF(font.toQFont())
                            .boundingRect(QRectF(0, 0, width, 10000), Qt::TextWordWrap, text);
    return std::ceil(used.height());
}
} // namespace

AlertOverlay::AlertOverlay(const QString& title, const QString& message, const QString& buttonTitle)
    : UIView(UIScreen::mainScreen().bounds()), _title(title), _message(message),
      _titleLabel(new UILabel), _messageLabel(new UILabel),
      _button(new UIButton(UIButtonTypeCustom)) {
    setProperty("toolkitOverlay", true);
    setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    setAccessibilityIdentifier(QStringLiteral("alert"));
    _titleLabel->setFont(UIFont::boldSystemFontOfSize(titleSize));
    _titleLabel->setTextColor(UIColor::whiteColor());
    _titleLabel->setTextAlignment(NSTextAlignmentCenter);
    _titleLabel->setNumberOfLines(0);
    _titleLabel->setText(title);
    _messageLabel->setFont(UIFont::systemFontOfSize(messageSize));
    _messageLabel->setTextColor(UIColor::whiteColor());
    _messageLabel->setTextAlignment(NSTextAlignmentCenter);
    _messageLabel->setNumberOfLines(0);
    _messageLabel->setText(message);
    _button->setTitle(buttonTitle, UIControlStateNormal);
    _button->setTitleFont(UIFont::boldSystemFontOfSize(titleSize));
    _button->setBackgroundColor(UIColor::colorWithRed(1, 1, 1, 0.22f));
    _button->setAccessibilityIdentifier(QStringLiteral("alertButton"));
    _button->addTarget(
        this, [this](QObject*) { close(); }, UIControlEventTouchUpInside);
    addSubview(_titleLabel);
    addSubview(_messageLabel);
    addSubview(_button);
    // Comes after the fonts are set, because the heights are measured with them.
    layOut();
    overlays().append(this);
}

QList<AlertOverlay*> AlertOverlay::showing() {
    QList<AlertOverlay*> alive;
    for (const auto& overlay : std::as_const(overlays())) {
        if (overlay && !overlay->isHidden()) {
            alive.append(overlay);
        }
    }
    return alive;
}

// The tap handler of the button, a child of this overlay, calls this. deleteLater() lets that
// handler return before both are destroyed.
void AlertOverlay::close() {
    overlays().removeAll(this);
    overlays().removeAll(nullptr);
    hide();
    deleteLater();
}

void AlertOverlay::layOut() {
    const double inner = boxWidth - 2 * padding;
    const double titleHeight = textHeight(_titleLabel->font(), _title, inner);
    const double messageHeight = textHeight(_messageLabel->font(), _message, inner);
    // With a title 20 high and a message 32 high: 16 + 20 + 8 + 32 + 14 + 40 + 16 = 146. The gaps
    // of 8 and 14 stay even when a text is empty.
    const double height = padding + titleHeight + 8 + messageHeight + 14 + 40 + padding;
    const CGRect screen = bounds();
    // On a 320 by 480 screen that box starts at x 25, y 167. A box too tall to centre is held 24
    // from the top and grows downwards.
    _box = {(screen.width - boxWidth) / 2, std::max(24.0, (screen.height - height) / 2), boxWidth,
            height};
    double y = _box.y + padding;
    _titleLabel->setFrame({_box.x + padding, y, inner, titleHeight});
    y += titleHeight + 8;
    _messageLabel->setFrame({_box.x + padding, y, inner, messageHeight});
    y += messageHeight + 14;
    _button->setFrame({_box.x + padding, y, inner, 40});
}

void AlertOverlay::drawRect(const CGRect& rect) {
    QPainter* painter = UIGraphicsGetCurrentContext();
    painter->fillRect(QRectF(rect.x, rect.y, rect.width, rect.height), QColor(0, 0, 0, 90));
    QPainterPath shape;
    shape.addRoundedRect(QRectF(_box.x, _box.y, _box.width, _box.height), 10, 10);
    QLinearGradient shade(0, _box.y, 0, _box.y + _box.height);
    // Opaque: nothing under the alert shows through its title or message.
    shade.setColorAt(0, QColor(0x2a, 0x44, 0x7a));
    shade.setColorAt(1, QColor(0x0d, 0x1f, 0x4a));
    painter->fillPath(shape, shade);
    // The pen is centred on the path, so one of its two points falls outside _box.
    painter->setPen(QPen(QColor(255, 255, 255, 200), 2));
    painter->drawPath(shape);
}

// Accepting the press keeps Qt from passing it on to the parent widget.
void AlertOverlay::mousePressEvent(QMouseEvent* event) {
    event->accept(); // nothing under an alert can be touched
}
