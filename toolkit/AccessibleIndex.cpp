/*
 * Gives a table's letter index an accessible list whose children are its letters. The letters are
 * not widgets, so each gets an interface without an object, registered with Qt by id the first
 * time it is asked for. Titles are read from the table at every call and not stored, so names and
 * counts follow the table. A press on a letter becomes a mouse press and release at the middle of
 * its area, sent to the index view.
 */
#include "AccessibleIndex.h"

#include "AccessibleTree.h"
#include "UITableView.h"
#include "UITableViewIndex.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPointer>

#include <vector>

namespace {

// The index finds its table as its parent widget. A null index, or a parent that is not a
// UITableView, gives an empty list, which in turn means no children and no valid entries.
QStringList titlesOf(const UITableViewIndex* index) {
    const auto* table = index ? qobject_cast<const UITableView*>(index->parentWidget()) : nullptr;
    return table ? table->sectionIndexTitles() : QStringList{};
}

// One letter: not a view of its own, so it lives in Qt's cache of interfaces by its id.
class IndexEntry : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    IndexEntry(UITableViewIndex* index, int position) : _index(index), _position(position) {}

    // An entry stays registered when the table gets fewer titles, so validity is worked out anew:
    // with three titles, position 2 is valid and position 3 is not.
    bool isValid() const override { return _position < titlesOf(_index).size(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return _index ? QAccessible::queryAccessibleInterface(_index) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        // value() gives an empty string for a position past the end, so an outdated entry has no
        // name instead of failing.
        return kind == QAccessible::Name ? titlesOf(_index).value(_position) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!_index) {
            return {};
        }
        const CGRect entry = _index->rectForEntry(_position);
        // Accessibility rectangles are in screen coordinates, so the corner is mapped from the
        // index view; fractions are cut off by the casts.
        return {_index->mapToGlobal(QPoint(static_cast<int>(entry.x), static_cast<int>(entry.y))),
                QSize(static_cast<int>(entry.width), static_cast<int>(entry.height))};
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !_index || !_index->isVisible();
        state.focusable = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: with two base classes, the action part lies at another address than
        // the object itself, and Qt reads the returned void pointer as exactly that part.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action != pressAction() || !_index || !isValid()) {
            return;
        }
        // The tap goes to the middle of the letter: an entry at x 300, y 20, 20 wide and 10 high
        // is tapped at (310, 25).
        const CGRect entry = _index->rectForEntry(_position);
        const QPointF at(entry.x + entry.width / 2, entry.y + entry.height / 2);
        const QPointF global = _index->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(_index, &press);
        // The left button is the one that changed, but no button is held any more, hence NoButton
        // as the state after the release.
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(_index, &release);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Becomes null when the view is destroyed, as the entry itself is kept by Qt's cache and not
    // by the view.
    QPointer<UITableViewIndex> _index;
    int _position;
};

class AccessibleIndex : public QAccessibleWidget {
public:
    explicit AccessibleIndex(QWidget* index) : QAccessibleWidget(index, QAccessible::List) {}
    // Entries have no QObject whose destruction would make Qt drop them, so they must be removed
    // by id here or they would stay in the cache.
    ~AccessibleIndex() override {
        for (QAccessible::Id id : _entries) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? AccessibleTree::nameOf(widget()) : QString();
    }
    QAccessibleInterface* parent() const override {
        QWidget* ancestor = AccessibleTree::parentOf(widget());
        return ancestor ? QAccessible::queryAccessibleInterface(ancestor) : nullptr;
    }
    int childCount() const override { return static_cast<int>(titles().size()); }
    QAccessibleInterface* child(int position) const override {
        if (position < 0 || position >= childCount()) {
            return nullptr;
        }
        // Fills up in order, so that an entry's place in the vector is its position: asking for 2
        // first registers 0, 1 and 2. Later calls return the same interface.
        while (static_cast<int>(_entries.size()) <= position) {
            auto* index = static_cast<UITableViewIndex*>(widget());
            _entries.push_back(QAccessible::registerAccessibleInterface(
                new IndexEntry(index, static_cast<int>(_entries.size()))));
        }
        return QAccessible::accessibleInterface(_entries.at(position));
    }
    // Looks only at entries already made, which is enough because child() is where they are handed
    // out. An entry past the present number of titles counts as no child.
    int indexOfChild(const QAccessibleInterface* entry) const override {
        for (int position = 0; position < static_cast<int>(_entries.size()); ++position) {
            if (QAccessible::accessibleInterface(_entries.at(position)) == entry) {
                return position < childCount() ? position : -1;
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int position = 0; position < childCount(); ++position) {
            if (QAccessibleInterface* entry = child(position); entry->rect().contains(x, y)) {
                return entry;
            }
        }
        return nullptr;
    }

private:
    QStringList titles() const { return titlesOf(static_cast<const UITableViewIndex*>(widget())); }

    // Ids by position, growing only. Mutable because the const child() registers entries when they
    // are first needed.
    mutable std::vector<QAccessible::Id> _entries;
};
} // namespace

QAccessibleInterface* makeAccessibleIndex(QWidget* index) {
    // A new object that the caller takes over; when it comes out of the accessibility factory,
    // Qt's cache does so.
    return new AccessibleIndex(index);
}
