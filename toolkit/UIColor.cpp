#include "UIColor.h"

UIColor UIColor::colorWithRed(float red, float green, float blue, float alpha) {
    UIColor color;
    color._red = red;
    color._green = green;
    color._blue = blue;
    color._alpha = alpha;
    return color;
}

UIColor UIColor::grayColor() {
    return colorWithRed(0.5f, 0.5f, 0.5f, 1);
}

UIColor UIColor::lightGrayColor() {
    return colorWithRed(2.0f / 3, 2.0f / 3, 2.0f / 3, 1);
}

UIColor UIColor::whiteColor() {
    return colorWithRed(1, 1, 1, 1);
}

UIColor UIColor::blackColor() {
    return colorWithRed(0, 0, 0, 1);
}

UIColor UIColor::redColor() {
    return colorWithRed(1, 0, 0, 1);
}

UIColor UIColor::clearColor() {
    return {};
}

UIColor UIColor::darkTextColor() {
    return blackColor();
}

QColor UIColor::toQColor() const {
    return QColor::fromRgbF(_red, _green, _blue, _alpha);
}
