#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The contrast of the texts on display, measured on the picture under them: every text is
// blanked, the window is grabbed, and each text's colour is compared with every pixel of the box
// its line takes (the darkest and lightest of a gradient or a gloss count). The toolbar's,
// navigation bar's and section headers' own titles are measured on their bars.
struct MeasuredText {
    QString text;
    QColor color;
    double ratio;
    // 4.5:1 for text, 3:1 for large text (24 points, or 18.66 points in bold).
    double needed;
};

double relativeLuminance(const QColor& color);
double contrastRatio(const QColor& a, const QColor& b);

// The texts in the window, keyboards left out; the window is painted as it was afterwards.
QList<MeasuredText> measureTexts(QWidget* window);

// The measured texts below their need, except those in a colour of `kept` (colours the screens
// must show as they are); each measurement is written to the test's output.
QList<MeasuredText> textsBelowNeed(const QList<MeasuredText>& measured,
                                   const QList<QColor>& kept = {});

// "text 3.12:1 < 4.5" for each, for a test's message.
QStringList describe(const QList<MeasuredText>& texts);
