#pragma once

#include "UIImage.h"
#include "UIView.h"

// Shows an image, scaled by its content mode; touches pass through it.
class UIImageView : public UIView {
    Q_OBJECT
public:
    explicit UIImageView(const CGRect& frame = {});
    explicit UIImageView(const UIImage& image);

    const UIImage& image() const { return _image; }
    void setImage(const UIImage& image);

protected:
    void drawRect(const CGRect& rect) override;

private:
    UIImage _image;
};
