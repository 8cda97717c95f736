#include "PaintRecorder.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QPixmap>
#include <qpa/qplatformbackingstore.h>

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
    // The window's backing store itself, in device pixels on any scale (a screen grab of the
    // offscreen screen is cut to the window's size in logical pixels).
    QBackingStore* store = window ? window->backingStore() : nullptr;
    return store && store->handle() ? store->handle()->toImage() : QImage();
}
