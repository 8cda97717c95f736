#pragma once

#include "KeyboardView.h"
#include "TextKeyboardLayout.h"

#include <QDateTime>
#include <QList>

#include <memory>

class NSTimer;

// The on-screen text keyboard, in the number pad's style: the Danish letters, shift for one
// letter and caps lock by a double tap, a layer of digits and the usual symbols and one of more
// symbols, delete (which repeats while held), space and the return key the input asks for.
class TextKeyboardView : public KeyboardView {
    Q_OBJECT
public:
    TextKeyboardView();
    ~TextKeyboardView() override;

    void prepareFor(const UIKeyInput& input) override;
    // The key of the layer on display with that label (see TextKeyboardLayout::labelOf), or null.
    UIButton* keyWithLabel(const QString& label) const override;
    std::optional<KeyStep> nextKeyToType(QChar character) const override;

    // A held delete key deletes once at once, again after the delay and then at every interval.
    static constexpr double deleteRepeatDelay = 0.5;
    static constexpr double deleteRepeatInterval = 0.1;

protected:
    void layoutSubviews() override;
    void hideEvent(QHideEvent* event) override;

private:
    class Key;

    void keyTapped(const Key& key);
    void deletePressed();
    void stopDeleting();
    void deleteOnce();
    void show(const TextKeyboardLayout::State& state);

    // One set of keys per layer; only the layer on display is shown.
    QList<QList<Key*>> _layers;
    TextKeyboardLayout::State _state;
    QString _returnLabel;
    QDateTime _lastShiftTap;
    std::shared_ptr<NSTimer> _deleteRepeat;
};
