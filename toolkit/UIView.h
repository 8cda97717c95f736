#pragma once

#include "CGGeometry.h"
#include "UIColor.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QPainter;
class QVariantAnimation;
class UIGestureRecognizer;

enum UIViewContentMode {
    UIViewContentModeScaleToFill = 0,
    UIViewContentModeScaleAspectFit = 1,
    UIViewContentModeScaleAspectFill = 2,
};

// How a view follows a change of its superview's height: its top edge moves with the bottom
// edge (a bar at the foot), or its height grows with it (a table, a screen's view).
enum UIViewAutoresizing {
    UIViewAutoresizingNone = 0,
    UIViewAutoresizingFlexibleTopMargin = 1 << 3,
    UIViewAutoresizingFlexibleHeight = 1 << 4,
};

// A rectangle on screen with a frame in points in its superview, a tag, a background colour and
// subviews. A view owns its subviews: removing one from its superview releases it.
class UIView : public QWidget {
    Q_OBJECT
public:
    UIView();
    explicit UIView(const CGRect& frame);

    CGRect frame() const { return _frame; }
    void setFrame(const CGRect& frame);
    CGRect bounds() const { return {0, 0, _frame.width, _frame.height}; }
    // Only the size of the bounds is kept: content never scrolls inside a plain view.
    void setBounds(const CGRect& bounds);

    int tag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

    const UIColor& backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(const UIColor& color);

    void addSubview(UIView* view);
    void removeFromSuperview();
    UIView* superview() const;
    QList<UIView*> subviews() const;
    // This view or the first of its descendants with that tag, or null.
    UIView* viewWithTag(int tag);

    // The view takes the recogniser over; it sees every touch that begins in this view or its
    // subviews.
    void addGestureRecognizer(UIGestureRecognizer* recognizer);
    void removeGestureRecognizer(UIGestureRecognizer* recognizer);
    QList<UIGestureRecognizer*> gestureRecognizers() const;

    bool isUserInteractionEnabled() const { return _userInteractionEnabled; }
    void setUserInteractionEnabled(bool enabled);
    bool clipsToBounds() const { return _clipsToBounds; }
    void setClipsToBounds(bool clips) { _clipsToBounds = clips; }
    UIViewContentMode contentMode() const { return _contentMode; }
    void setContentMode(UIViewContentMode mode);
    int autoresizingMask() const { return _autoresizingMask; }
    void setAutoresizingMask(int mask) { _autoresizingMask = mask; }

    // The name by which tests and the demo tour find the view.
    QString accessibilityIdentifier() const { return objectName(); }
    void setAccessibilityIdentifier(const QString& identifier) { setObjectName(identifier); }
    // What a screen reader says for the view, in Danish; empty means the view's own text (a
    // label's, a button's title). A view that shows only a picture needs one to be read at all.
    const QString& accessibilityLabel() const { return _accessibilityLabel; }
    void setAccessibilityLabel(const QString& label);

    void setNeedsDisplay() { update(); }
    void setNeedsLayout() { layoutSubviews(); }

    // Transitions slide when on; off, every change takes effect at once (tests, the demo tour).
    static void setAnimationsEnabled(bool enabled);
    static bool areAnimationsEnabled();

    // Frames set inside `animations` move there from where they are over `seconds` on the main
    // loop; frame() already gives the new frame meanwhile. `completion` runs once all have
    // arrived (finished false when a later change of the frame cut one short). With animations
    // off everything lands, and `completion` runs, before the call returns.
    static void animateWithDuration(double seconds, const std::function<void()>& animations,
                                    std::function<void(bool finished)> completion = {});

protected:
    // Paints the view's own content into UIGraphicsGetCurrentContext(); the background is
    // already filled.
    virtual void drawRect(const CGRect& rect);
    virtual void layoutSubviews() {}

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // For a view whose drawRect covers its whole bounds in opaque paint: then, like a view with an
    // opaque background, it repaints without what lies under it being painted again.
    void setDrawsOpaque(bool opaque);
    // For a view whose drawRect fills a shape of its own (rounded corners) with the background
    // colour: the bounds are then not filled first, and what lies under the corners shows.
    void setFillsOwnBackground(bool fills);

private:
    friend class FrameAnimation;

    void updateOpaque();
    void autoresizeSubviews();

    CGRect _frame;
    QPointer<QVariantAnimation> _frameAnimation;
    int _tag = 0;
    QString _accessibilityLabel;
    UIColor _backgroundColor;
    bool _userInteractionEnabled = true;
    bool _clipsToBounds = false;
    bool _drawsOpaque = false;
    bool _fillsOwnBackground = false;
    UIViewContentMode _contentMode = UIViewContentModeScaleToFill;
    int _autoresizingMask = UIViewAutoresizingNone;
    // The height the subviews were last placed for, so that each change moves them once.
    double _subviewsLaidOutForHeight = 0;
};

// The painter of the view being drawn, valid inside drawRect only.
QPainter* UIGraphicsGetCurrentContext();
