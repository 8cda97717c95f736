#pragma once

#include "CGGeometry.h"
#include "NSIndexPath.h"
#include "UIAlertView.h"
#include "UITableViewCell.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

class KeyboardView;
class QPointingDevice;
class UIBarButtonItem;
class UIPickerView;
class UITableView;
class UIView;
class UIWindow;

// Drives the app as a finger and a keyboard would, for tests and the demo tour: every tap, drag
// and key goes to the window as platform input, so it passes the application's event path and
// the window's sendEvent. Views are found by their accessibility identifier.
class TouchDriver {
public:
    // What taps, drags and key taps are made of: mouse presses (a desktop), or a finger on a
    // registered touch screen.
    enum class Input { Mouse, TouchScreen };

    // Drives the key window unless told otherwise.
    explicit TouchDriver(UIWindow* window = nullptr, Input input = Input::Mouse);

    UIWindow* window() const;

    // The view on display with that identifier (the first in the tree), or null.
    UIView* find(const QString& identifier) const;
    template <class T> T* find(const QString& identifier) const {
        return qobject_cast<T*>(find(identifier));
    }

    // A tap at the middle of the view. False, with a log line, when the view is not on display
    // or something else (an alert) lies over that point.
    bool tap(UIView* view);
    bool tap(const QString& identifier);
    bool tapBarButton(UIBarButtonItem* item);
    void tapAt(CGPoint windowPoint);

    // A finger needs more than most controls draw: a control takes taps over its touch area, what
    // it draws grown about its middle to 44 x 44 points (TouchTargets). The area in window points
    // (for any other view the same growth of its frame), and a tap one point inside the middle of
    // an edge of it. False, with a log line, when the view is not on display.
    enum class Edge { Top, Bottom, Left, Right };
    CGRect touchAreaOf(const UIView* view) const;
    bool tapAtTouchAreaEdge(UIView* view, Edge edge);
    void tapInsideEdge(const CGRect& windowArea, Edge edge);
    // The same tap with a finger on a touch screen, whatever the input.
    bool touch(UIView* view);
    void drag(CGPoint from, CGPoint to, int steps = 6);
    // A press on the view's middle that stays until lift().
    bool pressAndHold(UIView* view);
    void lift();

    // Tables. A row must be in view; false, with a log line, when it is not.
    bool tapRow(UITableView* table, const NSIndexPath& indexPath);
    bool swipeLeftOnRow(UITableView* table, const NSIndexPath& indexPath);
    // The red control of the editing mode, and the delete button ("Slet") it or a swipe reveals.
    bool tapDeleteControl(UITableView* table, const NSIndexPath& indexPath);
    bool tapDeleteButton(UITableView* table, const NSIndexPath& indexPath);
    // A tap on a letter of the table's index, or a drag from one letter to another.
    bool tapIndexTitle(UITableView* table, const QString& title);
    bool dragIndexTitles(UITableView* table, const QString& from, const QString& to);
    // The titles of the section headers on display, top to bottom, and of the index.
    static QStringList visibleSectionHeaderTitles(const UITableView* table);
    static QStringList sectionIndexTitles(const UITableView* table);
    // The accessory type of a row in view; none when the row is not in view.
    static std::optional<UITableViewCellAccessoryType>
    accessoryTypeOfRow(const UITableView* table, const NSIndexPath& indexPath);

    // Pickers. A drag that turns the wheel by that many rows (positive: on to later rows), and a
    // tap on the row that many rows below the band (0: on the band, negative: above it).
    bool spinPicker(UIPickerView* picker, int rows, int component = 0);
    bool tapPicker(UIPickerView* picker, int rowsFromBand = 0, int component = 0);

    // Typed into whatever field is being edited.
    void type(const QString& text);
    void pressKey(int key);

    // The on-screen keyboard up, whichever it is: a tap on the key with that label (for the
    // number pad "0" to "9" or "delete"; for the text keyboard see TextKeyboardLayout::labelOf).
    // False, with a log line, when no keyboard is up, it has no such key on display or the key is
    // covered. A character key's label is never logged.
    bool tapKeyboardKey(const QString& label);
    // Types the text by taps on the keyboard up, with shift and the layer keys where needed.
    bool typeOnKeyboard(const QString& text);
    // Holds the key down until lift().
    bool holdKeyboardKey(const QString& label);
    // The same on the number pad only: false when another keyboard is up.
    bool tapNumberPadKey(const QString& label);
    bool typeOnNumberPad(const QString& digits);
    // Whether the on-screen keyboard is up or on its way up, and where it is (or is going) in
    // window coordinates; an empty frame while it is down.
    bool isKeyboardShowing() const;
    CGRect keyboardFrame() const;

    QList<UIAlertView::Showing> alerts() const { return UIAlertView::showingAlerts(); }
    // Taps the button of the newest alert.
    bool tapAlertButton(const QString& title = QStringLiteral("OK"));

    // The text a label, button, field or text view shows.
    static QString textOf(const UIView* view);
    // The texts shown in each visible row, top to bottom; a row's texts in the order of its views.
    static QList<QStringList> rows(const UITableView* table);

    // Runs the main loop until no slide or frame animation is under way.
    bool waitForTransitions(std::chrono::milliseconds timeout = std::chrono::seconds(3));
    // Runs the main loop for the events already waiting (deferred releases included).
    static void settle();
    bool grab(const QString& pngPath) const;

private:
    // Where input goes: the native window that holds the driven window (a full-screen backdrop's,
    // or its own), and a point of the driven window in that native window's coordinates.
    QWindow* handle() const;
    QPoint onHandle(QPoint windowPoint) const;
    QPoint windowPointOf(const UIView* view) const;
    static QPoint middleOf(const CGRect& rect);
    // False when there is no point.
    bool tapPoint(const std::optional<QPoint>& windowPoint);
    std::optional<QPoint> windowPointOfRow(UITableView* table, const NSIndexPath& indexPath) const;
    std::optional<QPoint> windowPointOfIndexTitle(UITableView* table, const QString& title) const;
    bool isHittable(const UIView* view, QPoint point) const;
    // The view's middle in window points when a finger can reach it there, else none (logged).
    std::optional<QPoint> reachablePoint(const UIView* view) const;
    static QPointingDevice* touchScreen();
    KeyboardView* keyboardUp() const;
    UIView* keyboardKey(const QString& label) const;
    bool isNumberPadUp() const;
    void press(QPoint windowPoint);
    void release(QPoint windowPoint);

    QPointer<UIWindow> _window;
    Input _input;
    std::optional<QPoint> _held;
};
