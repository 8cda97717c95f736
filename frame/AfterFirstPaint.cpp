#include "AfterFirstPaint.h"

#include <UIView.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Lives on the view, so that it goes with it. It watches the whole application rather than the
// view alone: a view covered whole by opaque subviews (a window under its root screen) is never
// painted itself, and its first picture is the first paint of anything inside it.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(UIView* view, std::function<void()> work)
        : QObject(view), _view(view), _work(std::move(work)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !_seen && paintsInView(watched)) {
            _seen = true;
            QCoreApplication::instance()->removeEventFilter(this);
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
    bool paintsInView(QObject* watched) const {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        return widget && (widget == _view || _view->isAncestorOf(widget));
    }

    UIView* _view;
    std::function<void()> _work;
    bool _seen = false;
};

} // namespace

void afterFirstPaint(UIView* view, std::function<void()> work) {
    new FirstPaintWatch(view, std::move(work));
}
