#pragma once

#include <QWidget>

// The black window that fills a handheld's screen, with the window of the point screen in its
// middle.
class ScreenBackdrop : public QWidget {
    Q_OBJECT
public:
    ScreenBackdrop();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    void centreChildren();
};
