#include "UITextView.h"

#include <QPlainTextEdit>

UITextView::UITextView(const CGRect& frame) : UIView(frame), _editor(new QPlainTextEdit(this)) {
    _editor->setFrameStyle(0);
    _editor->setReadOnly(true);
    _editor->setFocusPolicy(Qt::NoFocus);
    _editor->setContextMenuPolicy(Qt::NoContextMenu);
    _editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    updateStyle();
    layoutSubviews();
}

QString UITextView::text() const {
    return _editor->toPlainText();
}

void UITextView::setText(const QString& text) {
    _editor->setPlainText(text);
}

void UITextView::setFont(const UIFont& font) {
    _font = font;
    updateStyle();
}

void UITextView::setTextColor(const UIColor& color) {
    _textColor = color;
    updateStyle();
}

bool UITextView::isEditable() const {
    return !_editor->isReadOnly();
}

void UITextView::setEditable(bool editable) {
    _editor->setReadOnly(!editable);
}

void UITextView::layoutSubviews() {
    _editor->setGeometry(rect());
}

void UITextView::updateStyle() {
    _editor->setFont(_font.toQFont());
    QPalette palette = _editor->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, _textColor.toQColor());
    _editor->setPalette(palette);
    _editor->viewport()->setAutoFillBackground(false);
}
