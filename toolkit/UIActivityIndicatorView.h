#pragma once

#include "UIView.h"

#include <QImage>

class QTimer;

enum UIActivityIndicatorViewStyle {
    UIActivityIndicatorViewStyleWhiteLarge = 0,
    UIActivityIndicatorViewStyleWhite = 1,
    UIActivityIndicatorViewStyleGray = 2,
};

// The turning spokes shown while something is under way; hidden while stopped unless told not to.
class UIActivityIndicatorView : public UIView {
    Q_OBJECT
public:
    explicit UIActivityIndicatorView(
        UIActivityIndicatorViewStyle style = UIActivityIndicatorViewStyleWhite);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return _animating; }
    bool hidesWhenStopped() const { return _hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);
    UIActivityIndicatorViewStyle activityIndicatorViewStyle() const { return _style; }

protected:
    void drawRect(const CGRect& rect) override;

private:
    QImage paintWheel(const CGRect& rect, qreal ratio) const;

    UIActivityIndicatorViewStyle _style;
    bool _animating = false;
    bool _hidesWhenStopped = true;
    int _step = 0;
    QTimer* _ticker;
};
