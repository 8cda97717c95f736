#include "UITableViewCell.h"

#include "UIButton.h"
#include "UIFont.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UITableView.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
constexpr double margin = 10;
constexpr double markWidth = 20;
constexpr double editingIndent = 38;
constexpr double deleteButtonWidth = 64;
constexpr double deleteButtonHeight = 30;

// A round shaded badge with a white rim, 20 points across.
void drawBadge(QPainter* painter, QPointF middle, const QColor& top, const QColor& bottom) {
    QLinearGradient shade(middle + QPointF(0, -10), middle + QPointF(0, 10));
    shade.setColorAt(0, top);
    shade.setColorAt(1, bottom);
    painter->setPen(QPen(Qt::white, 2));
    painter->setBrush(shade);
    painter->drawEllipse(middle, 10, 10);
}

// The drawn accessory: checkmark, disclosure chevron, or the round detail button.
class AccessoryMark : public UIView {
public:
    UITableViewCellAccessoryType type = UITableViewCellAccessoryNone;
    bool selected = false;

    AccessoryMark() { setUserInteractionEnabled(false); }

protected:
    void drawRect(const CGRect& rect) override {
        QPainter* painter = UIGraphicsGetCurrentContext();
        const QPointF middle(rect.width / 2, rect.height / 2);
        switch (type) {
        case UITableViewCellAccessoryCheckmark: {
            QPainterPath check;
            check.moveTo(middle + QPointF(-7, 0));
            check.lineTo(middle + QPointF(-2, 6));
            check.lineTo(middle + QPointF(7, -8));
            painter->setPen(QPen(selected ? QColor(Qt::white) : QColor(0x32, 0x4f, 0x85), 3,
                                 Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter->drawPath(check);
            break;
        }
        case UITableViewCellAccessoryDisclosureIndicator: {
            QPainterPath chevron;
            chevron.moveTo(middle + QPointF(-3, -6));
            chevron.lineTo(middle + QPointF(3, 0));
            chevron.lineTo(middle + QPointF(-3, 6));
            painter->setPen(QPen(selected ? QColor(Qt::white) : QColor(0x80, 0x80, 0x80), 3,
                                 Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter->drawPath(chevron);
            break;
        }
        case UITableViewCellAccessoryDetailDisclosureButton: {
            drawBadge(painter, middle, QColor(0x4f, 0x8e, 0xf0), QColor(0x1d, 0x5b, 0xd6));
            QPainterPath chevron;
            chevron.moveTo(middle + QPointF(-2, -5));
            chevron.lineTo(middle + QPointF(3, 0));
            chevron.lineTo(middle + QPointF(-2, 5));
            painter->setBrush(Qt::NoBrush);
            painter->setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter->drawPath(chevron);
            break;
        }
        case UITableViewCellAccessoryNone:
            break;
        }
    }
};

// The red round control of the editing mode; its bar turns upright while the row's delete button
// shows. Touches pass to the table, which tells the tap from a scroll.
class EditingControl : public UIView {
public:
    bool confirming = false;

    EditingControl() { setUserInteractionEnabled(false); }

protected:
    void drawRect(const CGRect& rect) override {
        QPainter* painter = UIGraphicsGetCurrentContext();
        const QPointF middle(rect.width / 2, rect.height / 2);
        drawBadge(painter, middle, QColor(0xf2, 0x5a, 0x5a), QColor(0xc8, 0x10, 0x10));
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::white);
        painter->drawRect(confirming ? QRectF(middle.x() - 1.5, middle.y() - 6, 3, 12)
                                     : QRectF(middle.x() - 6, middle.y() - 1.5, 12, 3));
    }
};

// The red delete button at the row's right end.
class DeleteButton : public UIButton {
public:
    DeleteButton() {
        setTitle(QStringLiteral("Slet"), UIControlStateNormal);
        setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
        setTitleFont(UIFont::boldSystemFontOfSize(15));
        setAccessibilityIdentifier(QStringLiteral("deleteConfirmationButton"));
    }

protected:
    void drawRect(const CGRect& rect) override {
        QPainter* painter = UIGraphicsGetCurrentContext();
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect.x + 0.5, rect.y + 0.5, rect.width - 1, rect.height - 1), 6,
                             6);
        QLinearGradient shade(0, 0, 0, rect.height);
        // Dark enough for the white title to read at 4.5:1 and more.
        shade.setColorAt(0, isHighlighted() ? QColor(0x90, 0x10, 0x10) : QColor(0xd3, 0x2f, 0x2f));
        shade.setColorAt(1, isHighlighted() ? QColor(0x70, 0x00, 0x00) : QColor(0xa0, 0x00, 0x00));
        painter->fillPath(shape, shade);
        painter->setPen(QPen(QColor(0x8a, 0x08, 0x08), 1));
        painter->drawPath(shape);
        painter->setPen(Qt::white);
        painter->setFont(titleFont().toQFont());
        painter->drawText(QRectF(rect.x, rect.y, rect.width, rect.height), Qt::AlignCenter,
                          currentTitle());
    }
};
} // namespace

UITableViewCell::UITableViewCell(UITableViewCellStyle style, std::optional<QString> reuseIdentifier)
    : UIView(CGRect{0, 0, 320, 44}), _style(style), _reuseIdentifier(std::move(reuseIdentifier)),
      _contentView(new UIView), _imageView(new UIImageView), _textLabel(new UILabel),
      _accessoryMark(new AccessoryMark) {
    setBackgroundColor(UIColor::whiteColor());
    addSubview(_contentView);
    _imageView->setFrame({0, 0, 0, 0});
    _contentView->addSubview(_imageView);
    _textLabel->setFont(
        UIFont::boldSystemFontOfSize(style == UITableViewCellStyleSubtitle ? 18 : 20));
    _contentView->addSubview(_textLabel);
    if (style != UITableViewCellStyleDefault) {
        _detailTextLabel = new UILabel;
        _detailTextLabel->setFont(UIFont::systemFontOfSize(14));
        _detailTextLabel->setTextColor(UIColor::grayColor());
        _contentView->addSubview(_detailTextLabel);
    }
    addSubview(_accessoryMark);
    _accessoryMark->hide();
    layoutSubviews();
}

void UITableViewCell::setAccessoryView(UIView* view) {
    if (_accessoryView == view) {
        return;
    }
    delete _accessoryView.data();
    _accessoryView = view;
    if (view) {
        addSubview(view);
    }
    layoutSubviews();
}

void UITableViewCell::setAccessoryType(UITableViewCellAccessoryType type) {
    if (_accessoryType == type) {
        return;
    }
    _accessoryType = type;
    static_cast<AccessoryMark*>(_accessoryMark)->type = type;
    layoutSubviews();
    _accessoryMark->update();
}

void UITableViewCell::setSelected(bool selected, bool) {
    if (_selected == selected) {
        return;
    }
    _selected = selected;
    showSelection();
}

void UITableViewCell::setHighlighted(bool highlighted, bool) {
    if (_highlighted == highlighted) {
        return;
    }
    _highlighted = highlighted;
    showSelection();
}

void UITableViewCell::showSelection() {
    const bool shown =
        (_selected || _highlighted) && _selectionStyle != UITableViewCellSelectionStyleNone;
    static_cast<AccessoryMark*>(_accessoryMark)->selected = shown;
    _accessoryMark->update();
    if (shown && _labelColors.isEmpty()) {
        for (UILabel* label : findChildren<UILabel*>()) {
            _labelColors.append({label, label->textColor()});
            label->setTextColor(UIColor::whiteColor());
        }
    } else if (!shown) {
        for (const auto& [label, color] : std::as_const(_labelColors)) {
            if (label) {
                label->setTextColor(color);
            }
        }
        _labelColors.clear();
    }
    update();
}

void UITableViewCell::setEditing(bool editing, bool) {
    if (_editing == editing) {
        return;
    }
    _editing = editing;
    if (editing && !_editingControl) {
        _editingControl = new EditingControl;
        addSubview(_editingControl);
    }
    if (_editingControl) {
        _editingControl->setVisible(editing);
    }
    layoutSubviews();
}

bool UITableViewCell::showsDeleteConfirmation() const {
    return _deleteButton && !_deleteButton->isHidden();
}

UIView* UITableViewCell::deleteConfirmationButton() const {
    return _deleteButton;
}

CGRect UITableViewCell::deleteControlRect() const {
    return _editing && _editingControl ? _editingControl->frame() : CGRect{};
}

void UITableViewCell::setDeleteConfirmationShown(bool shown) {
    if (shown == showsDeleteConfirmation()) {
        return;
    }
    if (shown && !_deleteButton) {
        auto* button = new DeleteButton;
        button->addTarget(
            this,
            [this](QObject*) {
                if (auto* table = qobject_cast<UITableView*>(parentWidget())) {
                    table->deleteButtonTapped(this);
                }
            },
            UIControlEventTouchUpInside);
        _deleteButton = button;
        addSubview(button);
    }
    if (_deleteButton) {
        _deleteButton->setVisible(shown);
    }
    if (_editingControl) {
        static_cast<EditingControl*>(_editingControl)->confirming = shown;
        _editingControl->update();
    }
    layoutSubviews();
}

void UITableViewCell::prepareForReuse() {
    setAccessoryType(UITableViewCellAccessoryNone);
    setSelected(false, false);
    setHighlighted(false, false);
}

void UITableViewCell::raiseDecorations() {
    // Views a layout adds later would cover the marks drawn for the table.
    _accessoryMark->raise();
    if (_editingControl) {
        _editingControl->raise();
    }
    if (_deleteButton) {
        _deleteButton->raise();
    }
}

void UITableViewCell::layoutSubviews() {
    const CGRect area = bounds();
    const double left = _editing ? editingIndent : 0;
    double right = area.width;
    const bool confirming = showsDeleteConfirmation();
    if (confirming) {
        right = area.width - margin - deleteButtonWidth;
        _deleteButton->setFrame(
            {right, (area.height - deleteButtonHeight) / 2, deleteButtonWidth, deleteButtonHeight});
    }
    if (_editingControl) {
        _editingControl->setFrame({4, (area.height - 30) / 2, 30, 30});
    }
    _accessoryMark->setVisible(!_accessoryView && !confirming &&
                               _accessoryType != UITableViewCellAccessoryNone);
    if (_accessoryView) {
        _accessoryView->setVisible(!confirming);
    }
    if (_accessoryView && !confirming) {
        CGRect accessory = _accessoryView->frame();
        // Subviews may reach past the accessory's own frame and still show, as on the handheld:
        // widen it to hold them.
        const QRect content = _accessoryView->childrenRect();
        accessory.width = std::max(accessory.width, static_cast<double>(content.right() + 1));
        accessory.height = std::max(accessory.height, static_cast<double>(content.bottom() + 1));
        right = area.width - margin - accessory.width;
        _accessoryView->setFrame(
            {right, (area.height - accessory.height) / 2, accessory.width, accessory.height});
    } else if (_accessoryMark->isVisibleTo(this)) {
        right = area.width - margin - markWidth;
        _accessoryMark->setFrame({right, 0, markWidth, area.height});
    }
    _contentView->setFrame({left, 0, std::max(0.0, right - left), area.height});
    raiseDecorations();
    double textLeft = margin;
    if (!_imageView->image().isNull()) {
        // A size set by the screen is kept; the image is centred vertically at the left edge.
        CGRect image = _imageView->frame();
        if (image.width <= 0 || image.height <= 0) {
            image.width = image.height = std::min(area.height, 40.0);
        }
        image.x = 0;
        image.y = (area.height - image.height) / 2;
        _imageView->setFrame(image);
        textLeft = image.width + margin;
    }
    const double width = std::max(0.0, right - left - textLeft - margin / 2);
    if (_detailTextLabel) {
        const double half = area.height / 2;
        _textLabel->setFrame({textLeft, 2, width, half - 2});
        _detailTextLabel->setFrame({textLeft, half, width, half - 2});
    } else {
        _textLabel->setFrame({textLeft, 0, width, area.height});
    }
}

void UITableViewCell::drawRect(const CGRect& rect) {
    QPainter* painter = UIGraphicsGetCurrentContext();
    if ((_selected || _highlighted) && _selectionStyle != UITableViewCellSelectionStyleNone) {
        QLinearGradient shade(0, 0, 0, rect.height);
        if (_selectionStyle == UITableViewCellSelectionStyleGray) {
            shade.setColorAt(0, QColor(0xbb, 0xbb, 0xbb));
            shade.setColorAt(1, QColor(0x8f, 0x8f, 0x8f));
        } else {
            shade.setColorAt(0, QColor(0x05, 0x8c, 0xf5));
            shade.setColorAt(1, QColor(0x01, 0x5e, 0xe6));
        }
        painter->fillRect(QRectF(rect.x, rect.y, rect.width, rect.height), shade);
    }
    painter->setPen(QColor(0xe0, 0xe0, 0xe0));
    painter->drawLine(QPointF(0, rect.height - 0.5), QPointF(rect.width, rect.height - 0.5));
}
