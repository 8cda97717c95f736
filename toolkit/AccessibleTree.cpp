/*
 * Decides from a widget's class, texts and flags how it shows to assistive clients, without
 * keeping anything of its own. presenceOf is the base: collectChildren walks down by it and
 * parentOf walks up by it, so both see the same nodes. childrenOf then takes away what a row's
 * name already says and what a screen or alert covers. Role, name, value and state are worked out
 * separately by chains of class tests, where the first match wins. A new kind of view therefore
 * has to be considered in each chain.
 */
#include "AccessibleTree.h"

#include "AlertOverlay.h"
#include "KeyboardView.h"
#include "NumberPadView.h"
#include "UIActivityIndicatorView.h"
#include "UIButton.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UINavigationBar.h"
#include "UIPickerView.h"
#include "UIPickerViewDataSource.h"
#include "UITableView.h"
#include "UITableViewCell.h"
#include "UITableViewHeaders.h"
#include "UITableViewIndex.h"
#include "UITextField.h"
#include "UITextView.h"
#include "UIToolbar.h"
#include "UIWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QStringList>

#include <algorithm>

namespace AccessibleTree {
namespace {

// Matches subclasses too and gives null for a null widget, so callers can pass a missing parent
// straight in. Since subclasses match, the order of tests in the functions below matters.
template <class T> const T* as(const QWidget* widget) {
    return qobject_cast<const T*>(widget);
}

// Recognises the delete control by identity, not class: it is whatever widget its parent cell
// returns as its deleteControl(). Gives that cell, or null for other widgets.
const UITableViewCell* cellWhoseDeleteControl(const QWidget* widget) {
    const auto* cell = as<UITableViewCell>(widget->parentWidget());
    return cell && cell->deleteControl() == widget ? cell : nullptr;
}

// A widget without the property gives an invalid variant, which reads as false.
bool isScreen(const QWidget* widget) {
    return widget->property(screenProperty).toBool();
}

QString headerTitles(const UITableViewHeaders* headers) {
    QStringList titles;
    const auto* table = as<UITableView>(headers->parentWidget());
    if (!table) {
        return {};
    }
    for (const UITableViewHeaders::Strip& strip : headers->strips()) {
        // Sections without a title, or with an empty one, are left out, so the joined text has no
        // stray commas: "A", none and "B" give "A, B".
        if (const std::optional<QString> title = table->titleForHeaderInSection(strip.section);
            title && !title->isEmpty()) {
            titles.append(*title);
        }
    }
    return titles.join(QStringLiteral(", "));
}

// The texts of the labels in a view, in their order, for a row that shows them side by side.
void collectTexts(const QWidget* widget, QStringList& texts) {
    for (QObject* object : widget->children()) {
        const auto* child = qobject_cast<const QWidget*>(object);
        // isHidden() is true for a view hidden itself, not for one whose ancestor is hidden, so a
        // row's texts can be gathered before the row is on display.
        if (!child || child->isHidden()) {
            continue;
        }
        // A label with text is taken as a whole and not searched further. An empty label falls
        // through to the search of its children.
        if (const auto* label = as<UILabel>(child); label && !label->text().isEmpty()) {
            texts.append(label->text());
        } else {
            collectTexts(child, texts);
        }
    }
}

// Starts at the content view, so texts elsewhere in the cell, such as on its delete control, stay
// out of the name.
QString cellName(const UITableViewCell* cell) {
    QStringList texts;
    collectTexts(cell->contentView(), texts);
    return texts.join(QStringLiteral(", "));
}

// Finds labels at any depth and counts empty and hidden ones as well, unlike collectTexts.
bool hasLabel(const QWidget* widget) {
    return !widget->findChildren<UILabel*>().isEmpty();
}

// A button without a title reads as the labels on it (a status line, a station's number).
QString buttonName(const UIButton* button) {
    if (!button->currentTitle().isEmpty()) {
        return buttonName(button);
    }
    QStringList texts;
    collectTexts(button, texts);
    return texts.join(QStringLiteral(", "));
}

// Views read as one unit: childrenOf gives nothing for them, whatever subviews they are built
// from. The letter index is among them because its letters are not widgets; AccessibleIndex
// supplies those itself.
bool isControl(const QWidget* widget) {
    return as<UIButton>(widget) || as<UILabel>(widget) || as<UITextField>(widget) ||
           as<UIImageView>(widget) || as<UITextView>(widget) ||
           as<UIActivityIndicatorView>(widget) || as<UIPickerView>(widget) ||
           as<UITableViewIndex>(widget) || as<UITableViewHeaders>(widget) ||
           cellWhoseDeleteControl(widget);
}

void collectChildren(const QWidget* widget, QList<QWidget*>& nodes) {
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child) {
            continue;
        }
        // A node ends the descent, as its own children are asked for separately. A container's
        // children take its place in the list, and a silent view takes its whole subtree with it.
        // Qt keeps children in stacking order, so later nodes lie on top, which childrenOf relies
        // on.
        switch (presenceOf(child)) {
        case Presence::Node:
            nodes.append(child);
            break;
        case Presence::PassesChildrenUp:
            collectChildren(child, nodes);
            break;
        case Presence::Silent:
            break;
        }
    }
}
} // namespace

// The tests run from the strongest to the weakest. Being hidden beats everything, an accessibility
// label beats the rules for each class, and a view that matches nothing is a plain container.
Presence presenceOf(const QWidget* widget) {
    // Top-level widgets other than the toolkit's own windows are kept out of the tree.
    if (widget->isHidden() || (widget->isWindow() && !as<UIWindow>(widget))) {
        return Presence::Silent;
    }
    const auto* view = as<UIView>(widget);
    // A plain Qt widget has no accessibility label to ask for and is always a node, such as the
    // editor inside a field.
    if (!view) {
        return Presence::Node;
    }
    // Comes before the class rules, so a picture or an empty label that was given a name is read
    // after all.
    if (!view->accessibilityLabel().isEmpty()) {
        return Presence::Node;
    }
    if (const auto* label = as<UILabel>(widget)) {
        return label->text().isEmpty() ? Presence::Silent : Presence::Node;
    }
    if (as<UIImageView>(widget)) {
        return Presence::Silent; // a picture without a name is decoration
    }
    if (const auto* button = as<UIButton>(widget);
        button && hasLabel(button) && buttonName(button).isEmpty()) {
        return Presence::Silent; // its labels are empty: nothing shows that could be pressed
    }
    if (const auto* headers = as<UITableViewHeaders>(widget)) {
        return headerTitles(headers).isEmpty() ? Presence::Silent : Presence::Node;
    }
    if (isControl(widget) || as<UIWindow>(widget) || as<AlertOverlay>(widget) ||
        as<UITableView>(widget) || as<UITableViewCell>(widget) || as<UINavigationBar>(widget) ||
        as<UIToolbar>(widget) || as<KeyboardView>(widget) || isScreen(widget)) {
        return Presence::Node;
    }
    return Presence::PassesChildrenUp;
}

QList<QWidget*> childrenOf(const QWidget* widget) {
    QList<QWidget*> nodes;
    if (isControl(widget)) {
        return nodes;
    }
    collectChildren(widget, nodes);
    // With an accessibility label of its own the row no longer reads out its labels, so they stay
    // as children.
    if (const auto* cell = as<UITableViewCell>(widget);
        cell && cell->accessibilityLabel().isEmpty()) {
        // The row's labels are its name.
        nodes.removeIf([](const QWidget* node) { return as<UILabel>(node) != nullptr; });
    }
    // An alert, or a screen presented over others, takes every touch meant for what lies under
    // it: what it covers cannot be reached, so it is not read either. Screens side by side (one
    // sliding out as the next slides in) cover nothing of each other.
    const auto area = [widget](const QWidget* node) {
        // Nodes can come from different depths, so their areas are compared in the coordinates of
        // the common ancestor. mapTo needs that ancestor, and collectChildren only finds widgets
        // below it.
        return QRect(node->mapTo(widget, QPoint()), node->size());
    };
    // Searches from the topmost node down. Index 0 is left out, as nothing lies under it.
    for (qsizetype index = nodes.size() - 1; index > 0; --index) {
        const QWidget* cover = nodes.at(index);
        const QRect covered = area(cover);
        if (as<AlertOverlay>(cover) || isScreen(cover)) {
            // Only nodes wholly inside the cover go. With a screen, a bar and an alert over both,
            // just the alert is left. A screen sliding in at x 160 over one at x 0, both 320 wide,
            // removes nothing.
            nodes.erase(
                std::remove_if(nodes.begin(), nodes.begin() + index,
                               [&](const QWidget* node) { return covered.contains(area(node)); }),
                nodes.begin() + index);
            // The erase has shifted the positions, and only the topmost cover is applied, so the
            // search ends here.
            break;
        }
    }
    return nodes;
}

QWidget* parentOf(const QWidget* widget) {
    if (widget->isWindow()) {
        return nullptr;
    }
    QWidget* ancestor = widget->parentWidget();
    // Stops at a window even if it is no node, so the walk does not leave it. Covering is not
    // considered here: a view that childrenOf leaves out as covered still gets its ancestor.
    while (ancestor && presenceOf(ancestor) != Presence::Node && !ancestor->isWindow()) {
        ancestor = ancestor->parentWidget();
    }
    return ancestor;
}

// The first matching class decides. The screen mark is tested late, so a table that is itself a
// screen's view is a list and not a pane.
QAccessible::Role roleOf(const QWidget* widget) {
    if (as<UIWindow>(widget)) {
        return QAccessible::Window;
    }
    if (as<AlertOverlay>(widget)) {
        return QAccessible::AlertMessage;
    }
    if (as<UITextField>(widget)) {
        return QAccessible::EditableText;
    }
    if (as<UIButton>(widget) || cellWhoseDeleteControl(widget)) {
        return QAccessible::Button;
    }
    if (as<UILabel>(widget) || as<UITextView>(widget)) {
        return QAccessible::StaticText;
    }
    if (as<UIImageView>(widget)) {
        return QAccessible::Graphic;
    }
    if (as<UITableViewCell>(widget)) {
        return QAccessible::ListItem;
    }
    if (as<UITableView>(widget)) {
        return QAccessible::List;
    }
    if (as<UITableViewHeaders>(widget)) {
        return QAccessible::Heading;
    }
    if (as<UITableViewIndex>(widget)) {
        return QAccessible::List;
    }
    if (as<UIPickerView>(widget)) {
        return QAccessible::SpinBox;
    }
    if (as<UIActivityIndicatorView>(widget)) {
        return QAccessible::Animation;
    }
    if (as<UINavigationBar>(widget)) {
        return QAccessible::TitleBar;
    }
    if (as<UIToolbar>(widget)) {
        return QAccessible::ToolBar;
    }
    if (isScreen(widget)) {
        return QAccessible::Pane;
    }
    // What is left is read as a group: keyboards, containers that are nodes only because of their
    // label, and plain Qt widgets.
    return QAccessible::Grouping;
}

namespace {
// Declared ahead because nameOf, which is public, uses it before its definition in the reopened
// unnamed namespace below.
QString ownName(const QWidget* widget);
}

// Read as one line: a label's line breaks and the spaces that set out columns are layout.
QString nameOf(const QWidget* widget) {
    // simplified() trims the ends and turns each run of white space into one space, so "Antal:\n
    // 12 " reads as "Antal: 12".
    return ownName(widget).simplified();
}

namespace {
QString ownName(const QWidget* widget) {
    // A label set on the view wins over whatever the view shows, in line with presenceOf.
    if (const auto* view = as<UIView>(widget); view && !view->accessibilityLabel().isEmpty()) {
        return view->accessibilityLabel();
    }
    // The control says which row it deletes: for a row with the one text "4711 række 0" the name
    // is "Slet 4711 række 0".
    if (const auto* cell = cellWhoseDeleteControl(widget)) {
        return QStringLiteral("Slet ") + cellName(cell);
    }
    if (const auto* window = as<UIWindow>(widget)) {
        return window->windowTitle().isEmpty() ? QApplication::applicationDisplayName()
                                               : window->windowTitle();
    }
    if (const auto* alert = as<AlertOverlay>(widget)) {
        return alert->title();
    }
    if (const auto* label = as<UILabel>(widget)) {
        return label->text();
    }
    if (const auto* button = as<UIButton>(widget)) {
        return button->currentTitle();
    }
    if (const auto* field = as<UITextField>(widget)) {
        // The placeholder serves as the field's name; what has been typed is its value, from
        // valueOf.
        return field->placeholder();
    }
    if (const auto* text = as<UITextView>(widget)) {
        return text->text();
    }
    if (const auto* cell = as<UITableViewCell>(widget)) {
        return cellName(cell);
    }
    if (const auto* headers = as<UITableViewHeaders>(widget)) {
        return headerTitles(headers);
    }
    if (as<UITableViewIndex>(widget)) {
        return QStringLiteral("Bogstavindeks");
    }
    if (const auto* bar = as<UINavigationBar>(widget)) {
        return bar->title();
    }
    if (as<UIActivityIndicatorView>(widget)) {
        return QStringLiteral("Venter på svar");
    }
    // Tested before KeyboardView, so a number pad that is also a KeyboardView keeps its own name.
    if (as<NumberPadView>(widget)) {
        return QStringLiteral("Taltastatur");
    }
    if (as<KeyboardView>(widget)) {
        return QStringLiteral("Tastatur");
    }
    if (as<UIToolbar>(widget)) {
        return QStringLiteral("Værktøjslinje");
    }
    // Lists, pickers and screens without an accessibility label end here and have no name.
    return {};
}
} // namespace

QString descriptionOf(const QWidget* widget) {
    if (const auto* alert = as<AlertOverlay>(widget)) {
        return alert->message();
    }
    return {};
}

QString valueOf(const QWidget* widget) {
    if (const auto* field = as<UITextField>(widget)) {
        // A hidden entry reads as the dots it shows.
        const auto* editor = field->findChild<QLineEdit*>();
        return field->isSecureTextEntry() ? (editor ? editor->text() : QString()) : field->text();
    }
    if (const auto* picker = as<UIPickerView>(widget)) {
        // The delegate takes a picker that is not const; the cast is for that call alone.
        auto* shown = const_cast<UIPickerView*>(picker);
        QStringList titles;
        for (int component = 0; component < picker->numberOfComponents(); ++component) {
            const int row = picker->selectedRowInComponent(component);
            // A wheel without a chosen row, or a picker without a delegate, adds nothing. Two
            // wheels showing 12 and 30 give "12, 30".
            if (row >= 0 && picker->delegate()) {
                titles.append(picker->delegate()->titleForRow(shown, row, component));
            }
        }
        return titles.join(QStringLiteral(", "));
    }
    return {};
}

QAccessible::State stateOf(const QWidget* widget) {
    QAccessible::State state;
    // isVisible() also takes the ancestors into account, so a view in a hidden parent is invisible
    // though not hidden itself.
    state.invisible = !widget->isVisible();
    if (const auto* control = as<UIControl>(widget)) {
        state.disabled = !control->isEnabled();
        // Highlighting counts as pressed for buttons only; other controls can be highlighted
        // without saying so.
        state.pressed = control->isHighlighted() && as<UIButton>(widget);
    }
    if (isPressable(widget)) {
        state.focusable = true;
    }
    if (const auto* field = as<UITextField>(widget)) {
        state.editable = field->isEnabled();
        state.focused = field->isFirstResponder();
        state.passwordEdit = field->isSecureTextEntry();
    }
    if (const auto* cell = as<UITableViewCell>(widget)) {
        state.selectable = true;
        state.selected = cell->isSelected();
        // Only a row with a checkmark is checkable at all, so other rows are not read out as
        // unchecked boxes.
        if (cell->accessoryType() == UITableViewCellAccessoryCheckmark) {
            state.checkable = true;
            state.checked = true;
        }
    }
    if (as<AlertOverlay>(widget)) {
        // Fits childrenOf, which leaves out what an alert covers.
        state.modal = true;
    }
    if (as<UITextView>(widget) || as<UILabel>(widget)) {
        state.readOnly = true;
    }
    return state;
}

// Decides both the focusable state and whether AccessibleView offers a press. A class added here
// must also be handled by press() there: fields, pickers and buttons have their own branch, and
// the rest are tapped through an enclosing table.
bool isPressable(const QWidget* widget) {
    return as<UIButton>(widget) || as<UITextField>(widget) || as<UITableViewCell>(widget) ||
           as<UIPickerView>(widget) || cellWhoseDeleteControl(widget);
}

} // namespace AccessibleTree
