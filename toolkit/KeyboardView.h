#pragma once

#include "UIView.h"

#include <QString>

#include <functional>
#include <optional>

class UIButton;
class UIKeyInput;

// One on-screen keyboard of the dock: it turns taps on its keys into keys for the input the dock
// gives it (the field being edited).
class KeyboardView : public UIView {
    Q_OBJECT
public:
    using InputSource = std::function<UIKeyInput*()>;

    void setInputSource(InputSource source) { _inputSource = std::move(source); }
    // The input the keys go to just now, or null.
    UIKeyInput* input() const { return _inputSource ? _inputSource() : nullptr; }

    // Called when an input starts to use this keyboard: the keyboard shows its first layer and
    // the return key that input asks for.
    virtual void prepareFor(const UIKeyInput& input) = 0;
    // The key on display with that label, or null.
    virtual UIButton* keyWithLabel(const QString& label) const = 0;
    // The next key to tap, from what the keyboard shows now, on the way to typing that character:
    // the key that types it (`typesIt`), or one that changes what the keyboard shows first. None
    // when no key of this keyboard types it.
    struct KeyStep {
        QString label;
        bool typesIt;
    };
    virtual std::optional<KeyStep> nextKeyToType(QChar character) const = 0;

protected:
    KeyboardView() = default;

private:
    InputSource _inputSource;
};
