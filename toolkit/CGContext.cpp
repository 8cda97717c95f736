/*
 * Carries gradient calls in the Core Graphics style over to QPainter. Flat float arrays become the
 * stops of a CGGradient, and CGContextDrawLinearGradient() fills a polygon with them.
 */
#include "CGContext.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

CGColorSpace CGColorSpaceCreateDeviceRGB() {
    return {};
}

CGGradient CGGradientCreateWithColorComponents(const CGColorSpace&, const float* components,
                                               const float* locations, std::size_t count) {
    CGGradient gradient;
    for (std::size_t index = 0; index < count; ++index) {
        // Four floats to a stop, so stop 2 starts at components[8]; the array must hold 4 * count
        // values.
        const float* rgba = components + 4 * index;
        gradient.stops.append(
            {locations[index], QColor::fromRgbF(rgba[0], rgba[1], rgba[2], rgba[3])});
    }
    return gradient;
}

void CGContextDrawLinearGradient(CGContextRef context, const CGGradient& gradient, CGPoint start,
                                 CGPoint end, CGGradientDrawingOptions options) {
    if (!context || gradient.stops.isEmpty()) {
        return;
    }
    const QPointF from(start.x, start.y);
    const QPointF to(end.x, end.y);
    const QPointF axis = to - from;
    const double length = std::hypot(axis.x(), axis.y());
    // Coinciding points give no direction, and the division below would be by zero.
    if (length <= 0) {
        return;
    }
    // A band across the whole device, cut off at the start and end lines unless told otherwise.
    const QRectF device = context->window();
    // Long enough to pass the device's edges: 320 by 480 with a length of 100 gives about 1354.
    const double reach = 2 * (std::hypot(device.width(), device.height()) + length);
    const QPointF along = axis / length;
    const QPointF across(-along.y(), along.x());
    const QPointF first =
        options & kCGGradientDrawsBeforeStartLocation ? from - along * reach : from;
    const QPointF last = options & kCGGradientDrawsAfterEndLocation ? to + along * reach : to;
    const QPolygonF band({first + across * reach, last + across * reach, last - across * reach,
                          first - across * reach});
    // Runs between the original points even when the band is longer; past them Qt's default pad
    // spread continues the end colours.
    QLinearGradient shade(from, to);
    shade.setStops(gradient.stops);
    context->save();
    context->setPen(Qt::NoPen);
    context->setBrush(shade);
    context->drawPolygon(band);
    context->restore();
}
