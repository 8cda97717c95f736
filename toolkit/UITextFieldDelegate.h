#pragma once

#include "NSRange.h"

#include <QString>

class UITextField;

// What a text field asks its delegate. Answering false refuses: the editing does not begin or end,
// the typed change is dropped (the field keeps whatever the handler set), Return does nothing.
class UITextFieldDelegate {
public:
    virtual ~UITextFieldDelegate() = default;

    virtual bool textFieldShouldBeginEditing(UITextField*) { return true; }
    virtual void textFieldDidBeginEditing(UITextField*) {}
    virtual bool textFieldShouldEndEditing(UITextField*) { return true; }
    virtual void textFieldDidEndEditing(UITextField*) {}
    virtual bool shouldChangeCharactersInRange(UITextField*, NSRange, const QString&) {
        return true;
    }
    virtual bool textFieldShouldReturn(UITextField*) { return true; }
};
