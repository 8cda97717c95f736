#include "AfterFirstPaint.h"

#include <UIView.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>

namespace {

// The work that waits for first pictures, one piece per pass of the main loop: pieces of a few
// milliseconds each (opening the store, starting the network, decoding the icon) would otherwise
// run back to back and hold the screen for all of them at once. A zero timer comes round again
// only once the events already waiting (a touch, a paint) are handled.
class Turns : public QObject {
public:
    explicit Turns(QObject* parent) : QObject(parent) {
        connect(&_timer, &QTimer::timeout, this, &Turns::runOne);
    }

    void add(QPointer<QObject> owner, std::function<void()> piece) {
        _pieces.push_back({std::move(owner), std::move(piece)});
        if (!_timer.isActive()) {
            _timer.start(0);
        }
    }

private:
    struct Piece {
        QPointer<QObject> owner;
        std::function<void()> run;
    };

    void runOne() {
        if (_pieces.empty()) {
            _timer.stop();
            return;
        }
        const Piece piece = std::move(_pieces.front());
        _pieces.pop_front();
        if (_pieces.empty()) {
            _timer.stop();
        }
        if (piece.owner) {
            piece.run();
        }
    }

    QTimer _timer;
    std::deque<Piece> _pieces;
};

// Goes with the application object.
Turns& turns() {
    static QPointer<Turns> made;
    if (!made) {
        made = new Turns(QCoreApplication::instance());
    }
    return *made;
}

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
            // Once the paint and everything already waiting are done, in a pass of its own.
            turns().add(this, [this] {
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
