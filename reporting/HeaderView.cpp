#include "HeaderView.h"

#include "CGContext.h"

HeaderView::HeaderView(const CGRect& frame) : UIView(frame) {}

void HeaderView::drawRect(const CGRect&) {
    CGContextRef context = UIGraphicsGetCurrentContext();
    const CGColorSpace space = CGColorSpaceCreateDeviceRGB();
    const float components[] = {1.0f, 1.0f, 1.0f, 0.35f, 1.0f, 1.0f, 1.0f, 0.06f};
    const float locations[] = {0.0f, 1.0f};
    const CGGradient gloss = CGGradientCreateWithColorComponents(space, components, locations, 2);
    const CGRect area = bounds();
    const double midX = area.x + area.width / 2;
    const double midY = area.y + area.height / 2;
    CGContextDrawLinearGradient(context, gloss, {midX, 0}, {midX, midY}, 0);
}
