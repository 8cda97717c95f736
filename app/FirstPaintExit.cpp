#include "FirstPaintExit.h"

#include <UIApplication.h>
#include <UIWindow.h>

#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <cstdlib>

namespace {

// Watches the whole application, as the key window is made and replaced during launching.
class FirstPaintWatch : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !_seen) {
            const auto* widget = qobject_cast<QWidget*>(watched);
            const UIApplication* application = UIApplication::sharedApplication();
            if (widget && application && application->keyWindow() &&
                UIWindow::of(widget) == application->keyWindow()) {
                _seen = true;
                // Queued, so that the whole window is painted and flushed first.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [] { std::_Exit(0); }, Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool _seen = false;
};

} // namespace

void exitAfterFirstPaint() {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        return;
    }
    application->installEventFilter(new FirstPaintWatch(application));
}
