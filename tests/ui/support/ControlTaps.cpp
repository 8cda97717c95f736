/*
 * Hooks a target onto the visible controls of a window and collects the names of those a tap
 * reaches. The constructor arms it; rearm starts a new record and takes in controls that have
 * appeared since.
 */
#include "ControlTaps.h"

#include "UIControl.h"

ControlTaps::ControlTaps(QWidget* window) : _window(window) {
    rearm();
}

QString ControlTaps::nameOf(const UIControl* control) {
    const QString identifier = control->accessibilityIdentifier();
    return identifier.isEmpty() ? QStringLiteral("%1 %2")
                                      .arg(QString::fromLatin1(control->metaObject()->className()))
                                      .arg(control->tag())
                                : identifier;
}

void ControlTaps::rearm() {
    _reached.clear();
    if (!_window) {
        return;
    }
    for (UIControl* control : _window->findChildren<UIControl*>()) {
        // A control already watched is skipped, since a second target would note each tap twice.
        if (!control->isVisible() || _watched.contains(control)) {
            continue;
        }
        _watched.append(control);
        // The target may outlive the control's use, so it checks a guarded pointer.
        QPointer<UIControl> watched(control);
        control->addTarget(
            this,
            [this, watched](QObject*) {
                if (watched) {
                    _reached.append(nameOf(watched));
                }
            },
            UIControlEventTouchUpInside | UIControlEventEditingDidBegin);
    }
}

QStringList ControlTaps::reached() const {
    return _reached;
}
