#include "TextKeyboardView.h"

#include "Clock.h"
#include "KeyFace.h"
#include "NSTimer.h"
#include "UIButton.h"
#include "UIFont.h"
#include "UIKeyInput.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cmath>

using TextKeyboardLayout::Layer;
using TextKeyboardLayout::Role;
using TextKeyboardLayout::Shift;

namespace {
constexpr int rowCount = 4;
constexpr Layer layers[] = {Layer::Letters, Layer::Numbers, Layer::Symbols};

// The shift mark: an arrow pointing up, filled while shift is on, with a bar under it while
// locked.
void drawShiftMark(QPainter* painter, QPointF centre, const QColor& ink, Shift shift) {
    QPainterPath arrow;
    const QPointF top = centre + QPointF(0, -10);
    arrow.moveTo(top);
    arrow.lineTo(top + QPointF(10, 10));
    arrow.lineTo(top + QPointF(5, 10));
    arrow.lineTo(top + QPointF(5, 17));
    arrow.lineTo(top + QPointF(-5, 17));
    arrow.lineTo(top + QPointF(-5, 10));
    arrow.lineTo(top + QPointF(-10, 10));
    arrow.closeSubpath();
    painter->setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(shift == Shift::Off ? QBrush(Qt::NoBrush) : QBrush(ink));
    painter->drawPath(arrow);
    if (shift == Shift::Locked) {
        painter->fillRect(QRectF(centre.x() - 5, centre.y() + 9.5, 10, 2), ink);
    }
}
} // namespace

// One key: a light face for what types a character or a space, a darker one for the others, blue
// while pressed. It remembers the label it shows.
class TextKeyboardView::Key : public UIButton {
public:
    explicit Key(TextKeyboardLayout::Key spec) : _spec(std::move(spec)) {}

    const TextKeyboardLayout::Key& spec() const { return _spec; }
    const QString& label() const { return _label; }
    void setLook(const QString& label, Shift shift) {
        if (label != _label || shift != _shift) {
            _label = label;
            _shift = shift;
            setAccessibilityLabel(TextKeyboardLayout::spokenNameOf(_spec, label));
            update();
        }
    }
    // Runs when the finger leaves the key, wherever it is lifted.
    std::function<void()> released;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        UIButton::mouseReleaseEvent(event);
        if (released) {
            released();
        }
    }

    void drawRect(const CGRect& rect) override {
        QPainter* painter = UIGraphicsGetCurrentContext();
        const QRectF area(rect.x, rect.y, rect.width, rect.height);
        const bool light = _spec.role == Role::Character || _spec.role == Role::Space ||
                           (_spec.role == Role::Shift && _shift != Shift::Off);
        const KeyFace::Kind kind = isHighlighted() ? KeyFace::Kind::Pressed
                                   : light         ? KeyFace::Kind::Light
                                                   : KeyFace::Kind::Dark;
        const QColor ink = KeyFace::draw(painter, area, kind);
        painter->setPen(ink);
        switch (_spec.role) {
        case Role::Character:
            painter->setFont(UIFont::systemFontOfSize(22).toQFont());
            painter->drawText(area, Qt::AlignCenter, _label);
            break;
        case Role::Shift:
            drawShiftMark(painter, area.center(), ink, _shift);
            break;
        case Role::Delete:
            KeyFace::drawDeleteMark(painter, area.center(), ink);
            break;
        case Role::Space:
            painter->setFont(UIFont::systemFontOfSize(15).toQFont());
            painter->drawText(area, Qt::AlignCenter, QStringLiteral("mellemrum"));
            break;
        case Role::Layer:
            painter->setFont(UIFont::systemFontOfSize(16).toQFont());
            painter->drawText(area, Qt::AlignCenter, _label);
            break;
        case Role::Return:
            painter->setFont(UIFont::boldSystemFontOfSize(15).toQFont());
            painter->drawText(area, Qt::AlignCenter, _label);
            break;
        }
    }

private:
    TextKeyboardLayout::Key _spec;
    QString _label;
    Shift _shift = Shift::Off;
};

TextKeyboardView::TextKeyboardView() : _returnLabel(TextKeyboardLayout::returnKeyLabel({})) {
    setBackgroundColor(KeyFace::background());
    for (Layer layer : layers) {
        QList<Key*> keys;
        for (const QList<TextKeyboardLayout::Key>& row : TextKeyboardLayout::rows(layer)) {
            for (const TextKeyboardLayout::Key& spec : row) {
                auto* key = new Key(spec);
                const QString name = spec.role == Role::Character
                                         ? spec.text
                                         : TextKeyboardLayout::labelOf(spec, Shift::Off, {});
                key->setAccessibilityIdentifier(QStringLiteral("textKey") +
                                                (name.isEmpty() ? QStringLiteral("Return") : name));
                if (spec.role == Role::Delete) {
                    key->addTarget(
                        this, [this](QObject*) { deletePressed(); }, UIControlEventTouchDown);
                    key->released = [this] { stopDeleting(); };
                } else {
                    key->addTarget(
                        this, [this, key](QObject*) { keyTapped(*key); },
                        UIControlEventTouchUpInside);
                }
                addSubview(key);
                keys.append(key);
            }
        }
        _layers.append(keys);
    }
    show(_state);
    layoutSubviews();
}

TextKeyboardView::~TextKeyboardView() {
    stopDeleting();
}

void TextKeyboardView::prepareFor(const UIKeyInput& input) {
    stopDeleting();
    _returnLabel = TextKeyboardLayout::returnKeyLabel(input.returnKeyType());
    _lastShiftTap = {};
    show(TextKeyboardLayout::initialState(input.keyboardType()));
}

void TextKeyboardView::show(const TextKeyboardLayout::State& state) {
    _state = state;
    for (int index = 0; index < _layers.size(); ++index) {
        const bool shown = layers[index] == state.layer;
        for (Key* key : std::as_const(_layers[index])) {
            key->setLook(TextKeyboardLayout::labelOf(key->spec(), state.shift, _returnLabel),
                         state.shift);
            key->setVisible(shown);
        }
    }
}

UIButton* TextKeyboardView::keyWithLabel(const QString& label) const {
    for (int index = 0; index < _layers.size(); ++index) {
        if (layers[index] != _state.layer) {
            continue;
        }
        for (Key* key : _layers[index]) {
            if (key->label() == label) {
                return key;
            }
        }
    }
    return nullptr;
}

std::optional<KeyboardView::KeyStep> TextKeyboardView::nextKeyToType(QChar character) const {
    const auto step = TextKeyboardLayout::nextStepToType(_state, character, _returnLabel);
    if (!step) {
        return std::nullopt;
    }
    return KeyStep{step->label, step->typesIt};
}

void TextKeyboardView::keyTapped(const Key& key) {
    const TextKeyboardLayout::Key& spec = key.spec();
    switch (spec.role) {
    case Role::Shift: {
        const QDateTime now = Clock::now();
        const bool doubleTap =
            _state.shift == Shift::Once && _lastShiftTap.isValid() &&
            _lastShiftTap.msecsTo(now) <= TextKeyboardLayout::doubleTapMilliseconds;
        _lastShiftTap = now;
        show({_state.layer, TextKeyboardLayout::afterShiftTap(_state.shift, doubleTap)});
        return;
    }
    case Role::Layer:
        show({spec.target, Shift::Off});
        return;
    case Role::Delete:
        return; // deletes while pressed
    case Role::Character:
    case Role::Space:
    case Role::Return:
        break;
    }
    UIKeyInput* target = input();
    if (!target) {
        return;
    }
    // The input's delegate may end the editing or move it on: the state is settled first.
    const QString typed = spec.role == Role::Space ? QStringLiteral(" ") : key.label();
    if (spec.role == Role::Character) {
        show({_state.layer, TextKeyboardLayout::afterCharacter(_state.shift)});
    }
    if (spec.role == Role::Return) {
        target->insertReturn();
    } else {
        target->insertText(typed);
    }
}

void TextKeyboardView::deletePressed() {
    deleteOnce();
    _deleteRepeat = NSTimer::scheduledTimerWithTimeInterval(
        deleteRepeatInterval, this, [this](NSTimer*) { deleteOnce(); }, true);
    _deleteRepeat->setFireDate(Clock::now().addMSecs(std::llround(deleteRepeatDelay * 1000.0)));
}

void TextKeyboardView::stopDeleting() {
    if (_deleteRepeat) {
        _deleteRepeat->invalidate();
        _deleteRepeat.reset();
    }
}

void TextKeyboardView::deleteOnce() {
    if (UIKeyInput* target = input()) {
        target->deleteBackward();
    }
}

void TextKeyboardView::hideEvent(QHideEvent* event) {
    stopDeleting();
    KeyboardView::hideEvent(event);
}

void TextKeyboardView::layoutSubviews() {
    // As on the number pad: keys edge to edge, the background showing through one-point seams.
    const double rowHeight = height() / static_cast<double>(rowCount);
    for (int index = 0; index < _layers.size(); ++index) {
        int next = 0;
        const QList<QList<TextKeyboardLayout::Key>>& rows = TextKeyboardLayout::rows(layers[index]);
        for (int row = 0; row < rows.size(); ++row) {
            double total = 0;
            for (const TextKeyboardLayout::Key& spec : rows[row]) {
                total += spec.units;
            }
            const double top = std::round(rowHeight * row);
            const double bottom = std::round(rowHeight * (row + 1));
            double before = 0;
            for (int column = 0; column < rows[row].size(); ++column) {
                const double units = rows[row][column].units;
                const double left = std::round(width() * before / total);
                const double right = std::round(width() * (before + units) / total);
                before += units;
                _layers[index][next++]->setFrame({left + (column > 0 ? 1 : 0), top + 1,
                                                  right - left - (column > 0 ? 1 : 0),
                                                  bottom - top - 1});
            }
        }
    }
}
