#pragma once

#include "UIView.h"

// A heading bar over a price table: a white gloss over its upper half, on whatever colour lies
// under it.
class HeaderView : public UIView {
    Q_OBJECT
public:
    explicit HeaderView(const CGRect& frame);

protected:
    void drawRect(const CGRect& rect) override;
};
