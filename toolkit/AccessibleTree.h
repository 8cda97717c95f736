#pragma once

#include <QAccessible>
#include <QList>
#include <QString>

class QWidget;

// How the toolkit's views appear in the accessibility tree: which views are nodes of it, which
// pass their children up (plain containers) and which say nothing (hidden views, empty labels,
// pictures without a name); and each node's role, name, value and state.
namespace AccessibleTree {

// The property that marks a screen's view, set when the screen gets its view.
inline constexpr const char* screenProperty = "accessibleScreen";

enum class Presence { Node, PassesChildrenUp, Silent };
Presence presenceOf(const QWidget* widget);

// The nodes directly under a node, in the order of the views; none for a control, which is
// read as a whole.
QList<QWidget*> childrenOf(const QWidget* widget);
// The nearest ancestor that is a node, or null for a window.
QWidget* parentOf(const QWidget* widget);

QAccessible::Role roleOf(const QWidget* widget);
QString nameOf(const QWidget* widget);
QString descriptionOf(const QWidget* widget);
// A field's text (never a hidden entry's), a picker's row.
QString valueOf(const QWidget* widget);
QAccessible::State stateOf(const QWidget* widget);
// Whether a press does what a tap does.
bool isPressable(const QWidget* widget);

} // namespace AccessibleTree
