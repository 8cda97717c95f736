#pragma once

#include "KeyboardView.h"

#include <QList>

// The on-screen number pad: the digits 1 to 9 and 0 and a delete key in four rows as on a
// telephone, the key left of 0 blank. A key's tap types into the field being edited.
class NumberPadView : public KeyboardView {
    Q_OBJECT
public:
    NumberPadView();

    void prepareFor(const UIKeyInput& input) override;
    // The key with that label ("0" to "9", or "delete"), or null.
    UIButton* keyWithLabel(const QString& label) const override;
    std::optional<KeyStep> nextKeyToType(QChar character) const override;

    static QString deleteKeyLabel() { return QStringLiteral("delete"); }

protected:
    void drawRect(const CGRect& rect) override;
    void layoutSubviews() override;

private:
    void keyTapped(const QString& label);

    QList<UIButton*> _keys; // row by row, left to right, the blank left out
};
