#include "NumberPadView.h"

#include "KeyFace.h"
#include "UIButton.h"
#include "UIFont.h"
#include "UIKeyInput.h"

#include <QPainter>

#include <array>

namespace {
constexpr int columns = 3;
constexpr int rows = 4;

struct KeySpec {
    const char* label;
    const char* letters;
};
// Row by row; the blank bottom-left place has no key.
constexpr std::array<KeySpec, 11> keySpecs{{
    {"1", ""},
    {"2", "ABC"},
    {"3", "DEF"},
    {"4", "GHI"},
    {"5", "JKL"},
    {"6", "MNO"},
    {"7", "PQRS"},
    {"8", "TUV"},
    {"9", "WXYZ"},
    {"0", ""},
    {"delete", ""},
}};

int placeOf(int index) {
    return index < 9 ? index : index + 1; // 0 and delete sit right of the blank
}

// One key: a light face with the digit and its letters, blue while pressed; the delete key a
// darker face with the backspace mark.
class NumberPadKey : public UIButton {
public:
    NumberPadKey(const QString& label, const QString& letters) : _label(label), _letters(letters) {
        if (isDelete()) {
            setAccessibilityLabel(QStringLiteral("Slet"));
        } else {
            setTitle(label, UIControlStateNormal);
        }
    }

    const QString& label() const { return _label; }

protected:
    void drawRect(const CGRect& rect) override {
        QPainter* painter = UIGraphicsGetCurrentContext();
        const QRectF area(rect.x, rect.y, rect.width, rect.height);
        const KeyFace::Kind kind = isHighlighted() ? KeyFace::Kind::Pressed
                                   : isDelete()    ? KeyFace::Kind::Dark
                                                   : KeyFace::Kind::Light;
        const QColor ink = KeyFace::draw(painter, area, kind);
        if (isDelete()) {
            KeyFace::drawDeleteMark(painter, area.center(), ink);
            return;
        }
        // Every digit on the same line, whether letters follow it or not.
        const double digitHeight = area.height() * 0.62;
        QRectF digitArea = area;
        digitArea.setHeight(digitHeight);
        painter->setPen(ink);
        painter->setFont(UIFont::boldSystemFontOfSize(27).toQFont());
        painter->drawText(digitArea, Qt::AlignHCenter | Qt::AlignBottom, _label);
        if (!_letters.isEmpty()) {
            QRectF lettersArea = area;
            lettersArea.setTop(area.top() + digitHeight);
            painter->setPen(isHighlighted() ? QColor(Qt::white) : QColor(0x55, 0x5a, 0x64));
            QFont small = UIFont::boldSystemFontOfSize(10).toQFont();
            small.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
            painter->setFont(small);
            painter->drawText(lettersArea, Qt::AlignHCenter | Qt::AlignTop, _letters);
        }
    }

private:
    bool isDelete() const { return _label == NumberPadView::deleteKeyLabel(); }

    QString _label;
    QString _letters;
};

QString identifierOf(const QString& label) {
    return label == NumberPadView::deleteKeyLabel() ? QStringLiteral("numpadKeyDelete")
                                                    : QStringLiteral("numpadKey") + label;
}
} // namespace

NumberPadView::NumberPadView() {
    setBackgroundColor(KeyFace::background());
    for (const KeySpec& spec : keySpecs) {
        const QString label = QString::fromLatin1(spec.label);
        auto* key = new NumberPadKey(label, QString::fromLatin1(spec.letters));
        key->setAccessibilityIdentifier(identifierOf(label));
        key->addTarget(
            this, [this, label](QObject*) { keyTapped(label); }, UIControlEventTouchUpInside);
        addSubview(key);
        _keys.append(key);
    }
    layoutSubviews();
}

UIButton* NumberPadView::keyWithLabel(const QString& label) const {
    for (UIButton* key : _keys) {
        if (static_cast<NumberPadKey*>(key)->label() == label) {
            return key;
        }
    }
    return nullptr;
}

void NumberPadView::prepareFor(const UIKeyInput&) {}

std::optional<KeyboardView::KeyStep> NumberPadView::nextKeyToType(QChar character) const {
    const QString label(character);
    if (!keyWithLabel(label)) {
        return std::nullopt;
    }
    return KeyStep{label, true};
}

void NumberPadView::keyTapped(const QString& label) {
    UIKeyInput* field = input();
    if (!field) {
        return;
    }
    if (label == deleteKeyLabel()) {
        field->deleteBackward();
    } else {
        field->insertText(label);
    }
}

void NumberPadView::layoutSubviews() {
    // Keys fill their places edge to edge; the background shows through one-point seams.
    const double rowHeight = height() / static_cast<double>(rows);
    for (int index = 0; index < _keys.size(); ++index) {
        const int place = placeOf(index);
        const int row = place / columns;
        const int column = place % columns;
        const double left = std::round(width() * column / static_cast<double>(columns));
        const double right = std::round(width() * (column + 1) / static_cast<double>(columns));
        const double top = std::round(rowHeight * row);
        const double bottom = std::round(rowHeight * (row + 1));
        _keys[index]->setFrame({left + (column > 0 ? 1 : 0), top + 1,
                                right - left - (column > 0 ? 1 : 0), bottom - top - 1});
    }
}

void NumberPadView::drawRect(const CGRect& rect) {
    // The blank place: the darker face of the delete key.
    QPainter* painter = UIGraphicsGetCurrentContext();
    const double rowHeight = rect.height / rows;
    const QRectF blank(0, std::round(rowHeight * 3) + 1, std::round(rect.width / columns),
                       rect.height - std::round(rowHeight * 3) - 1);
    KeyFace::draw(painter, blank, KeyFace::Kind::Dark);
}
