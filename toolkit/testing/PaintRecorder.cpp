#include "PaintRecorder.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>

PaintRecorder::PaintRecorder() {
    QCoreApplication::instance()->installEventFilter(this);
}

PaintRecorder::~PaintRecorder() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
    }
}

bool PaintRecorder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        _paints.append({static_cast<QWidget*>(watched), static_cast<QPaintEvent*>(event)->rect()});
    }
    return false;
}

QImage PaintRecorder::shownPicture(QWidget* window) {
    QScreen* screen = window ? window->screen() : nullptr;
    return screen ? screen->grabWindow(window->winId()).toImage() : QImage();
}
