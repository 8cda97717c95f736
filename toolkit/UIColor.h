#pragma once

#include <QColor>

// A colour as four components from 0 to 1, in single precision as the screens compute them.
class UIColor {
public:
    UIColor() = default; // clear
    static UIColor colorWithRed(float red, float green, float blue, float alpha);

    static UIColor grayColor();
    static UIColor lightGrayColor();
    static UIColor whiteColor();
    static UIColor blackColor();
    static UIColor redColor();
    static UIColor clearColor();
    static UIColor darkTextColor();

    float red() const { return _red; }
    float green() const { return _green; }
    float blue() const { return _blue; }
    float alpha() const { return _alpha; }

    QColor toQColor() const;
    bool operator==(const UIColor&) const = default;

private:
    float _red = 0;
    float _green = 0;
    float _blue = 0;
    float _alpha = 0;
};
