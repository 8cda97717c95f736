#include "Accessibility.h"
#include "AccessibleIndex.h"
#include "AccessibleTree.h"

#include "UIButton.h"
#include "UINavigationController.h"
#include "UIPickerView.h"
#include "UITableView.h"
#include "UITableViewCell.h"
#include "UITextField.h"
#include "UITextView.h"
#include "UIView.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

#include <cmath>

// The accessible interfaces of the toolkit's views. Qt asks the factory for each class of an
// object from the most derived up, so every view (the screens' own subclasses too) gets the one
// interface below, which reads the view through AccessibleTree.
namespace {

// A tap as a finger makes it, straight at the view that takes the view's taps, so the press of
// an assistive client does what the tap does (highlight, the control's actions, a row's selection).
void tap(QWidget* receiver, QPointF at) {
    const QPointF global = receiver->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &release);
}

// A tap through the window's event path, where the screens' tap recognisers see it too.
void tapThroughWindow(QWidget* widget, QPointF at) {
    QWidget* topLevel = widget->window();
    QWindow* handle = topLevel->windowHandle();
    if (!handle) {
        return;
    }
    const QPointF point = widget->mapTo(topLevel, at);
    const QPointF global = topLevel->mapToGlobal(point);
    QMouseEvent press(QEvent::MouseButtonPress, point, point, global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, point, global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &release);
}

// Where a wheel draws the row that many rows from its band: nearer the edges rows are squeezed.
QPointF pickerRow(const UIPickerView* picker, int rowsFromBand) {
    const CGRect wheel = picker->rectForComponent(0);
    const double radius = picker->bounds().height / 2;
    return {wheel.x + wheel.width / 2,
            radius + radius * std::sin(rowsFromBand * UIPickerView::rowHeight / radius)};
}

void press(QWidget* widget) {
    if (auto* field = qobject_cast<UITextField*>(widget)) {
        field->becomeFirstResponder();
        return;
    }
    if (auto* picker = qobject_cast<UIPickerView*>(widget)) {
        tapThroughWindow(picker, pickerRow(picker, 0)); // picks the row in the band
        return;
    }
    const QPointF centre = QRectF(widget->rect()).center();
    if (qobject_cast<UIButton*>(widget)) {
        tap(widget, centre);
        return;
    }
    // A row and its delete control take their taps through the table.
    for (QWidget* ancestor = widget->parentWidget(); ancestor;
         ancestor = ancestor->parentWidget()) {
        if (auto* table = qobject_cast<UITableView*>(ancestor)) {
            tap(table, widget->mapTo(table, centre));
            return;
        }
    }
}

class AccessibleView : public QAccessibleWidget {
public:
    explicit AccessibleView(QWidget* widget)
        : QAccessibleWidget(widget, AccessibleTree::roleOf(widget)) {}

    QAccessible::Role role() const override { return AccessibleTree::roleOf(widget()); }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name:
            return AccessibleTree::nameOf(widget());
        case QAccessible::Description:
            return AccessibleTree::descriptionOf(widget());
        case QAccessible::Value:
            return AccessibleTree::valueOf(widget());
        default:
            return {};
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = AccessibleTree::stateOf(widget());
        state.offscreen = QAccessibleWidget::state().offscreen;
        return state;
    }

    int childCount() const override {
        return static_cast<int>(AccessibleTree::childrenOf(widget()).size());
    }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = AccessibleTree::childrenOf(widget());
        return index >= 0 && index < children.size()
                   ? QAccessible::queryAccessibleInterface(children.at(index))
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) {
            return -1;
        }
        auto* object = qobject_cast<QWidget*>(child->object());
        return static_cast<int>(AccessibleTree::childrenOf(widget()).indexOf(object));
    }

    QAccessibleInterface* parent() const override {
        if (QWidget* ancestor = AccessibleTree::parentOf(widget())) {
            return QAccessible::queryAccessibleInterface(ancestor);
        }
        return QAccessible::queryAccessibleInterface(qApp);
    }

    // The topmost node under the point: later views lie over earlier ones.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QList<QWidget*> children = AccessibleTree::childrenOf(widget());
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            QAccessibleInterface* child = QAccessible::queryAccessibleInterface(*it);
            if (child && child->rect().contains(x, y)) {
                return child;
            }
        }
        return nullptr;
    }

    // A wheel also turns a row at a time, as a tap on the row above or below its band does.
    QStringList actionNames() const override {
        if (qobject_cast<UIPickerView*>(widget())) {
            return {pressAction(), increaseAction(), decreaseAction()};
        }
        return AccessibleTree::isPressable(widget()) ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString& action) override {
        if (AccessibleTree::stateOf(widget()).disabled) {
            return;
        }
        if (auto* picker = qobject_cast<UIPickerView*>(widget());
            picker && (action == increaseAction() || action == decreaseAction())) {
            tap(picker, pickerRow(picker, action == increaseAction() ? 1 : -1));
        } else if (action == pressAction() && AccessibleTree::isPressable(widget())) {
            press(widget());
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// A field's text as it shows, read-only: typing goes through the field's keyboard and delegate.
// A hidden entry shows nothing.
class FieldText : public QAccessibleTextInterface {
public:
    explicit FieldText(QWidget* field) : _field(field) {}

    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return characterCount(); }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        return shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = offset;
        *endOffset = offset;
        return {};
    }

private:
    QString shown() const { return _field ? AccessibleTree::valueOf(_field) : QString(); }

    QPointer<QWidget> _field;
};

class AccessibleField : public AccessibleView {
public:
    explicit AccessibleField(QWidget* field) : AccessibleView(field), _text(field) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(&_text);
        }
        return AccessibleView::interface_cast(type);
    }

private:
    FieldText _text;
};

// The Qt editor inside a field or text view, which takes the keyboard focus: it reads as the
// field it serves, so a focus change names the field and never shows a hidden entry's text.
class AccessibleEditor : public QAccessibleWidget {
public:
    explicit AccessibleEditor(QWidget* editor) : QAccessibleWidget(editor) {}

    QAccessible::Role role() const override {
        return owner() ? owner()->role() : QAccessible::NoRole;
    }
    QString text(QAccessible::Text kind) const override {
        return owner() ? owner()->text(kind) : QString();
    }
    QAccessible::State state() const override {
        return owner() ? owner()->state() : QAccessible::State();
    }
    QAccessibleInterface* parent() const override { return owner(); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QStringList actionNames() const override { return {}; }
    void doAction(const QString&) override {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface && owner()) {
            return owner()->interface_cast(type);
        }
        return nullptr;
    }

private:
    QAccessibleInterface* owner() const {
        return QAccessible::queryAccessibleInterface(widget()->parentWidget());
    }
};

QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    if (className == QLatin1String("QLineEdit") || className == QLatin1String("QPlainTextEdit")) {
        QWidget* owner = widget->parentWidget();
        if (qobject_cast<UITextField*>(owner) || qobject_cast<UITextView*>(owner)) {
            return new AccessibleEditor(widget);
        }
        return nullptr;
    }
    if (className == QLatin1String("UITableViewIndex")) {
        return makeAccessibleIndex(widget);
    }
    if (className == QLatin1String("UITextField")) {
        return new AccessibleField(widget);
    }
    if (className == QLatin1String("UIView")) {
        return new AccessibleView(widget);
    }
    return nullptr;
}
} // namespace

namespace Accessibility {

void install() {
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    Q_UNUSED(installed);
}

void screenViewLoaded(UIViewController* screen, UIView* view) {
    if (view && !qobject_cast<UINavigationController*>(screen)) {
        view->setProperty(AccessibleTree::screenProperty, true);
    }
}

void screenDidAppear(UIViewController* screen) {
    if (!screen->isViewLoaded() || qobject_cast<UINavigationController*>(screen)) {
        return;
    }
    QAccessibleEvent event(screen->view(), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

void alertDidShow(UIView* alert) {
    QAccessibleEvent event(alert, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

} // namespace Accessibility
