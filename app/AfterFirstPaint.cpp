#include "AfterFirstPaint.h"

#include <UIView.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace {

// Lives on the view, so that it goes with it. It watches the paints of the view and of every
// view in it: a view wholly covered by opaque subviews (a window under its screen) is never
// painted itself, and its first picture is then theirs.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(UIView* view, std::function<void()> work)
        : QObject(view), _view(view), _work(std::move(work)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget &&
            (widget == _view || _view->isAncestorOf(widget))) {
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
    UIView* _view;
    std::function<void()> _work;
};

} // namespace

void afterFirstPaint(UIView* view, std::function<void()> work) {
    new FirstPaintWatch(view, std::move(work));
}
