#pragma once

#include <UIColor.h>

#include <QString>

// Small helpers the screens share.
class Utils {
public:
    Utils() = delete;

    // Six hexadecimal digits (optionally behind "0x", blanks around them) as a colour; anything
    // else gives the standard grey.
    static UIColor colorWithHexString(const QString& text);

    // A warning alert whose message ends with the time of day it was shown ("HH:mm:ss"); it
    // does not block and stays until "OK" is tapped.
    static void ShowWarning(const QString& title, const QString& message);
};
