#pragma once

#include "LaidOutText.h"
#include "UIFont.h"
#include "UIView.h"

enum NSTextAlignment {
    NSTextAlignmentLeft = 0,
    NSTextAlignmentCenter = 1,
    NSTextAlignmentRight = 2,
};

// A line or lines of text, centred vertically; a single line that does not fit ends in "…".
// Touches pass through a label to the view under it.
class UILabel : public UIView {
    Q_OBJECT
public:
    explicit UILabel(const CGRect& frame = {});

    const QString& text() const { return _text; }
    void setText(const QString& text);
    // 0 means as many lines as the text needs.
    int numberOfLines() const { return _numberOfLines; }
    void setNumberOfLines(int lines);
    const UIFont& font() const { return _font; }
    void setFont(const UIFont& font);
    const UIColor& textColor() const { return _textColor; }
    void setTextColor(const UIColor& color);
    NSTextAlignment textAlignment() const { return _alignment; }
    void setTextAlignment(NSTextAlignment alignment);

protected:
    void drawRect(const CGRect& rect) override;

private:
    // A single line as shown at one width: worked out once for each text, font and width, as
    // labels repaint far more often than they change.
    struct ShownLine {
        QString text;
        qreal width = -1;
        qreal advance = 0;
    };
    const ShownLine& shownLine(const QFont& font, qreal width);

    QString _text;
    ShownLine _shown;
    // The text as last drawn, laid out and shaped: a scrolled table repaints its labels on every
    // frame.
    LaidOutText _laidOut;
    int _numberOfLines = 1;
    UIFont _font = UIFont::systemFontOfSize(17);
    UIColor _textColor = UIColor::blackColor();
    NSTextAlignment _alignment = NSTextAlignmentLeft;
};

Qt::Alignment qtAlignment(NSTextAlignment alignment);
