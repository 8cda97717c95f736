#pragma once

#include "UIControl.h"
#include "UIFont.h"

#include <QMap>

enum UIButtonType {
    UIButtonTypeCustom = 0,
    UIButtonTypeRoundedRect = 1,
};

// A button with a title per state; its subviews (logos, labels) let touches through to it.
class UIButton : public UIControl {
    Q_OBJECT
public:
    explicit UIButton(UIButtonType type = UIButtonTypeCustom, const CGRect& frame = {});
    static UIButton* buttonWithType(UIButtonType type);

    UIButtonType buttonType() const { return _type; }

    void setTitle(const QString& title, UIControlState state);
    // The state's own title, else the normal one.
    QString titleForState(UIControlState state) const;
    QString currentTitle() const { return titleForState(state()); }

    void setTitleColor(const UIColor& color, UIControlState state);
    UIColor titleColorForState(UIControlState state) const;
    // The colour the title is drawn in now, in the button's present state.
    UIColor currentTitleColor() const;

    const UIFont& titleFont() const { return _titleFont; }
    void setTitleFont(const UIFont& font);

protected:
    void drawRect(const CGRect& rect) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    UIButtonType _type;
    QMap<UIControlState, QString> _titles;
    QMap<UIControlState, UIColor> _titleColors;
    UIFont _titleFont = UIFont::boldSystemFontOfSize(15);
};
