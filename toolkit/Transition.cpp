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

void slide(QWidget* widget, QPoint from, QPoint to, bool animated, std::function<void()> done) {
    if (!animated || !UIView::areAnimationsEnabled() || !widget) {
        if (widget) {
            widget->move(to);
        }
        if (done) {
            done();
        }
        return;
    }
    widget->move(from);
    auto* animation = new QVariantAnimation;
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(durationMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    QPointer<QWidget> target(widget);
    QObject::connect(animation, &QVariantAnimation::valueChanged, [target](const QVariant& value) {
        if (target) {
            target->move(value.toPoint());
        }
    });
    ++running;
    QObject::connect(animation, &QVariantAnimation::finished, [target, to, done] {
        if (target) {
            target->move(to);
        }
        --running;
        if (done) {
            done();
        }
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool isRunning() {
    return running > 0;
}

} // namespace Transition
