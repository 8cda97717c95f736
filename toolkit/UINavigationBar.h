#pragma once

#include "UIView.h"

class UIButton;

// The bar at the top of a navigation stack: the top screen's title, and a back button when there
// is a screen to go back to.
class UINavigationBar : public UIView {
    Q_OBJECT
public:
    static constexpr double height = 44;

    explicit UINavigationBar(const CGRect& frame = {});

    const QString& title() const { return _title; }
    void setTitle(const QString& title);
    // An empty title hides the back button.
    void setBackTitle(const QString& title);
    UIButton* backButton() const { return _back; }

protected:
    void drawRect(const CGRect& rect) override;

private:
    QString _title;
    UIButton* _back;
};
