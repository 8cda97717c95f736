#pragma once

#include "CGGeometry.h"
#include "NSNotification.h"

#include <QString>

// The notices the on-screen keyboard posts on the default notification centre, synchronously on
// the main thread: will-show before it starts to move up, did-show once it is up, will-hide and
// did-hide likewise on the way down.
inline const QString UIKeyboardWillShowNotification =
    QStringLiteral("UIKeyboardWillShowNotification");
inline const QString UIKeyboardDidShowNotification =
    QStringLiteral("UIKeyboardDidShowNotification");
inline const QString UIKeyboardWillHideNotification =
    QStringLiteral("UIKeyboardWillHideNotification");
inline const QString UIKeyboardDidHideNotification =
    QStringLiteral("UIKeyboardDidHideNotification");

// User-info keys of those notices: the keyboard's frame in window coordinates where its move
// starts and where it ends. Read them with keyboardFrameBegin / keyboardFrameEnd.
inline const QString UIKeyboardFrameBeginUserInfoKey =
    QStringLiteral("UIKeyboardFrameBeginUserInfoKey");
inline const QString UIKeyboardFrameEndUserInfoKey =
    QStringLiteral("UIKeyboardFrameEndUserInfoKey");

// The number pad's size in points: the width of the screen, docked at the bottom of the window.
constexpr CGSize UIKeyboardNumberPadSize{320, 216};
// The text keyboard's, likewise.
constexpr CGSize UIKeyboardTextSize{320, 216};
// How long the keyboard takes to slide up or down.
constexpr double UIKeyboardAnimationDuration = 0.25;

// The frame under the key, or an empty rectangle when the notice carries none.
CGRect keyboardFrameBegin(const NSNotification& notification);
CGRect keyboardFrameEnd(const NSNotification& notification);

// The user information of a keyboard notice with these frames.
QVariantMap keyboardUserInfo(const CGRect& begin, const CGRect& end);
