#pragma once

#include "UIView.h"

#include <QList>

class UIBarButtonItem;
class UIButton;

// The bar at the bottom of a screen, laying out its items from left to right; flexible space
// items share the room that is left. The toolbar owns its items.
class UIToolbar : public UIView {
    Q_OBJECT
public:
    explicit UIToolbar(const CGRect& frame = {});

    QList<UIBarButtonItem*> items() const { return _items; }
    void setItems(const QList<UIBarButtonItem*>& items);
    // The button showing `item` (for tests and the demo tour), or null.
    UIButton* buttonForItem(const UIBarButtonItem* item) const;

protected:
    void drawRect(const CGRect& rect) override;
    void layoutSubviews() override;

private:
    void refresh(UIBarButtonItem* item);

    QList<UIBarButtonItem*> _items;
    QList<UIButton*> _buttons; // one per item, null for flexible space
};
