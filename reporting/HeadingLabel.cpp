#include "HeadingLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

HeadingLabel::HeadingLabel(const CGRect& frame, const QList<Column>& columns)
    : UILabel(frame), _columns(columns) {}

QStringList HeadingLabel::words() const {
    // A single blank belongs to the caption ("Nuværende priser").
    static const QRegularExpression gap(QStringLiteral(" {2,}"));
    const QStringList words = text().split(gap, Qt::SkipEmptyParts);
    return words.size() == _columns.size() + 1 ? words : QStringList();
}

QList<double> HeadingLabel::wordLefts() const {
    const QStringList shown = words();
    if (shown.isEmpty()) {
        return {};
    }
    const QFontMetricsF metrics(font().toQFont());
    QList<double> lefts{0};
    for (int index = 0; index < _columns.size(); ++index) {
        const Column& column = _columns.at(index);
        const double width = metrics.horizontalAdvance(shown.at(index + 1));
        lefts.append(column.centred ? column.x - width / 2 : column.x);
    }
    return lefts;
}

void HeadingLabel::drawRect(const CGRect& rect) {
    const QStringList shown = words();
    if (shown.isEmpty()) {
        UILabel::drawRect(rect);
        return;
    }
    QPainter* painter = UIGraphicsGetCurrentContext();
    const QFont font = this->font().toQFont();
    const QFontMetricsF metrics(font);
    painter->setFont(font);
    painter->setPen(textColor().toQColor());
    const QList<double> lefts = wordLefts();
    for (int index = 0; index < shown.size(); ++index) {
        const QString& word = shown.at(index);
        painter->drawText(
            QRectF(lefts.at(index), rect.y, metrics.horizontalAdvance(word) + 1, rect.height),
            Qt::AlignLeft | Qt::AlignVCenter, word);
    }
}
