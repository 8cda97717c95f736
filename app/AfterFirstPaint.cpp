#include "AfterFirstPaint.h"

#include <UIView.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>

namespace {

// Lives on the view, so that it goes with it.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(UIView* view, std::function<void()> work)
        : QObject(view), _work(std::move(work)) {
        view->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched == parent()) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    _work();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> _work;
};

} // namespace

void afterFirstPaint(UIView* view, std::function<void()> work) {
    new FirstPaintWatch(view, std::move(work));
}
