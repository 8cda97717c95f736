#pragma once

#include "UIView.h"

class UIButton;
class UILabel;

// What an alert looks like on the window: the screen dimmed, a rounded blue box with the title,
// the message and the button. It blocks touches to what is under it and releases itself when
// its button is tapped.
class AlertOverlay : public UIView {
    Q_OBJECT
public:
    AlertOverlay(const QString& title, const QString& message, const QString& buttonTitle);

    const QString& title() const { return _title; }
    const QString& message() const { return _message; }
    UIButton* button() const { return _button; }
    void close();

    // The overlays showing, the oldest first.
    static QList<AlertOverlay*> showing();

protected:
    void drawRect(const CGRect& rect) override;
    void mousePressEvent(QMouseEvent* event) override;
    void layoutSubviews() override { layOut(); }

private:
    void layOut();

    QString _title;
    QString _message;
    CGRect _box;
    UILabel* _titleLabel;
    UILabel* _messageLabel;
    UIButton* _button;
};
