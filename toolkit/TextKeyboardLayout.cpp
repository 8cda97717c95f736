#include "TextKeyboardLayout.h"

namespace TextKeyboardLayout {

namespace {

Key character(const QString& text) {
    return {Role::Character, text};
}

QList<Key> characters(const QString& texts) {
    QList<Key> keys;
    for (const QString& text : texts.split(u' ')) {
        keys.append(character(text));
    }
    return keys;
}

QList<QList<Key>> lettersRows() {
    // The Danish places: Å after P, Æ and Ø after L.
    QList<Key> third{{Role::Shift, {}, Layer::Letters, 2}};
    third.append(characters(QStringLiteral("z x c v b n m")));
    third.append({Role::Delete, {}, Layer::Letters, 2});
    return {
        characters(QStringLiteral("q w e r t y u i o p å")),
        characters(QStringLiteral("a s d f g h j k l æ ø")),
        third,
        {{Role::Layer, {}, Layer::Numbers, 2.5},
         {Role::Space, {}, Layer::Letters, 5.5},
         {Role::Return, {}, Layer::Letters, 3}},
    };
}

// The third and fourth rows of the two symbol layers, which differ only in where the layer key
// of the third row goes.
QList<QList<Key>> symbolFoot(Layer other) {
    QList<Key> third{{Role::Layer, {}, other, 1.5}};
    third.append(characters(QStringLiteral(". , ? ! % \" '")));
    third.append({Role::Delete, {}, Layer::Letters, 1.5});
    return {third,
            {{Role::Layer, {}, Layer::Letters, 2.5},
             {Role::Space, {}, Layer::Letters, 5.5},
             {Role::Return, {}, Layer::Letters, 3}}};
}

QList<QList<Key>> numbersRows() {
    QList<QList<Key>> rows{characters(QStringLiteral("1 2 3 4 5 6 7 8 9 0")),
                           characters(QStringLiteral("- / : ; ( ) & @ = +"))};
    rows.append(symbolFoot(Layer::Symbols));
    return rows;
}

QList<QList<Key>> symbolsRows() {
    QList<QList<Key>> rows{characters(QStringLiteral("[ ] { } # $ ^ * < >")),
                           characters(QStringLiteral("_ \\ | ~ ` € £ ¥ § °"))};
    rows.append(symbolFoot(Layer::Numbers));
    return rows;
}

bool hasCharacter(Layer layer, const QString& text) {
    for (const QList<Key>& row : rows(layer)) {
        for (const Key& key : row) {
            if (key.role == Role::Character && key.text == text) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

const QList<QList<Key>>& rows(Layer layer) {
    static const QList<QList<Key>> letters = lettersRows();
    static const QList<QList<Key>> numbers = numbersRows();
    static const QList<QList<Key>> symbols = symbolsRows();
    switch (layer) {
    case Layer::Numbers:
        return numbers;
    case Layer::Symbols:
        return symbols;
    case Layer::Letters:
        break;
    }
    return letters;
}

QString layerName(Layer layer) {
    switch (layer) {
    case Layer::Numbers:
        return QStringLiteral("123");
    case Layer::Symbols:
        return QStringLiteral("#+=");
    case Layer::Letters:
        break;
    }
    return QStringLiteral("ABC");
}

QString returnKeyLabel(UIReturnKeyType type) {
    switch (type) {
    case UIReturnKeyGo:
    case UIReturnKeyJoin:
        return QStringLiteral("Log ind");
    case UIReturnKeySearch:
        return QStringLiteral("Søg");
    case UIReturnKeyDefault:
    case UIReturnKeyDone:
        break;
    }
    return QStringLiteral("Retur");
}

QString labelOf(const Key& key, Shift shift, const QString& returnLabel) {
    switch (key.role) {
    case Role::Character:
        return shift == Shift::Off ? key.text : key.text.toUpper();
    case Role::Shift:
        return QStringLiteral("shift");
    case Role::Delete:
        return QStringLiteral("delete");
    case Role::Layer:
        return layerName(key.target);
    case Role::Space:
        return QStringLiteral("space");
    case Role::Return:
        break;
    }
    return returnLabel;
}

QString spokenNameOf(const Key& key, const QString& label) {
    switch (key.role) {
    case Role::Shift:
        return QStringLiteral("Skift");
    case Role::Delete:
        return QStringLiteral("Slet");
    case Role::Space:
        return QStringLiteral("Mellemrum");
    case Role::Character:
    case Role::Layer:
    case Role::Return:
        break;
    }
    return label;
}

State initialState(UIKeyboardType type) {
    return {type == UIKeyboardTypeNumbersAndPunctuation ? Layer::Numbers : Layer::Letters,
            Shift::Off};
}

Shift afterShiftTap(Shift shift, bool doubleTap) {
    switch (shift) {
    case Shift::Off:
        return Shift::Once;
    case Shift::Once:
        return doubleTap ? Shift::Locked : Shift::Off;
    case Shift::Locked:
        break;
    }
    return Shift::Off;
}

Shift afterCharacter(Shift shift) {
    return shift == Shift::Once ? Shift::Off : shift;
}

std::optional<Step> nextStepToType(const State& state, QChar character,
                                   const QString& returnLabel) {
    if (character == u' ') {
        return Step{labelOf({Role::Space, {}}, state.shift, returnLabel), true};
    }
    const QString lower = QString(character).toLower();
    if (hasCharacter(Layer::Letters, lower)) {
        if (state.layer != Layer::Letters) {
            return Step{layerName(Layer::Letters), false};
        }
        const bool upper = lower != QString(character);
        if (upper != (state.shift != Shift::Off)) {
            return Step{labelOf({Role::Shift, {}}, state.shift, returnLabel), false};
        }
        return Step{QString(character), true};
    }
    const QString text(character);
    if (hasCharacter(state.layer, text)) {
        return Step{text, true};
    }
    if (hasCharacter(Layer::Numbers, text)) {
        return Step{layerName(Layer::Numbers), false};
    }
    if (hasCharacter(Layer::Symbols, text)) {
        // From the letters the way to the symbols leads through the numbers.
        return Step{layerName(state.layer == Layer::Numbers ? Layer::Symbols : Layer::Numbers),
                    false};
    }
    return std::nullopt;
}

} // namespace TextKeyboardLayout
