#pragma once

#include <QString>

enum UIKeyboardType {
    UIKeyboardTypeDefault = 0,
    UIKeyboardTypeNumbersAndPunctuation = 2,
    UIKeyboardTypeNumberPad = 4,
};

enum UIReturnKeyType {
    UIReturnKeyDefault = 0,
    UIReturnKeyGo = 1,
    UIReturnKeyJoin = 3,
    UIReturnKeySearch = 6,
    UIReturnKeyDone = 9,
};

// What an on-screen keyboard types into: the keys it produces and the kind of keyboard the input
// asks for. A key does exactly what the same physical key does.
class UIKeyInput {
public:
    virtual ~UIKeyInput() = default;

    virtual void insertText(const QString& text) = 0;
    virtual void deleteBackward() = 0;
    // The Return key.
    virtual void insertReturn() = 0;

    virtual UIKeyboardType keyboardType() const = 0;
    virtual UIReturnKeyType returnKeyType() const = 0;

protected:
    UIKeyInput() = default;
    UIKeyInput(const UIKeyInput&) = default;
    UIKeyInput& operator=(const UIKeyInput&) = default;
};
