#pragma once

#include "CGGeometry.h"

#include <QObject>
#include <QPointer>

#include <functional>

class NumberPadView;
class UITextField;
class UIView;
class UIWindow;

// The on-screen keyboard of a window. It raises the number pad at the bottom of the window, with
// the field's input accessory view directly above it, when a number-pad field begins editing,
// and lowers it when the editing ends, posting the keyboard notices on the way. The pad lies
// above every screen and below the alerts.
class KeyboardDock : public QObject {
    Q_OBJECT
public:
    // The window's dock, made on first use.
    static KeyboardDock* of(UIWindow* window);

    // Up or on its way up.
    bool isShowing() const { return _showing; }
    // Where the pad and the bar above it are (or are going) in window coordinates while showing;
    // empty otherwise. The notices carry frames of the same rule.
    CGRect keyboardFrame() const;
    NumberPadView* numberPad() const { return _pad; }

    // Told by the text fields. `next` is the field that takes the editing over, or null; when it
    // also uses the number pad the pad stays up.
    static void editingDidBegin(UITextField* field);
    static void editingDidEnd(UIWindow* window, UITextField* next);

private:
    explicit KeyboardDock(UIWindow* window);

    void show(UITextField* field);
    void hide();
    void post(const QString& name, const CGRect& begin, const CGRect& end);
    void placeAccessory(UITextField* field);
    void returnAccessory();
    static double reportedHeight(const UIView* accessory);
    CGRect shownFrame(const UIView* accessory) const;
    CGRect hiddenFrame(const UIView* accessory) const;
    // Puts the pad at the bottom of a reported frame and the bar above it.
    void layOut(const CGRect& frame);
    CGRect accessoryFrameAbove(const CGRect& padFrame) const;
    // Moves the pad and the bar to the reported frame `to`; `arrived` runs once there.
    void slide(const CGRect& to, std::function<void()> arrived);
    // Ends a slide under way at once, as if it had arrived.
    void land();
    void arrive();

    UIWindow* _window;
    NumberPadView* _pad;
    QPointer<UITextField> _field;
    QPointer<UIView> _accessory;
    QPointer<UITextField> _accessoryOwner;
    bool _showing = false;
    int _slide = 0; // counts slides, so that a landed one's late completion is ignored
    std::function<void()> _arrived;
};
