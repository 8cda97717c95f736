#pragma once

#include "UILabel.h"

#include <QList>
#include <QStringList>

// A heading bar's label. Its text spaces the column words with runs of blanks, which in a
// proportional font never land exactly over the columns: the label draws the first word where
// the text begins and each later word at its column, keeping the text as it is.
class HeadingLabel : public UILabel {
    Q_OBJECT
public:
    struct Column {
        // In the label's points: where the word begins, or its middle when `centred`.
        double x;
        bool centred;
    };

    HeadingLabel(const CGRect& frame, const QList<Column>& columns);

    // The words of the text, parted by two blanks or more, and where each is drawn in the
    // label's points; empty when the text has not one word per column after the first.
    QStringList words() const;
    QList<double> wordLefts() const;

protected:
    void drawRect(const CGRect& rect) override;

private:
    QList<Column> _columns;
};
