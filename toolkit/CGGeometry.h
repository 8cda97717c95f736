/*
 * Plain value types for points, sizes, rectangles and insets, with C-style helpers that forward to
 * CGRect. Members start at zero, and equality is exact, with no tolerance for rounding.
 */
#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>

// Geometry in points: on this screen one point is one device-independent pixel.
struct CGPoint {
    double x = 0;
    double y = 0;
    bool operator==(const CGPoint&) const = default;
};

struct CGSize {
    double width = 0;
    double height = 0;
    bool operator==(const CGSize&) const = default;
};

struct CGRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const CGRect&) const = default;

    double midX() const { return x + width / 2; }
    double midY() const { return y + height / 2; }
    // Rounds outwards, so the result covers the whole rectangle: x 0.5 with width 10 becomes x 0
    // with width 11.
    QRect toQRect() const { return QRectF(x, y, width, height).toAlignedRect(); }
};

inline CGRect CGRectMake(double x, double y, double width, double height) {
    return {x, y, width, height};
}

inline double CGRectGetMidX(const CGRect& rect) {
    return rect.midX();
}

inline double CGRectGetMidY(const CGRect& rect) {
    return rect.midY();
}

struct UIEdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
    bool operator==(const UIEdgeInsets&) const = default;
};
