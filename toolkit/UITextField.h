#pragma once

#include "NSRange.h"
#include "UIControl.h"
#include "UIFont.h"
#include "UIKeyInput.h"
#include "UILabel.h"

#include <QPointer>

class QLineEdit;
class UITextFieldDelegate;

enum UITextBorderStyle {
    UITextBorderStyleNone = 0,
    UITextBorderStyleLine = 1,
    UITextBorderStyleBezel = 2,
    UITextBorderStyleRoundedRect = 3,
};

enum UIControlContentVerticalAlignment {
    UIControlContentVerticalAlignmentCenter = 0,
    UIControlContentVerticalAlignmentTop = 1,
    UIControlContentVerticalAlignmentBottom = 2,
};

// A one-line entry field. Every typed change is put to the delegate first and applied only when
// it agrees; beginning and ending the editing send the editing control events. It raises the
// on-screen keyboard of its keyboard type while it is edited.
class UITextField : public UIControl, public UIKeyInput {
    Q_OBJECT
public:
    explicit UITextField(const CGRect& frame = {});
    ~UITextField() override;

    QString text() const;
    void setText(const QString& text);
    QString placeholder() const;
    static UIColor placeholderColor();
    void setPlaceholder(const QString& placeholder);

    UITextFieldDelegate* delegate() const { return _delegate; }
    void setDelegate(UITextFieldDelegate* delegate) { _delegate = delegate; }

    // Hidden entry (the password): the field shows dots.
    bool isSecureTextEntry() const { return _secure; }
    void setSecureTextEntry(bool secure);

    const UIFont& font() const { return _font; }
    void setFont(const UIFont& font);
    const UIColor& textColor() const { return _textColor; }
    void setTextColor(const UIColor& color);
    NSTextAlignment textAlignment() const { return _alignment; }
    void setTextAlignment(NSTextAlignment alignment);
    UIControlContentVerticalAlignment contentVerticalAlignment() const { return _vertical; }
    void setContentVerticalAlignment(UIControlContentVerticalAlignment alignment);
    UITextBorderStyle borderStyle() const { return _borderStyle; }
    void setBorderStyle(UITextBorderStyle style);
    UIKeyboardType keyboardType() const override { return _keyboardType; }
    void setKeyboardType(UIKeyboardType type) { _keyboardType = type; }
    // Also names the text keyboard's return key.
    UIReturnKeyType returnKeyType() const override { return _returnKeyType; }
    void setReturnKeyType(UIReturnKeyType type) { _returnKeyType = type; }

    // The bar shown directly above the on-screen keyboard while this field is edited. The field
    // takes the view over (and releases one it held before); null removes it.
    UIView* inputAccessoryView() const { return _inputAccessoryView; }
    void setInputAccessoryView(UIView* view);

    // What a key of the on-screen keyboard does: the same as the physical key, through the
    // delegate. Ignored unless the field is being edited.
    void insertText(const QString& text) override;
    void deleteBackward() override;
    // Return: the delegate's textFieldShouldReturn, then the end-on-exit actions and the end of
    // the editing.
    void insertReturn() override;

    bool isFirstResponder() const;
    bool isEditing() const { return isFirstResponder(); }
    // Both return whether the field now is (begin) or no longer is (resign) the one being edited.
    bool becomeFirstResponder();
    bool resignFirstResponder();

    // The field being edited, or null.
    static UITextField* currentFirstResponder();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A tap on the field's rim, outside its text, edits it as well.
    void mousePressEvent(QMouseEvent* event) override;
    // A field that leaves the display (its screen pushed away or popped) stops being edited.
    void hideEvent(QHideEvent* event) override;
    void drawRect(const CGRect& rect) override;
    void layoutSubviews() override;

private:
    bool handleKey(QKeyEvent* event);
    NSRange selectedRange() const;
    void replace(NSRange range, const QString& text);
    void updateEditorStyle();
    void endEditing();

    QLineEdit* _editor;
    UITextFieldDelegate* _delegate = nullptr;
    bool _secure = false;
    QString _secretText; // a hidden entry's text

    UIFont _font = UIFont::systemFontOfSize(17);
    UIColor _textColor = UIColor::blackColor();
    NSTextAlignment _alignment = NSTextAlignmentLeft;
    UIControlContentVerticalAlignment _vertical = UIControlContentVerticalAlignmentCenter;
    UITextBorderStyle _borderStyle = UITextBorderStyleNone;
    UIKeyboardType _keyboardType = UIKeyboardTypeDefault;
    UIReturnKeyType _returnKeyType = UIReturnKeyDefault;
    QPointer<UIView> _inputAccessoryView;
};
