#include "UISearchBar.h"

#include "UIButton.h"
#include "UISearchBarDelegate.h"
#include "UITextField.h"
#include "UITextFieldDelegate.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr double inset = 6;
constexpr double cancelWidth = 80;
} // namespace

// Turns the field's editing calls into the bar's delegate calls.
class UISearchBar::FieldDelegate : public UITextFieldDelegate {
public:
    explicit FieldDelegate(UISearchBar* bar) : _bar(bar) {}

    bool textFieldShouldBeginEditing(UITextField*) override {
        return !_bar->_delegate || _bar->_delegate->searchBarShouldBeginEditing(_bar);
    }
    void textFieldDidBeginEditing(UITextField*) override {
        if (_bar->_delegate) {
            _bar->_delegate->searchBarTextDidBeginEditing(_bar);
        }
    }
    bool textFieldShouldReturn(UITextField*) override {
        if (_bar->_delegate) {
            _bar->_delegate->searchBarSearchButtonClicked(_bar);
        }
        return false; // the delegate decides whether the keyboard goes
    }

private:
    UISearchBar* _bar;
};

UISearchBar::UISearchBar(const CGRect& frame)
    : UIView(frame), _field(new UITextField), _cancel(new UIButton(UIButtonTypeCustom)),
      _fieldDelegate(std::make_unique<FieldDelegate>(this)) {
    _field->setBorderStyle(UITextBorderStyleNone);
    _field->setFont(UIFont::systemFontOfSize(15));
    _field->setReturnKeyType(UIReturnKeySearch);
    _field->setDelegate(_fieldDelegate.get());
    _field->setAccessibilityIdentifier(QStringLiteral("searchBarField"));
    addSubview(_field);
    _cancel->setTitle(QStringLiteral("Annuller"), UIControlStateNormal);
    _cancel->setTitleFont(UIFont::boldSystemFontOfSize(13));
    _cancel->setAccessibilityIdentifier(QStringLiteral("searchBarCancelButton"));
    _cancel->addTarget(
        this,
        [this](QObject*) {
            if (_delegate) {
                _delegate->searchBarCancelButtonClicked(this);
            }
        },
        UIControlEventTouchUpInside);
    addSubview(_cancel);
    _cancel->hide();
    layoutSubviews();
}

UISearchBar::~UISearchBar() {
    // The field, a child, goes after the members: it must not reach the gone field delegate.
    _field->setDelegate(nullptr);
}

QString UISearchBar::text() const {
    return _field->text();
}

void UISearchBar::setText(const QString& text) {
    _field->setText(text);
}

QString UISearchBar::placeholder() const {
    return _field->placeholder();
}

void UISearchBar::setPlaceholder(const QString& placeholder) {
    _field->setPlaceholder(placeholder);
}

void UISearchBar::setShowsCancelButton(bool shows, bool) {
    _showsCancelButton = shows;
    _cancel->setVisible(shows);
    layoutSubviews();
    update();
}

UIButton* UISearchBar::cancelButton() const {
    return _showsCancelButton ? _cancel : nullptr;
}

bool UISearchBar::isFirstResponder() const {
    return _field->isFirstResponder();
}

bool UISearchBar::becomeFirstResponder() {
    return _field->becomeFirstResponder();
}

bool UISearchBar::resignFirstResponder() {
    return _field->resignFirstResponder();
}

CGRect UISearchBar::fieldRect() const {
    const CGRect area = bounds();
    const double right = _showsCancelButton ? cancelWidth + inset : inset;
    return {inset, inset, std::max(0.0, area.width - inset - right), area.height - 2 * inset};
}

void UISearchBar::mousePressEvent(QMouseEvent* event) {
    const CGRect field = fieldRect();
    const QPointF at = event->position();
    if (event->button() != Qt::LeftButton ||
        !QRectF(field.x, field.y, field.width, field.height).contains(at)) {
        event->ignore();
        return;
    }
    if (!_field->isFirstResponder()) {
        _field->becomeFirstResponder();
    }
}

void UISearchBar::layoutSubviews() {
    const CGRect field = fieldRect();
    // Room at the left for the magnifier.
    _field->setFrame({field.x + 26, field.y, std::max(0.0, field.width - 32), field.height});
    _cancel->setFrame(
        {bounds().width - inset - cancelWidth + 6, field.y, cancelWidth - 6, field.height});
}

void UISearchBar::drawRect(const CGRect& rect) {
    QPainter* painter = UIGraphicsGetCurrentContext();
    QLinearGradient bar(0, 0, 0, rect.height);
    bar.setColorAt(0, QColor(0xc9, 0xd1, 0xd8));
    bar.setColorAt(1, QColor(0xa4, 0xaf, 0xb9));
    painter->fillRect(QRectF(rect.x, rect.y, rect.width, rect.height), bar);
    painter->setPen(QColor(0x8a, 0x95, 0x9f));
    painter->drawLine(QPointF(0, rect.height - 0.5), QPointF(rect.width, rect.height - 0.5));

    const CGRect field = fieldRect();
    QPainterPath shape;
    const QRectF fieldArea(field.x + 0.5, field.y + 0.5, field.width - 1, field.height - 1);
    shape.addRoundedRect(fieldArea, fieldArea.height() / 2, fieldArea.height() / 2);
    painter->fillPath(shape, Qt::white);
    painter->setPen(QPen(QColor(0x7f, 0x8a, 0x94), 1));
    painter->drawPath(shape);

    // The magnifier.
    const QPointF lens(field.x + 14, field.y + field.height / 2 - 1.5);
    painter->setPen(QPen(QColor(0x80, 0x80, 0x80), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(lens, 5, 5);
    painter->drawLine(lens + QPointF(3.5, 3.5), lens + QPointF(7.5, 7.5));

    if (_showsCancelButton) {
        const CGRect cancel = _cancel->frame();
        QPainterPath button;
        button.addRoundedRect(
            QRectF(cancel.x + 0.5, cancel.y + 0.5, cancel.width - 1, cancel.height - 1), 5, 5);
        QLinearGradient shade(0, cancel.y, 0, cancel.y + cancel.height);
        // The bars' slate, under which the white title reads at 4.5:1 and more.
        shade.setColorAt(0, QColor(0x4d, 0x62, 0x82));
        shade.setColorAt(1, QColor(0x2e, 0x40, 0x60));
        painter->fillPath(button, shade);
        painter->setPen(QPen(QColor(0x24, 0x33, 0x4d), 1));
        painter->drawPath(button);
    }
}
