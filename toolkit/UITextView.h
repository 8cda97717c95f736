#pragma once

#include "UIFont.h"
#include "UIView.h"

class QPlainTextEdit;

// A block of text that scrolls when it is longer than the view; read-only unless made editable.
class UITextView : public UIView {
    Q_OBJECT
public:
    explicit UITextView(const CGRect& frame = {});

    QString text() const;
    void setText(const QString& text);
    const UIFont& font() const { return _font; }
    void setFont(const UIFont& font);
    const UIColor& textColor() const { return _textColor; }
    void setTextColor(const UIColor& color);
    bool isEditable() const;
    void setEditable(bool editable);

protected:
    void layoutSubviews() override;

private:
    void updateStyle();

    QPlainTextEdit* _editor;
    UIFont _font = UIFont::systemFontOfSize(14);
    UIColor _textColor = UIColor::blackColor();
};
