#include "ScreenBackdrop.h"

#include <QChildEvent>
#include <QPalette>

ScreenBackdrop::ScreenBackdrop() {
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
}

void ScreenBackdrop::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    centreChildren();
}

void ScreenBackdrop::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    if (event->added()) {
        centreChildren();
    }
}

void ScreenBackdrop::centreChildren() {
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        child->move((width() - child->width()) / 2, (height() - child->height()) / 2);
    }
}
