#include "FrameAnimation.h"

#include "UIView.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QVariantAnimation>

#include <memory>

namespace {
// One animateWithDuration call: its moves still under way, and whether all ended where they
// were sent.
struct Batch {
    int duration = 0;
    int pending = 0;
    bool collecting = true;
    bool finished = true;
    std::function<void(bool)> completion;

    void completeIfDone() {
        if (collecting || pending > 0 || !completion) {
            return;
        }
        auto callback = std::move(completion);
        completion = nullptr;
        callback(finished);
    }
};

std::shared_ptr<Batch> collecting;
int running = 0;
} // namespace

void FrameAnimation::run(double seconds, const std::function<void()>& animations,
                         std::function<void(bool finished)> completion) {
    auto batch = std::make_shared<Batch>();
    batch->duration = qMax(0, qRound(seconds * 1000));
    batch->completion = std::move(completion);
    // Blocks may nest: a frame set in the inner one moves with the inner one's duration.
    std::shared_ptr<Batch> outer = collecting;
    collecting = batch;
    if (animations) {
        animations();
    }
    collecting = outer;
    batch->collecting = false;
    batch->completeIfDone();
}

bool FrameAnimation::move(UIView* view, const QRect& from) {
    if (QVariantAnimation* previous = view->_frameAnimation) {
        // Cut short: the view goes on from where it stands now.
        previous->stop();
        delete previous;
    }
    const QRect to = view->_frame.toQRect();
    std::shared_ptr<Batch> batch = collecting;
    if (!batch || !UIView::areAnimationsEnabled() || batch->duration == 0 || from == to ||
        !view->isVisible()) {
        return false;
    }
    auto* animation = new QVariantAnimation(view);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(batch->duration);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    view->_frameAnimation = animation;
    ++batch->pending;
    ++running;
    QObject::connect(animation, &QVariantAnimation::valueChanged, view,
                     [view](const QVariant& value) { view->setGeometry(value.toRect()); });
    auto arrived = std::make_shared<bool>(false);
    QObject::connect(animation, &QVariantAnimation::finished, view, [view, arrived] {
        *arrived = true;
        view->setGeometry(view->_frame.toQRect());
    });
    // Ends the move in every case: arrived, cut short, or its view released. The completion
    // runs from the main loop, never in the middle of releasing a view.
    QObject::connect(animation, &QObject::destroyed, [batch, arrived] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [batch, arrived] {
                --running;
                --batch->pending;
                batch->finished = batch->finished && *arrived;
                batch->completeIfDone();
            },
            Qt::QueuedConnection);
    });
    QObject::connect(animation, &QVariantAnimation::finished, animation, &QObject::deleteLater);
    animation->start();
    return true;
}

bool FrameAnimation::isRunning() {
    return running > 0;
}
