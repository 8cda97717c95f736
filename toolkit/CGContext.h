#pragma once

#include "CGGeometry.h"

#include <QGradientStops>

#include <cstddef>

class QPainter;

// The few 2-D drawing calls the screens' own views use, over the painter of drawRect.
using CGContextRef = QPainter*;

struct CGColorSpace {};
CGColorSpace CGColorSpaceCreateDeviceRGB();

// Colour stops: `components` holds red, green, blue and alpha for each of `count` locations.
class CGGradient {
public:
    QGradientStops stops;
};
CGGradient CGGradientCreateWithColorComponents(const CGColorSpace& space, const float* components,
                                               const float* locations, std::size_t count);

using CGGradientDrawingOptions = unsigned int;
enum : CGGradientDrawingOptions {
    kCGGradientDrawsBeforeStartLocation = 1u << 0,
    kCGGradientDrawsAfterEndLocation = 1u << 1,
};

// Paints the gradient along the line from `start` to `end`; without the options nothing is
// painted beyond the lines through the two points that cross the gradient at right angles.
void CGContextDrawLinearGradient(CGContextRef context, const CGGradient& gradient, CGPoint start,
                                 CGPoint end, CGGradientDrawingOptions options);
