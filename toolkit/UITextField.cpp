#include "UITextField.h"

#include "KeyboardDock.h"
#include "UITextFieldDelegate.h"
#include "UIWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHideEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyle>

#include <algorithm>

namespace {
QPointer<UITextField> firstResponder;
// The field whose becomeFirstResponder is making the current one resign.
QPointer<UITextField> takingOver;

bool isDigitsOnly(const QString& text) {
    for (QChar unit : text) {
        if (unit < u'0' || unit > u'9') {
            return false;
        }
    }
    return true;
}
} // namespace

UITextField::UITextField(const CGRect& frame) : UIControl(frame), _editor(new QLineEdit(this)) {
    _editor->setFrame(false);
    // Focus is given by becomeFirstResponder only, so that the delegate can refuse it.
    _editor->setFocusPolicy(Qt::NoFocus);
    _editor->setContextMenuPolicy(Qt::NoContextMenu);
    _editor->setAcceptDrops(false);
    _editor->setDragEnabled(false);
    _editor->installEventFilter(this);
    updateEditorStyle();
    layoutSubviews();
}

UITextField::~UITextField() {
    // The bar may be on the window above the keyboard just now.
    delete _inputAccessoryView;
}

QString UITextField::text() const {
    return _secure ? _secretText : _editor->text();
}

void UITextField::setText(const QString& text) {
    if (_secure) {
        _secretText = text;
        const QChar mask(
            _editor->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, _editor));
        _editor->setText(QString(text.size(), mask));
    } else {
        _editor->setText(text);
    }
}

QString UITextField::placeholder() const {
    return _editor->placeholderText();
}

void UITextField::setPlaceholder(const QString& placeholder) {
    _editor->setPlaceholderText(placeholder);
}

// A hidden entry's text stays out of the editor, which holds only as many dots: what the editor
// holds reaches its accessibility events and could be read from them.
void UITextField::setSecureTextEntry(bool secure) {
    if (secure == _secure) {
        return;
    }
    const QString current = text();
    _secure = secure;
    _secretText.clear();
    _editor->setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
    setText(current);
}

void UITextField::setFont(const UIFont& font) {
    _font = font;
    updateEditorStyle();
}

void UITextField::setTextColor(const UIColor& color) {
    _textColor = color;
    updateEditorStyle();
}

void UITextField::setTextAlignment(NSTextAlignment alignment) {
    _alignment = alignment;
    updateEditorStyle();
}

void UITextField::setContentVerticalAlignment(UIControlContentVerticalAlignment alignment) {
    _vertical = alignment;
    updateEditorStyle();
}

void UITextField::setBorderStyle(UITextBorderStyle style) {
    _borderStyle = style;
    // A rounded field is filled inside its border only.
    setFillsOwnBackground(style == UITextBorderStyleRoundedRect);
    layoutSubviews();
    update();
}

void UITextField::setInputAccessoryView(UIView* view) {
    if (view == _inputAccessoryView) {
        return;
    }
    delete _inputAccessoryView;
    _inputAccessoryView = view;
    if (view) {
        view->setParent(this);
        view->hide();
    }
    if (isFirstResponder()) {
        KeyboardDock::editingDidBegin(this);
    }
}

void UITextField::insertText(const QString& text) {
    if (isFirstResponder()) {
        replace(selectedRange(), text);
    }
}

void UITextField::deleteBackward() {
    if (!isFirstResponder()) {
        return;
    }
    // With nothing before the caret the delegate is still asked, with the empty range there: a
    // delegate that builds the text itself counts every deletion.
    const int cursor = _editor->cursorPosition();
    if (_editor->hasSelectedText() || cursor == 0) {
        replace(selectedRange(), {});
    } else {
        replace({cursor - 1, 1}, {});
    }
}

void UITextField::insertReturn() {
    if (!isFirstResponder()) {
        return;
    }
    if (!_delegate || _delegate->textFieldShouldReturn(this)) {
        QPointer<UITextField> self(this);
        sendActionsForControlEvents(UIControlEventEditingDidEndOnExit);
        if (self) {
            resignFirstResponder();
        }
    }
}

NSRange UITextField::selectedRange() const {
    return _editor->hasSelectedText() ? NSRange{_editor->selectionStart(),
                                                static_cast<int>(_editor->selectedText().size())}
                                      : NSRange{_editor->cursorPosition(), 0};
}

UIColor UITextField::placeholderColor() {
    // Grey that reads at 4.5:1 on a white field.
    return UIColor::colorWithRed(0x70 / 255.0f, 0x70 / 255.0f, 0x70 / 255.0f, 1);
}

bool UITextField::isFirstResponder() const {
    return firstResponder == this;
}

UITextField* UITextField::currentFirstResponder() {
    return firstResponder;
}

bool UITextField::becomeFirstResponder() {
    if (isFirstResponder()) {
        return true;
    }
    if (_delegate && !_delegate->textFieldShouldBeginEditing(this)) {
        return false;
    }
    if (UITextField* current = firstResponder) {
        takingOver = this;
        const bool resigned = current->resignFirstResponder();
        takingOver = nullptr;
        if (!resigned) {
            return false;
        }
    }
    firstResponder = this;
    _editor->setFocus(Qt::OtherFocusReason);
    QPointer<UITextField> self(this);
    if (_delegate) {
        _delegate->textFieldDidBeginEditing(this);
    }
    if (self) {
        sendActionsForControlEvents(UIControlEventEditingDidBegin);
    }
    if (self && isFirstResponder()) {
        KeyboardDock::editingDidBegin(this);
    }
    return true;
}

bool UITextField::resignFirstResponder() {
    if (!isFirstResponder()) {
        return true;
    }
    if (_delegate && !_delegate->textFieldShouldEndEditing(this)) {
        return false;
    }
    endEditing();
    return true;
}

void UITextField::hideEvent(QHideEvent* event) {
    // Only while the window stays: a window that closes (or is destroyed) ends nothing, since the
    // delegate and targets may already be gone.
    if (!event->spontaneous() && isFirstResponder() &&
        !window()->testAttribute(Qt::WA_WState_Hidden)) {
        endEditing();
    }
}

void UITextField::endEditing() {
    firstResponder = nullptr;
    _editor->clearFocus();
    QPointer<UITextField> self(this);
    QPointer<UIWindow> shownIn = UIWindow::of(this);
    QPointer<UITextField> next = takingOver;
    if (_delegate) {
        _delegate->textFieldDidEndEditing(this);
    }
    if (self) {
        sendActionsForControlEvents(UIControlEventEditingDidEnd);
    }
    if (shownIn) {
        KeyboardDock::editingDidEnd(shownIn, next);
    }
}

bool UITextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched != _editor) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A tap on a field that may not be edited goes nowhere.
        return !isFirstResponder() && !becomeFirstResponder();
    case QEvent::KeyPress:
        return handleKey(static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod: {
        auto* input = static_cast<QInputMethodEvent*>(event);
        if (!input->commitString().isEmpty()) {
            insertText(input->commitString());
        }
        return true;
    }
    default:
        return false;
    }
}

void UITextField::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Like a tap on the text: a field that may not be edited takes the tap and does nothing.
    if (!isFirstResponder()) {
        becomeFirstResponder();
    }
}

bool UITextField::handleKey(QKeyEvent* event) {
    if (!isFirstResponder()) {
        return true;
    }
    const int cursor = _editor->cursorPosition();
    const bool selected = _editor->hasSelectedText();
    const NSRange selection = selectedRange();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        insertReturn();
        return true;
    case Qt::Key_Backspace:
        deleteBackward();
        return true;
    case Qt::Key_Delete:
        if (selected) {
            replace(selection, {});
        } else if (cursor < _editor->text().size()) {
            replace({cursor, 1}, {});
        }
        return true;
    default:
        break;
    }
    if (event->matches(QKeySequence::Paste)) {
        replace(selection, QGuiApplication::clipboard()->text());
        return true;
    }
    if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Undo) ||
        event->matches(QKeySequence::Redo)) {
        return true; // would change the text behind the delegate's back
    }
    const QString typed = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (typed.isEmpty() || command || !typed.at(0).isPrint()) {
        return false; // cursor movement, selection, copy: the editor's own
    }
    replace(selection, typed);
    return true;
}

void UITextField::replace(NSRange range, const QString& text) {
    // The number pad has digits only; a desktop keyboard must not type more than it could.
    if (_keyboardType == UIKeyboardTypeNumberPad && !isDigitsOnly(text)) {
        return;
    }
    QPointer<UITextField> self(this);
    if (_delegate && !_delegate->shouldChangeCharactersInRange(this, range, text)) {
        return;
    }
    if (!self) {
        return;
    }
    QString changed = this->text();
    const int location = std::clamp(range.location, 0, static_cast<int>(changed.size()));
    const int length = std::clamp(range.length, 0, static_cast<int>(changed.size()) - location);
    changed.replace(location, length, text);
    if (changed == this->text()) {
        return;
    }
    setText(changed);
    _editor->setCursorPosition(location + static_cast<int>(text.size()));
    sendActionsForControlEvents(UIControlEventEditingChanged);
}

void UITextField::updateEditorStyle() {
    _editor->setFont(_font.toQFont());
    QPalette palette = _editor->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, _textColor.toQColor());
    palette.setColor(QPalette::PlaceholderText, placeholderColor().toQColor());
    _editor->setPalette(palette);
    Qt::Alignment vertical = Qt::AlignVCenter;
    if (_vertical == UIControlContentVerticalAlignmentTop) {
        vertical = Qt::AlignTop;
    } else if (_vertical == UIControlContentVerticalAlignmentBottom) {
        vertical = Qt::AlignBottom;
    }
    _editor->setAlignment(qtAlignment(_alignment) | vertical);
}

void UITextField::layoutSubviews() {
    const int inset = _borderStyle == UITextBorderStyleNone ? 0 : 4;
    _editor->setGeometry(rect().adjusted(inset, 1, -inset, -1));
}

void UITextField::drawRect(const CGRect& rect) {
    QPainter* painter = UIGraphicsGetCurrentContext();
    const QRectF area =
        QRectF(rect.x, rect.y, rect.width, rect.height).adjusted(0.5, 0.5, -0.5, -0.5);
    switch (_borderStyle) {
    case UITextBorderStyleRoundedRect: {
        QPainterPath shape;
        shape.addRoundedRect(area, 6, 6);
        painter->fillPath(shape, backgroundColor().alpha() > 0 ? backgroundColor().toQColor()
                                                               : QColor(Qt::white));
        // The outline stands at 3:1 and more against white and the screens' light grey.
        painter->setPen(QPen(QColor(0x85, 0x85, 0x85), 1));
        painter->drawPath(shape);
        break;
    }
    case UITextBorderStyleLine:
    case UITextBorderStyleBezel:
        painter->setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        painter->drawRect(area);
        break;
    case UITextBorderStyleNone:
        break;
    }
}
