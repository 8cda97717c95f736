#include "Transition.h"

#include "UIView.h"

#include <QEasingCurve>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace {
int running = 0;
} // namespace

namespace Transition {

void run(QObject* owner, bool animated, std::function<void(double progress)> step,
         std::function<void()> done) {
    if (!animated || !UIView::areAnimationsEnabled() || !owner) {
        if (owner && step) {
            step(1);
        }
        if (done) {
            done();
        }
        return;
    }
    auto* animation = new QVariantAnimation;
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(durationMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    QPointer<QObject> target(owner);
    QObject::connect(animation, &QVariantAnimation::valueChanged,
                     [target, step](const QVariant& value) {
                         if (target && step) {
                             step(value.toDouble());
                         }
                     });
    ++running;
    QObject::connect(animation, &QVariantAnimation::finished, [target, step, done] {
        if (target && step) {
            step(1);
        }
        --running;
        if (done) {
            done();
        }
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void slide(QWidget* widget, QPoint from, QPoint to, bool animated, std::function<void()> done) {
    if (widget && animated && UIView::areAnimationsEnabled()) {
        widget->move(from);
    }
    run(
        widget, animated,
        [widget, from, to](double progress) {
            widget->move(progress >= 1 ? to : from + (to - from) * progress);
        },
        std::move(done));
}

bool isRunning() {
    return running > 0;
}

} // namespace Transition
