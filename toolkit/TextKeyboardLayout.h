#pragma once

#include "UIKeyInput.h"

#include <QList>
#include <QString>

#include <optional>

// The Danish text keyboard as plain data: its three layers of keys and how shift, the layer keys
// and typing move between them. The view (TextKeyboardView) draws and taps what this holds.
namespace TextKeyboardLayout {

enum class Layer { Letters, Numbers, Symbols };
// Shift for one letter, or locked by a double tap until shift is tapped again.
enum class Shift { Off, Once, Locked };
enum class Role { Character, Shift, Delete, Layer, Space, Return };

struct Key {
    Role role;
    // What a character key types (in lower case on the letter layer).
    QString text;
    // Where a layer key goes.
    Layer target = Layer::Letters;
    // The key's share of its row's width.
    double units = 1;
};

struct State {
    Layer layer = Layer::Letters;
    Shift shift = Shift::Off;
};

// The rows of a layer, top to bottom; every row fills the keyboard's width.
const QList<QList<Key>>& rows(Layer layer);

// The label a key shows and is tapped by: the character it types (upper case while shifted),
// "shift", "delete", "space", the name of the layer it goes to ("ABC", "123", "#+="), or the
// return key's label.
QString labelOf(const Key& key, Shift shift, const QString& returnLabel);
// What a screen reader says for a key showing that label: a word for the keys with a mark.
QString spokenNameOf(const Key& key, const QString& label);
QString layerName(Layer layer);
// "Log ind" where the input asks for Go or Join, "Søg" for a search, "Retur" otherwise.
QString returnKeyLabel(UIReturnKeyType type);

// The state an input starts the keyboard in.
State initialState(UIKeyboardType type);
// After a tap on shift; `doubleTap` when it follows the tap that turned shift on closely.
Shift afterShiftTap(Shift shift, bool doubleTap);
// After a character key typed: shift for one letter is used up.
Shift afterCharacter(Shift shift);
// How long after a tap on shift a second tap locks it, in milliseconds.
constexpr qint64 doubleTapMilliseconds = 400;

// The next key to tap, from that state, on the way to typing `character`: the key itself
// (`typesIt`), or shift or a layer key first. None when no key types it.
struct Step {
    QString label;
    bool typesIt;
};
std::optional<Step> nextStepToType(const State& state, QChar character, const QString& returnLabel);

} // namespace TextKeyboardLayout
