#pragma once

#include "UIButton.h"

// A button of a toolbar or navigation bar. Enabled, it shows a filled face with a light outline;
// disabled, only a dashed outline around its title, so that the two differ in shape as well as
// in colour. Both read at 4.5:1 and more on the bars' slate.
class BarButton : public UIButton {
    Q_OBJECT
public:
    explicit BarButton(const CGRect& frame = {});

    // The disabled title's and outline's colour.
    static UIColor disabledColor();

protected:
    void drawRect(const CGRect& rect) override;
};
