#include "UIImageView.h"

#include <QPainter>

UIImageView::UIImageView(const CGRect& frame) : UIView(frame) {
    setUserInteractionEnabled(false);
}

UIImageView::UIImageView(const UIImage& image)
    : UIImageView(CGRect{0, 0, static_cast<double>(image.image().deviceIndependentSize().width()),
                         static_cast<double>(image.image().deviceIndependentSize().height())}) {
    _image = image;
}

void UIImageView::setImage(const UIImage& image) {
    _image = image;
    update();
}

void UIImageView::drawRect(const CGRect& rect) {
    if (_image.isNull()) {
        return;
    }
    QPainter* painter = UIGraphicsGetCurrentContext();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area(rect.x, rect.y, rect.width, rect.height);
    const QSizeF imageSize = _image.image().deviceIndependentSize();
    QRectF target = area;
    if (contentMode() != UIViewContentModeScaleToFill) {
        const Qt::AspectRatioMode mode = contentMode() == UIViewContentModeScaleAspectFit
                                             ? Qt::KeepAspectRatio
                                             : Qt::KeepAspectRatioByExpanding;
        target.setSize(imageSize.scaled(area.size(), mode));
        target.moveCenter(area.center());
    }
    painter->save();
    painter->setClipRect(area);
    painter->drawImage(target, _image.image(), QRectF(QPointF(0, 0), _image.image().size()));
    painter->restore();
}
