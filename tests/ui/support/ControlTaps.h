#pragma once

#include "TouchDriver.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <string>

class UIControl;
class UIView;

// Notes which controls of a window a tap reached: a button's tap (touch up inside) or the
// beginning of a field's editing. Watches every control on display when it is made or re-armed.
class ControlTaps : public QObject {
public:
    explicit ControlTaps(QWidget* window);

    // Forgets what was noted and watches the controls on display now.
    void rearm();
    // The controls reached since, by accessibility identifier (or class name and tag).
    QStringList reached() const;
    static QString nameOf(const UIControl* control);

private:
    QPointer<QWidget> _window;
    QList<QPointer<UIControl>> _watched;
    QStringList _reached;
};

inline const char* edgeName(TouchDriver::Edge edge) {
    switch (edge) {
    case TouchDriver::Edge::Top:
        return "Top";
    case TouchDriver::Edge::Bottom:
        return "Bottom";
    case TouchDriver::Edge::Left:
        return "Left";
    case TouchDriver::Edge::Right:
        return "Right";
    }
    return "";
}

inline constexpr TouchDriver::Edge allEdges[] = {TouchDriver::Edge::Top, TouchDriver::Edge::Bottom,
                                                 TouchDriver::Edge::Left, TouchDriver::Edge::Right};
