/*
 * Plays a user's finger, mouse and keyboard against a window by sending synthetic Qt input to its
 * native window, and reads back what the views show. A gesture usually starts from a view, table
 * row, picker row or key, which is checked for being on display and turned into a point in the
 * window's coordinates. That point goes to press, release or drag, which map it to the native
 * window and send touch or mouse events as the driver was set up. A target that can't be reached
 * gives false, null or an empty optional instead of an event sent astray. Work that a gesture
 * leaves queued or animating is finished by settle or waitForTransitions, so call one of them
 * before reading results that depend on it.
 */
#include "TouchDriver.h"

#include "FrameAnimation.h"
#include "KeyboardDock.h"
#include "KeyboardView.h"
#include "TouchTargets.h"
#include "Transition.h"
#include "UIApplication.h"
#include "UIBarButtonItem.h"
#include "UIButton.h"
#include "UILabel.h"
#include "UIPickerView.h"
#include "UITableView.h"
#include "UITableViewCell.h"
#include "UITextField.h"
#include "UITextView.h"
#include "UIToolbar.h"
#include "UIWindow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointingDevice>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>

// The window may be null: window() then looks up the application's key window afresh at each call,
// so the driver follows a change of key window.
TouchDriver::TouchDriver(UIWindow* window, Input input) : _window(window), _input(input) {}

UIWindow* TouchDriver::window() const {
    if (_window) {
        return _window;
    }
    auto* application = UIApplication::sharedApplication();
    return application ? application->keyWindow() : nullptr;
}

// Several views may carry the same identifier, for example on a screen that is hidden behind
// another. The first visible one in the order of the child tree wins; the window itself is not
// among the candidates.
UIView* TouchDriver::find(const QString& identifier) const {
    UIWindow* shown = window();
    if (!shown) {
        return nullptr;
    }
    const QList<UIView*> candidates = shown->findChildren<UIView*>(identifier);
    for (UIView* view : candidates) {
        if (view->isVisible()) {
            return view;
        }
    }
    return nullptr;
}

// Needs a window, and a view that lies somewhere below it, as mapTo works only towards a parent.
// The centre is in whole points: a view of 100 by 44 gives (49, 21) in its own coordinates.
QPoint TouchDriver::windowPointOf(const UIView* view) const {
    return view->mapTo(window(), view->rect().center());
}

// childAt names the deepest widget at the point, often a label or image inside the view that is
// meant, so a descendant counts as a hit too. Another view lying on top, or a point outside the
// window, gives false.
bool TouchDriver::isHittable(const UIView* view, QPoint point) const {
    QWidget* hit = window()->childAt(point);
    return hit && (hit == view || view->isAncestorOf(hit));
}

// The gate for tap and pressAndHold. That the view belongs to this window is settled first,
// because windowPointOf relies on it. Only the centre is tried: a view whose centre is covered
// counts as covered even if its edges are free.
std::optional<QPoint> TouchDriver::reachablePoint(const UIView* view) const {
    if (!view || !window() || !view->isVisible() || UIWindow::of(view) != window()) {
        qWarning("TouchDriver: %s is not on display",
                 view ? qUtf8Printable(view->accessibilityIdentifier()) : "(none)");
        return std::nullopt;
    }
    const QPoint point = windowPointOf(view);
    if (!isHittable(view, point)) {
        qWarning("TouchDriver: %s is covered", qUtf8Printable(view->accessibilityIdentifier()));
        return std::nullopt;
    }
    return point;
}

// True means that the view's centre was reachable and the tap was sent there, not that the view
// reacted to it.
bool TouchDriver::tap(UIView* view) {
    const std::optional<QPoint> reachable = reachablePoint(view);
    if (!reachable) {
        return false;
    }
    const QPoint point = *reachable;
    tapAt({static_cast<double>(point.x()), static_cast<double>(point.y())});
    return true;
}

bool TouchDriver::tap(const QString& identifier) {
    UIView* view = find(identifier);
    if (!view) {
        qWarning("TouchDriver: no view %s on display", qUtf8Printable(identifier));
        return false;
    }
    return tap(view);
}

// The button is found through the toolbar that is the item's parent. An item with another parent,
// or none, gives false without a warning; a toolbar that returns no button for it ends in the
// warning of reachablePoint.
bool TouchDriver::tapBarButton(UIBarButtonItem* item) {
    auto* toolbar = item ? qobject_cast<UIToolbar*>(item->parent()) : nullptr;
    return toolbar && tap(toolbar->buttonForItem(item));
}

// Takes any point and checks nothing about what lies there. Fractions are cut off, so 59.5 becomes
// 59, and without a native window nothing is sent.
void TouchDriver::tapAt(CGPoint windowPoint) {
    const QPoint point(static_cast<int>(windowPoint.x), static_cast<int>(windowPoint.y));
    press(point);
    release(point);
}

// The area in window coordinates that should react to a finger, which may be larger than the view.
// A control's area comes from TouchTargets as a whole; for another view its own rect is placed in
// the window and grown to the minimum. No view or no window gives an empty rect.
CGRect TouchDriver::touchAreaOf(const UIView* view) const {
    if (!view || !window()) {
        return {};
    }
    if (const auto* control = qobject_cast<const UIControl*>(view)) {
        return TouchTargets::areaInWindow(control, window());
    }
    const QPoint origin = view->mapTo(window(), QPoint());
    return TouchTargets::grownToMinimum({static_cast<double>(origin.x()),
                                         static_cast<double>(origin.y()), view->frame().width,
                                         view->frame().height});
}

// The edge of the touch area can lie outside the view itself, where childAt would name some other
// widget. The tap is therefore sent without the test for cover that tap makes.
bool TouchDriver::tapAtTouchAreaEdge(UIView* view, Edge edge) {
    if (!view || !window() || !view->isVisible() || view->window() != window()) {
        qWarning("TouchDriver: %s is not on display",
                 view ? qUtf8Printable(view->accessibilityIdentifier()) : "(none)");
        return false;
    }
    tapInsideEdge(touchAreaOf(view), edge);
    return true;
}

// Rounding goes inwards, so that the point is still in the area after tapAt cuts off its fraction.
// An area from x 10.3 with width 44 ends at 54.3: left becomes 11.5 and right 53.5, and the taps
// land on columns 11 and 53.
void TouchDriver::tapInsideEdge(const CGRect& area, Edge edge) {
    // Half a point in from the edge's first row or column of whole points.
    const double left = std::ceil(area.x) + 0.5;
    const double top = std::ceil(area.y) + 0.5;
    const double right = std::floor(area.x + area.width) - 0.5;
    const double bottom = std::floor(area.y + area.height) - 0.5;
    switch (edge) {
    case Edge::Top:
        tapAt({area.midX(), top});
        break;
    case Edge::Bottom:
        tapAt({area.midX(), bottom});
        break;
    case Edge::Left:
        tapAt({left, area.midY()});
        break;
    case Edge::Right:
        tapAt({right, area.midY()});
        break;
    }
}

// The native window belongs to the top-level widget, which is the backdrop when the window has
// been put into one. It is null until that widget has been created natively, so callers test it
// before sending.
QWindow* TouchDriver::handle() const {
    return window() ? window()->window()->windowHandle() : nullptr;
}

// Needs a window. One that lies at (100, 50) in its top-level widget turns its point (20, 30) into
// (120, 80); one that is itself top-level leaves the point as it is.
QPoint TouchDriver::onHandle(QPoint windowPoint) const {
    return window()->mapTo(window()->window(), windowPoint);
}

void TouchDriver::press(QPoint windowPoint) {
    QWindow* target = handle();
    if (!target) {
        return;
    }
    if (_input == Input::TouchScreen) {
        // The object that touchEvent returns sends its touches when it is destroyed at the end of
        // the statement. Press and release must use the same touch id, here 0, to count as one
        // finger.
        QTest::touchEvent(target, touchScreen()).press(0, onHandle(windowPoint));
    } else {
        QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, onHandle(windowPoint));
    }
}

void TouchDriver::release(QPoint windowPoint) {
    QWindow* target = handle();
    if (!target) {
        return;
    }
    if (_input == Input::TouchScreen) {
        QTest::touchEvent(target, touchScreen()).release(0, onHandle(windowPoint));
    } else {
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, onHandle(windowPoint));
    }
}

// Leaves the finger down until lift is called, so that a test can look at the pressed state or
// wait for a long press.
bool TouchDriver::pressAndHold(UIView* view) {
    const std::optional<QPoint> reachable = reachablePoint(view);
    if (!reachable) {
        return false;
    }
    const QPoint point = *reachable;
    // The driver remembers one held point, so an earlier hold is ended before the new press. This
    // comes after the check of the target: a view that can't be reached leaves the earlier hold in
    // place.
    lift();
    press(point);
    _held = point;
    return true;
}

// The held point is cleared before the release is sent, so a second lift does nothing. The release
// goes to the point that was pressed, even if the view has moved since.
void TouchDriver::lift() {
    if (const std::optional<QPoint> held = std::exchange(_held, std::nullopt)) {
        release(*held);
    }
}

// Created at the first use and then shared by the drivers, so that press, move and release come
// from one device and Qt joins them into one touch.
QPointingDevice* TouchDriver::touchScreen() {
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

// Sends a touch whatever input the driver was set up with, and refuses without a warning. The view
// must be in the driven window. The test for the native window also makes sure that there is a
// window for windowPointOf to map to.
bool TouchDriver::touch(UIView* view) {
    if (!view || !view->isVisible() || !handle()) {
        return false;
    }
    const QPoint point = windowPointOf(view);
    if (!isHittable(view, point)) {
        return false;
    }
    QTest::touchEvent(handle(), touchScreen()).press(0, onHandle(point));
    QTest::touchEvent(handle(), touchScreen()).release(0, onHandle(point));
    return true;
}

// Both points are in window coordinates and are mapped once, before the press, so movement of the
// window's content during the drag doesn't shift the path. With steps of zero or less there is a
// press and a release but no move between them.
void TouchDriver::drag(CGPoint from, CGPoint to, int steps) {
    QWindow* target = handle();
    if (!target) {
        return;
    }
    const QPoint start = onHandle(QPoint(static_cast<int>(from.x), static_cast<int>(from.y)));
    const QPoint end = onHandle(QPoint(static_cast<int>(to.x), static_cast<int>(to.y)));
    if (_input == Input::TouchScreen) {
        QTest::touchEvent(target, touchScreen()).press(0, start);
        for (int step = 1; step <= steps; ++step) {
            // Multiplying before dividing makes the last step land exactly on the end. A way of 10
            // points in 4 steps would otherwise be rounded to 3 for each step and finish at 12.
            QTest::touchEvent(target, touchScreen()).move(0, start + (end - start) * step / steps);
        }
        QTest::touchEvent(target, touchScreen()).release(0, end);
        return;
    }
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= steps; ++step) {
        const QPoint at = start + (end - start) * step / steps;
        // A move with the button held: QTest's mouseMove carries no buttons on a QWindow.
        QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QSpontaneKeyEvent::setSpontaneous(&move);
        QCoreApplication::sendEvent(target, &move);
    }
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, end);
}

QPoint TouchDriver::middleOf(const CGRect& rect) {
    return {static_cast<int>(rect.x + rect.width / 2), static_cast<int>(rect.y + rect.height / 2)};
}

// Lets a lookup that may fail be passed straight on; the lookup has already logged why there is no
// point.
bool TouchDriver::tapPoint(const std::optional<QPoint>& windowPoint) {
    if (!windowPoint) {
        return false;
    }
    tapAt({static_cast<double>(windowPoint->x()), static_cast<double>(windowPoint->y())});
    return true;
}

// Finds a point for tapping a row that may be partly scrolled out or lie under a section header.
// Only header strips are taken into account as cover.
std::optional<QPoint> TouchDriver::windowPointOfRow(UITableView* table,
                                                    const NSIndexPath& indexPath) const {
    UITableViewCell* cell = table ? table->cellForRowAtIndexPath(indexPath) : nullptr;
    if (!cell || !cell->isVisible() || !window() || UIWindow::of(table) != window()) {
        qWarning("TouchDriver: row %d of section %d is not in view", indexPath.row(),
                 indexPath.section());
        return std::nullopt;
    }
    // The middle of the part of the row that no header strip covers.
    const CGRect row = cell->frame();
    // The cell's frame is measured from the table's visible top, so a row that is partly scrolled
    // out has a negative y. Cutting it to the table's height leaves the part on display.
    double top = std::max(0.0, row.y);
    const double bottom = std::min(table->bounds().height, row.y + row.height);
    for (int section : table->sectionsWithVisibleHeaders()) {
        const CGRect header = table->rectForHeaderInSection(section);
        // Header rects are in the coordinates of the scrolled content, so the offset is taken off,
        // and a header that would be above the table is held at its top.
        const double pinned = std::max(0.0, header.y - table->contentOffset().y);
        // A strip counts when it lies over the topmost free point of the row. With a header from 0
        // to 24 and a row from 10 to 54, top moves from 10 to 24 and the tap goes to y 39.
        if (pinned <= top && pinned + header.height > top) {
            top = pinned + header.height;
        }
    }
    // Also catches a row entirely outside the table, where bottom is above top and the difference
    // is negative.
    if (bottom - top < 2) {
        qWarning("TouchDriver: row %d of section %d is covered", indexPath.row(),
                 indexPath.section());
        return std::nullopt;
    }
    const QPoint local(static_cast<int>(row.width / 2), static_cast<int>((top + bottom) / 2));
    return table->mapTo(window(), local);
}

bool TouchDriver::tapRow(UITableView* table, const NSIndexPath& indexPath) {
    return tapPoint(windowPointOfRow(table, indexPath));
}

// Starts 80 points right of the row's middle and ends 80 left of it: on a row 320 wide, from x 240
// to x 80. The row must be wider than 160 for both ends to stay on it.
bool TouchDriver::swipeLeftOnRow(UITableView* table, const NSIndexPath& indexPath) {
    const std::optional<QPoint> point = windowPointOfRow(table, indexPath);
    if (!point) {
        return false;
    }
    const CGPoint from{static_cast<double>(point->x() + 80), static_cast<double>(point->y())};
    drag(from, {from.x - 160, from.y});
    return true;
}

// An empty rect stands for a missing cell as well as for a cell without the control, so one test
// covers both. The rect is in the cell's coordinates and is mapped from there.
bool TouchDriver::tapDeleteControl(UITableView* table, const NSIndexPath& indexPath) {
    UITableViewCell* cell = table ? table->cellForRowAtIndexPath(indexPath) : nullptr;
    const CGRect control = cell ? cell->deleteControlRect() : CGRect{};
    if (control.width <= 0) {
        qWarning("TouchDriver: row %d of section %d shows no delete control", indexPath.row(),
                 indexPath.section());
        return false;
    }
    return tapPoint(cell->mapTo(window(), middleOf(control)));
}

// The confirmation must already be showing; this does not bring it up. The button is a view of its
// own, so it goes through tap with its test for cover.
bool TouchDriver::tapDeleteButton(UITableView* table, const NSIndexPath& indexPath) {
    UITableViewCell* cell = table ? table->cellForRowAtIndexPath(indexPath) : nullptr;
    if (!cell || !cell->showsDeleteConfirmation()) {
        qWarning("TouchDriver: row %d of section %d shows no delete button", indexPath.row(),
                 indexPath.section());
        return false;
    }
    return tap(cell->deleteConfirmationButton());
}

std::optional<QPoint> TouchDriver::windowPointOfIndexTitle(UITableView* table,
                                                           const QString& title) const {
    // An index of -1 stands for a missing table as well as an unknown title. Both give an empty
    // entry, and its height is tested first below, so the table is not used when it is null.
    const int index = table ? static_cast<int>(table->sectionIndexTitles().indexOf(title)) : -1;
    const CGRect entry = index >= 0 ? table->rectForSectionIndexTitle(index) : CGRect{};
    if (entry.height <= 0 || !table->isVisible() || UIWindow::of(table) != window()) {
        qWarning("TouchDriver: no index entry %s on display", qUtf8Printable(title));
        return std::nullopt;
    }
    return table->mapTo(window(), middleOf(entry));
}

bool TouchDriver::tapIndexTitle(UITableView* table, const QString& title) {
    return tapPoint(windowPointOfIndexTitle(table, title));
}

// Both ends are looked up before anything is sent, so an unknown title can't leave a drag half
// done.
bool TouchDriver::dragIndexTitles(UITableView* table, const QString& from, const QString& to) {
    const std::optional<QPoint> start = windowPointOfIndexTitle(table, from);
    const std::optional<QPoint> end = windowPointOfIndexTitle(table, to);
    if (!start || !end) {
        return false;
    }
    drag({static_cast<double>(start->x()), static_cast<double>(start->y())},
         {static_cast<double>(end->x()), static_cast<double>(end->y())});
    return true;
}

// A header without a title adds an empty string, which keeps the list in step with the sections
// whose headers are visible.
QStringList TouchDriver::visibleSectionHeaderTitles(const UITableView* table) {
    QStringList titles;
    if (table) {
        for (int section : table->sectionsWithVisibleHeaders()) {
            titles.append(table->titleForHeaderInSection(section).value_or(QString()));
        }
    }
    return titles;
}

QStringList TouchDriver::sectionIndexTitles(const UITableView* table) {
    return table ? table->sectionIndexTitles() : QStringList();
}

// An empty optional means that the table has no cell for the row, which is different from a cell
// whose accessory type is none.
std::optional<UITableViewCellAccessoryType>
TouchDriver::accessoryTypeOfRow(const UITableView* table, const NSIndexPath& indexPath) {
    const UITableViewCell* cell = table ? table->cellForRowAtIndexPath(indexPath) : nullptr;
    if (!cell) {
        return std::nullopt;
    }
    return cell->accessoryType();
}

// Positive rows turn on to later rows, negative ones back. Zero rows send nothing and still return
// true if the wheel is on display.
bool TouchDriver::spinPicker(UIPickerView* picker, int rows, int component) {
    const CGRect wheel = picker ? picker->rectForComponent(component) : CGRect{};
    if (wheel.width <= 0 || !picker->isVisible() || UIWindow::of(picker) != window()) {
        qWarning("TouchDriver: no picker wheel %d on display", component);
        return false;
    }
    // Turning on to later rows moves the wheel up. Long turns go in strokes of up to four rows,
    // each centred on the band so that the stroke stays on the wheel.
    const int direction = rows >= 0 ? 1 : -1;
    const double x = wheel.x + wheel.width / 2;
    const double middle = picker->bounds().height / 2;
    // Ten rows go as strokes of 4, 4 and 2. With rows 40 high and the band at y 108, a stroke of 4
    // rows is 160 long: forwards it runs from 188 up to 28, backwards from 28 down to 188.
    for (int left = std::abs(rows); left > 0; left -= 4) {
        const double distance = std::min(left, 4) * UIPickerView::rowHeight;
        const double from = middle + direction * distance / 2;
        const QPoint start =
            picker->mapTo(window(), QPoint(static_cast<int>(x), static_cast<int>(from)));
        drag({static_cast<double>(start.x()), static_cast<double>(start.y())},
             {static_cast<double>(start.x()), start.y() - direction * distance});
    }
    return true;
}

// Positive rowsFromBand are below the band, negative ones above it, and 0 is the row in the band.
bool TouchDriver::tapPicker(UIPickerView* picker, int rowsFromBand, int component) {
    const CGRect wheel = picker ? picker->rectForComponent(component) : CGRect{};
    if (wheel.width <= 0 || !picker->isVisible() || UIWindow::of(picker) != window()) {
        qWarning("TouchDriver: no picker wheel %d on display", component);
        return false;
    }
    // Where the wheel draws that row: nearer the edges the rows are squeezed.
    const double radius = picker->bounds().height / 2;
    // The rows lie on a cylinder: the distance along its surface divided by the radius is the
    // angle, and its sine gives the height on the screen. With radius 108 and rows 44 high, the
    // first row from the band is drawn about 43 points from the middle and the second about 79,
    // not 88.
    const double angle = rowsFromBand * UIPickerView::rowHeight / radius;
    // A quarter turn, about 1.57, is where the surface turns away from the viewer. The limit just
    // short of it leaves out rows seen almost edge-on.
    if (std::abs(angle) >= 1.5) {
        qWarning("TouchDriver: %d rows from the band are out of view", rowsFromBand);
        return false;
    }
    const QPoint point =
        picker->mapTo(window(), QPoint(static_cast<int>(wheel.x + wheel.width / 2),
                                       static_cast<int>(radius + radius * std::sin(angle))));
    tapAt({static_cast<double>(point.x()), static_cast<double>(point.y())});
    return true;
}

// Types as on a hardware keyboard, into whatever has the focus, without touching the on-screen
// keyboard.
void TouchDriver::type(const QString& text) {
    QWindow* target = handle();
    if (!target) {
        return;
    }
    for (QChar unit : text) {
        // Qt's key codes for Latin letters and digits equal the code of the upper-case character,
        // so "a" and "A" send the same key and differ in the text sent with it. Keys such as
        // Return have codes of their own and go through pressKey.
        const auto key = static_cast<Qt::Key>(unit.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, target, key, QString(unit), Qt::NoModifier);
    }
}

void TouchDriver::pressKey(int key) {
    if (QWindow* target = handle()) {
        QTest::sendKeyEvent(QTest::Click, target, static_cast<Qt::Key>(key), QString(),
                            Qt::NoModifier);
    }
}

bool TouchDriver::tapAlertButton(const QString& title) {
    UIWindow* shown = window();
    if (!shown) {
        return false;
    }
    const QList<UIButton*> buttons = shown->findChildren<UIButton*>(QStringLiteral("alertButton"));
    // Raised and later added views come last among their siblings, so going backwards meets the
    // uppermost alert first when two have a button with the same title. The test for cover passes
    // over buttons beneath another alert.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        UIButton* button = *it;
        if (button->isVisible() && button->titleForState(UIControlStateNormal) == title &&
            isHittable(button, windowPointOf(button))) {
            tap(button);
            // Lets the alert's queued work and deferred deletions run, so that the caller sees the
            // state after the tap.
            settle();
            return true;
        }
    }
    qWarning("TouchDriver: no alert with the button %s", qUtf8Printable(title));
    return false;
}

// The text is read by the kind of view. Null or another kind gives an empty string, which rows
// leaves out.
QString TouchDriver::textOf(const UIView* view) {
    if (const auto* label = qobject_cast<const UILabel*>(view)) {
        return label->text();
    }
    if (const auto* field = qobject_cast<const UITextField*>(view)) {
        return field->text();
    }
    if (const auto* button = qobject_cast<const UIButton*>(view)) {
        return button->currentTitle();
    }
    if (const auto* textView = qobject_cast<const UITextView*>(view)) {
        return textView->text();
    }
    return {};
}

// One list for each visible cell, with its texts in the order of the child tree, which need not be
// their order on the screen. A cell without text adds an empty list, so positions still match the
// visible cells.
QList<QStringList> TouchDriver::rows(const UITableView* table) {
    QList<QStringList> shown;
    if (!table) {
        return shown;
    }
    for (const UITableViewCell* cell : table->visibleCells()) {
        QStringList texts;
        for (const UIView* view : cell->findChildren<UIView*>()) {
            const QString text = textOf(view);
            // Asks whether the view would show if its cell did, so views hidden inside the cell
            // are left out whether or not the window is on display.
            if (view->isVisibleTo(cell) && !text.isEmpty()) {
                texts.append(text);
            }
        }
        shown.append(texts);
    }
    return shown;
}

// processEvents leaves objects given to deleteLater alone when it is called outside an event loop,
// so their deletion is asked for explicitly. The second round takes those that the events in
// between gave up. Pointers to views that were due for deletion are invalid afterwards; look them
// up again.
void TouchDriver::settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// True once no transition or frame animation runs, after settling. On a timeout it returns false
// without settling, and the animation may still be under way.
bool TouchDriver::waitForTransitions(std::chrono::milliseconds timeout) {
    QDeadlineTimer deadline(timeout);
    QTimer tick;
    // The loop below sleeps until an event comes. The tick wakes it every 5 milliseconds, without
    // which it could sleep past the deadline when nothing else happens.
    tick.start(5);
    while (Transition::isRunning() || FrameAnimation::isRunning()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    settle();
    return true;
}

// The picture holds the window alone, without a backdrop around it. No window and a failed save
// both give false.
bool TouchDriver::grab(const QString& pngPath) const {
    UIWindow* shown = window();
    return shown && shown->grab().save(pngPath, "PNG");
}

KeyboardView* TouchDriver::keyboardUp() const {
    UIWindow* shown = window();
    return shown ? KeyboardDock::of(shown)->keyboard() : nullptr;
}

UIView* TouchDriver::keyboardKey(const QString& label) const {
    KeyboardView* keyboard = keyboardUp();
    UIView* key = keyboard ? keyboard->keyWithLabel(label) : nullptr;
    if (!key) {
        // A character typed may be part of a password: only the names of other keys are logged.
        qWarning("TouchDriver: no keyboard key %s on display",
                 label.size() > 1 ? qUtf8Printable(label) : "for that character");
    }
    return key;
}

bool TouchDriver::tapKeyboardKey(const QString& label) {
    UIView* key = keyboardKey(label);
    return key && tap(key);
}

// The key stays down until lift is called.
bool TouchDriver::holdKeyboardKey(const QString& label) {
    UIView* key = keyboardKey(label);
    return key && pressAndHold(key);
}

// Stops at the first character it can't type; those before it stay typed. An empty text succeeds
// even with no keyboard up.
bool TouchDriver::typeOnKeyboard(const QString& text) {
    for (QChar character : text) {
        // Shift and the layer keys first, as many as the way to the character takes.
        bool typed = false;
        for (int step = 0; step < 4 && !typed; ++step) {
            // The keyboard is asked again before each tap, because the tap before may have changed
            // its layer or shift state. A capital letter may take two taps: shift, which has
            // typesIt false, and then the letter, which ends the loop.
            KeyboardView* keyboard = keyboardUp();
            const std::optional<KeyboardView::KeyStep> next =
                keyboard ? keyboard->nextKeyToType(character) : std::nullopt;
            if (!next) {
                qWarning("TouchDriver: the keyboard up has no key for a character of the text");
                return false;
            }
            if (!tapKeyboardKey(next->label)) {
                return false;
            }
            typed = next->typesIt;
        }
        if (!typed) {
            qWarning("TouchDriver: no way on the keyboard to a character of the text");
            return false;
        }
    }
    return true;
}

// The pad is recognised by being the very keyboard the dock keeps for that type. The null test
// comes first so that no keyboard at all can't pass for a match.
bool TouchDriver::isNumberPadUp() const {
    UIWindow* shown = window();
    KeyboardDock* dock = shown ? KeyboardDock::of(shown) : nullptr;
    return dock && dock->keyboard() &&
           dock->keyboard() == dock->keyboardForType(UIKeyboardTypeNumberPad);
}

// A digit's label may exist on another keyboard too. Testing for the pad first makes a test fail
// when the wrong keyboard came up.
bool TouchDriver::tapNumberPadKey(const QString& label) {
    if (!isNumberPadUp()) {
        qWarning("TouchDriver: the number pad is not up");
        return false;
    }
    return tapKeyboardKey(label);
}

// The pad is checked once, before the first digit; after that typeOnKeyboard works with whichever
// keyboard is up.
bool TouchDriver::typeOnNumberPad(const QString& digits) {
    if (!isNumberPadUp()) {
        qWarning("TouchDriver: the number pad is not up");
        return false;
    }
    return typeOnKeyboard(digits);
}

bool TouchDriver::isKeyboardShowing() const {
    UIWindow* shown = window();
    return shown && KeyboardDock::of(shown)->isShowing();
}

// Without a window the rect is empty.
CGRect TouchDriver::keyboardFrame() const {
    UIWindow* shown = window();
    return shown ? KeyboardDock::of(shown)->keyboardFrame() : CGRect{};
}
