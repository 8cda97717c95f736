#include "UIToolbar.h"

#include "BarButton.h"
#include "UIBarButtonItem.h"
#include "UIButton.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

namespace {
constexpr double margin = 6;
constexpr double gap = 8;
constexpr double itemHeight = 30;
} // namespace

UIToolbar::UIToolbar(const CGRect& frame) : UIView(frame) {
    setDrawsOpaque(true);
}

void UIToolbar::setItems(const QList<UIBarButtonItem*>& items) {
    for (UIButton* button : std::as_const(_buttons)) {
        delete button;
    }
    for (UIBarButtonItem* old : std::as_const(_items)) {
        if (!items.contains(old)) {
            delete old;
        }
    }
    _buttons.clear();
    _items = items;
    for (UIBarButtonItem* item : std::as_const(_items)) {
        item->setParent(this);
        UIButton* button = nullptr;
        if (!item->isFlexibleSpace()) {
            button = new BarButton;
            button->setAccessibilityIdentifier(item->title());
            button->addTarget(
                item, [item](QObject*) { item->trigger(); }, UIControlEventTouchUpInside);
            connect(item, &UIBarButtonItem::changed, this, [this, item] { refresh(item); });
            addSubview(button);
        }
        _buttons.append(button);
        refresh(item);
    }
    layoutSubviews();
}

UIButton* UIToolbar::buttonForItem(const UIBarButtonItem* item) const {
    const auto index = _items.indexOf(item);
    return index < 0 ? nullptr : _buttons.at(index);
}

void UIToolbar::refresh(UIBarButtonItem* item) {
    UIButton* button = buttonForItem(item);
    if (!button) {
        return;
    }
    // Only a new title changes the widths; enabling an item must not lay the whole bar out.
    const bool retitled = button->titleForState(UIControlStateNormal) != item->title();
    button->setTitle(item->title(), UIControlStateNormal);
    button->setEnabled(item->isEnabled());
    // The face of an enabled item; a disabled one shows none (BarButton).
    button->setBackgroundColor(item->style() == UIBarButtonItemStyleDone
                                   ? UIColor::colorWithRed(0.2f, 0.4f, 0.8f, 1)
                                   : UIColor::colorWithRed(1, 1, 1, 0.1f));
    if (retitled) {
        layoutSubviews();
    }
}

void UIToolbar::layoutSubviews() {
    // setItems lays the bar out once every item has its button.
    if (_buttons.size() != _items.size()) {
        return;
    }
    const QFontMetricsF metrics(UIFont::boldSystemFontOfSize(12).toQFont());
    double fixed = 0;
    int flexible = 0;
    for (int index = 0; index < _items.size(); ++index) {
        if (_buttons.at(index)) {
            fixed += metrics.horizontalAdvance(_items.at(index)->title()) + 20 + gap;
        } else {
            ++flexible;
        }
    }
    const double spare = std::max(0.0, bounds().width - 2 * margin - fixed);
    double x = margin;
    for (int index = 0; index < _items.size(); ++index) {
        UIButton* button = _buttons.at(index);
        if (!button) {
            x += spare / flexible;
            continue;
        }
        const double width = metrics.horizontalAdvance(_items.at(index)->title()) + 20;
        button->setFrame({x, (bounds().height - itemHeight) / 2, width, itemHeight});
        x += width + gap;
    }
}

void UIToolbar::drawRect(const CGRect& rect) {
    QPainter* painter = UIGraphicsGetCurrentContext();
    QLinearGradient shade(0, 0, 0, rect.height);
    // The bars' slate, under which the items' white titles read at 4.5:1 and more.
    shade.setColorAt(0, QColor(0x4d, 0x62, 0x82));
    shade.setColorAt(1, QColor(0x2e, 0x40, 0x60));
    painter->fillRect(QRectF(rect.x, rect.y, rect.width, rect.height), shade);
    painter->setPen(QColor(0x1c, 0x28, 0x3a));
    painter->drawLine(QPointF(0, 0.5), QPointF(rect.width, 0.5));
}
