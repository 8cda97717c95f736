#include "AfterFirstPaint.h"

#include <UIView.h>

#include <QEvent>
#include <QTimer>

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
            // A timer rather than a posted call: it fires once the paint and everything already
            // waiting are done.
            QTimer::singleShot(0, this, [this] {
                _work();
                deleteLater();
            });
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
