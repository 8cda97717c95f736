#include "UITableViewCell.h"

#include "UIFont.h"
#include "UIImageView.h"
#include "UILabel.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr double margin = 10;
}

UITableViewCell::UITableViewCell(UITableViewCellStyle style, std::optional<QString> reuseIdentifier)
    : UIView(CGRect{0, 0, 320, 44}), _style(style), _reuseIdentifier(std::move(reuseIdentifier)),
      _contentView(new UIView), _imageView(new UIImageView), _textLabel(new UILabel) {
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

void UITableViewCell::layoutSubviews() {
    const CGRect area = bounds();
    double right = area.width;
    if (_accessoryView) {
        CGRect accessory = _accessoryView->frame();
        // Subviews may reach past the accessory's own frame and still show, as on the handheld:
        // widen it to hold them.
        const QRect content = _accessoryView->childrenRect();
        accessory.width = std::max(accessory.width, static_cast<double>(content.right() + 1));
        accessory.height = std::max(accessory.height, static_cast<double>(content.bottom() + 1));
        right = area.width - margin - accessory.width;
        _accessoryView->setFrame(
            {right, (area.height - accessory.height) / 2, accessory.width, accessory.height});
    }
    _contentView->setFrame({0, 0, right, area.height});
    double left = margin;
    if (!_imageView->image().isNull()) {
        // A size set by the screen is kept; the image is centred vertically at the left edge.
        CGRect image = _imageView->frame();
        if (image.width <= 0 || image.height <= 0) {
            image.width = image.height = std::min(area.height, 40.0);
        }
        image.x = 0;
        image.y = (area.height - image.height) / 2;
        _imageView->setFrame(image);
        left = image.width + margin;
    }
    const double width = std::max(0.0, right - left - margin / 2);
    if (_detailTextLabel) {
        const double half = area.height / 2;
        _textLabel->setFrame({left, 2, width, half - 2});
        _detailTextLabel->setFrame({left, half, width, half - 2});
    } else {
        _textLabel->setFrame({left, 0, width, area.height});
    }
}

void UITableViewCell::drawRect(const CGRect& rect) {
    QPainter* painter = UIGraphicsGetCurrentContext();
    painter->setPen(QColor(0xe0, 0xe0, 0xe0));
    painter->drawLine(QPointF(0, rect.height - 0.5), QPointF(rect.width, rect.height - 0.5));
}
