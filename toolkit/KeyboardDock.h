#pragma once

#include "CGGeometry.h"
#include "UIKeyInput.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class KeyboardView;
class UITextField;
class UIView;
class UIWindow;

// The on-screen keyboard of a window. It raises the keyboard of the field's keyboard type (the
// number pad, or the text keyboard for every other type) at the bottom of the window, with the
// field's input accessory view directly above it, when a field begins editing, and lowers it
// when the editing ends, posting the keyboard notices on the way. When the editing moves to a
// field of another keyboard type the keyboards change places without a slide. The keyboard lies
// above every screen and below the alerts; the dock holds one keyboard per keyboard type.
class KeyboardDock : public QObject {
    Q_OBJECT
public:
    // The window's dock, made on first use.
    static KeyboardDock* of(UIWindow* window);

    // Up or on its way up.
    bool isShowing() const { return _showing; }
    // Where the keyboard and the bar above it are (or are going) in window coordinates while
    // showing; empty otherwise. The notices carry frames of the same rule.
    CGRect keyboardFrame() const;
    // The keyboard up or on its way up, or null.
    KeyboardView* keyboard() const;
    // The window's keyboard for fields of that type, made on first use.
    KeyboardView* keyboardForType(UIKeyboardType type);

    // Told by the text fields. `next` is the field that takes the editing over, or null; with a
    // next field in the same window the keyboard stays up for it.
    static void editingDidBegin(UITextField* field);
    static void editingDidEnd(UIWindow* window, UITextField* next);

private:
    explicit KeyboardDock(UIWindow* window);

    void show(UITextField* field);
    // Puts `wanted` where the keyboard up is, at once.
    void swap(KeyboardView* wanted);
    void hide();
    void post(const QString& name, const CGRect& begin, const CGRect& end);
    void placeAccessory(UITextField* field);
    void returnAccessory();
    double keyboardHeight() const;
    double reportedHeight(const UIView* accessory) const;
    CGRect shownFrame(const UIView* accessory) const;
    CGRect hiddenFrame(const UIView* accessory) const;
    // Puts the keyboard at the bottom of a reported frame and the bar above it.
    void layOut(const CGRect& frame);
    CGRect accessoryFrameAbove(const CGRect& padFrame) const;
    // Moves the keyboard and the bar to the reported frame `to`; `arrived` runs once there.
    void slide(const CGRect& to, std::function<void()> arrived);
    // Ends a slide under way at once, as if it had arrived.
    void land();
    void arrive();

    UIWindow* _window;
    QHash<int, KeyboardView*> _keyboards; // by keyboard type
    // The keyboard up, or the last one that was.
    KeyboardView* _current = nullptr;
    QPointer<UITextField> _field;
    // The watch on the field being edited going away; one at a time, so that fields that take
    // turns (the sign-in screen's, for the whole run) do not gather a watch per turn.
    QMetaObject::Connection _fieldGone;
    QPointer<UIView> _accessory;
    QPointer<UITextField> _accessoryOwner;
    bool _showing = false;
    int _slide = 0; // counts slides, so that a landed one's late completion is ignored
    std::function<void()> _arrived;
};
