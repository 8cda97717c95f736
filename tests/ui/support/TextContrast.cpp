#include "TextContrast.h"

#include "KeyboardView.h"
#include "UIButton.h"
#include "UILabel.h"
#include "UINavigationBar.h"
#include "UITableView.h"
#include "UITextField.h"
#include "UITextView.h"

#include <QFontMetricsF>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

double channel(double value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

bool isLarge(const UIFont& font) {
    return font.pointSize() >= 24 || (font.isBold() && font.pointSize() >= 18.66);
}

// One text to measure: what and where (in window points), and how to blank and restore it.
struct Text {
    const QWidget* widget;
    QString text;
    QColor color;
    UIFont font;
    QRectF box;
    std::function<void()> blank;
    std::function<void()> restore;
};

bool inKeyboard(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (qobject_cast<const KeyboardView*>(widget)) {
            return true;
        }
    }
    return false;
}

// The box of the lines of `text` in `area` (in the widget's points), aligned as given and
// centred from top to bottom: as wide as the widest line, as high as the lines.
QRectF lineBox(const QWidget* widget, const QWidget* window, const QRectF& area,
               const QString& text, const UIFont& font, Qt::Alignment alignment) {
    const QFontMetricsF metrics(font.toQFont());
    const QStringList lines = text.split(u'\n');
    double widest = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    const double width = std::min(area.width(), widest);
    const double height =
        std::min(area.height(), metrics.height() + (static_cast<double>(lines.size()) - 1) *
                                                       metrics.lineSpacing());
    double left = area.left();
    if (alignment & Qt::AlignHCenter) {
        left = area.center().x() - width / 2;
    } else if (alignment & Qt::AlignRight) {
        left = area.right() - width;
    }
    const QPointF origin = widget->mapTo(window, QPointF(left, area.center().y() - height / 2));
    return {origin, QSizeF(width, height)};
}

// The child of `parent` that is `widget` or holds it.
const QObject* branchOf(const QWidget* parent, const QWidget* widget) {
    const QWidget* branch = widget;
    while (branch->parentWidget() != parent) {
        branch = branch->parentWidget();
    }
    return branch;
}

// Whether the text is on top at the middle of its box: not under another screen, the keyboard
// or an alert. Labels let touches through, so the view found there may be one that holds it, or
// one under it (a cell's background beside its labels): of two siblings the later lies on top.
bool isUncovered(const QWidget* widget, const QWidget* window, const QRectF& box) {
    const QWidget* child = window->childAt(box.center().toPoint());
    const QWidget* hit = child ? child : window;
    if (hit == widget || widget->isAncestorOf(hit) || hit->isAncestorOf(widget)) {
        return true;
    }
    const QWidget* common = widget->parentWidget();
    while (common && !common->isAncestorOf(hit)) {
        common = common->parentWidget();
    }
    if (!common) {
        return false;
    }
    const QObjectList& stack = common->children();
    return stack.indexOf(branchOf(common, widget)) > stack.indexOf(branchOf(common, hit));
}

QList<Text> textsIn(QWidget* window) {
    QList<Text> texts;
    for (UILabel* label : window->findChildren<UILabel*>()) {
        if (!label->isVisible() || label->text().isEmpty() || inKeyboard(label)) {
            continue;
        }
        const QString text = label->text();
        const QRectF area = label->rect();
        // Text that wraps may take the label's whole width.
        const bool wraps =
            label->numberOfLines() != 1 &&
            QFontMetricsF(label->font().toQFont()).horizontalAdvance(text.section(u'\n', 0, 0)) >
                area.width();
        texts.append({label, text, label->textColor().toQColor(), label->font(),
                      wraps ? QRectF(label->mapTo(window, QPointF()), area.size())
                            : lineBox(label, window, area, text, label->font(),
                                      qtAlignment(label->textAlignment())),
                      [label] { label->setText({}); }, [label, text] { label->setText(text); }});
    }
    for (UIButton* button : window->findChildren<UIButton*>()) {
        const QString text = button->currentTitle();
        if (!button->isVisible() || text.isEmpty() || inKeyboard(button)) {
            continue;
        }
        const QString normal = button->titleForState(UIControlStateNormal);
        texts.append(
            {button, text, button->currentTitleColor().toQColor(), button->titleFont(),
             lineBox(button, window, button->rect(), text, button->titleFont(), Qt::AlignCenter),
             [button] { button->setTitle({}, UIControlStateNormal); },
             [button, normal] { button->setTitle(normal, UIControlStateNormal); }});
    }
    for (UITextView* view : window->findChildren<UITextView*>()) {
        const QString text = view->text();
        if (view->isVisible() && !text.isEmpty()) {
            texts.append({view, text, view->textColor().toQColor(), view->font(),
                          QRectF(view->mapTo(window, QPointF()), view->size()),
                          [view] { view->setText({}); }, [view, text] { view->setText(text); }});
        }
    }
    for (UITextField* field : window->findChildren<UITextField*>()) {
        const bool placeholder = field->text().isEmpty();
        const QString text = placeholder ? field->placeholder() : field->text();
        // A password is never read; its placeholder is.
        if (!field->isVisible() || text.isEmpty() || (field->isSecureTextEntry() && !placeholder)) {
            continue;
        }
        const QString value = field->text();
        const QString hint = field->placeholder();
        const QColor color = placeholder ? UITextField::placeholderColor().toQColor()
                                         : field->textColor().toQColor();
        texts.append({field, text, color, field->font(),
                      lineBox(field, window, QRectF(field->rect()).adjusted(4, 1, -4, -1), text,
                              field->font(), qtAlignment(field->textAlignment())),
                      [field] {
                          field->setText({});
                          field->setPlaceholder({});
                      },
                      [field, value, hint] {
                          field->setText(value);
                          field->setPlaceholder(hint);
                      }});
    }
    return texts;
}

double lowestRatio(const QImage& picture, const QRectF& box, const QColor& color) {
    double lowest = 21;
    const QRect pixels = box.toAlignedRect().intersected(picture.rect());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            lowest = std::min(lowest, contrastRatio(color, picture.pixelColor(x, y)));
        }
    }
    return lowest;
}

} // namespace

double relativeLuminance(const QColor& color) {
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QList<MeasuredText> measureTexts(QWidget* window) {
    QList<Text> texts = textsIn(window);
    texts.removeIf(
        [window](const Text& text) { return !isUncovered(text.widget, window, text.box); });
    for (const Text& text : texts) {
        text.blank();
    }
    const QImage picture = window->grab().toImage();
    for (const Text& text : texts) {
        text.restore();
    }
    QList<MeasuredText> measured;
    for (const Text& text : texts) {
        measured.append({text.text, text.color, lowestRatio(picture, text.box, text.color),
                         isLarge(text.font) ? 3.0 : 4.5});
    }
    // The bars draw their own titles in white: measured on the bar beside the title.
    const QColor white(Qt::white);
    for (const UINavigationBar* bar : window->findChildren<UINavigationBar*>()) {
        const QRectF beside(bar->mapTo(window, QPointF(bar->width() - 70, 0)),
                            QSizeF(64, bar->QWidget::height()));
        if (bar->isVisible() && !bar->title().isEmpty() && isUncovered(bar, window, beside)) {
            measured.append({bar->title(), white, lowestRatio(picture, beside, white), 4.5});
        }
    }
    for (const UITableView* table : window->findChildren<UITableView*>()) {
        if (!table->isVisible()) {
            continue;
        }
        for (int section : table->sectionsWithVisibleHeaders()) {
            const CGRect header = table->rectForHeaderInSection(section);
            const double top = std::max(0.0, header.y - table->contentOffset().y);
            const QRectF strip(table->mapTo(window, QPointF(40, top)), QSizeF(200, header.height));
            if (isUncovered(table, window, strip)) {
                measured.append({table->titleForHeaderInSection(section).value_or(QString()), white,
                                 lowestRatio(picture, strip, white), 4.5});
            }
        }
    }
    return measured;
}

QList<MeasuredText> textsBelowNeed(const QList<MeasuredText>& measured, const QList<QColor>& kept) {
    QList<MeasuredText> below;
    for (const MeasuredText& text : measured) {
        std::printf("contrast %5.2f:1 (needs %.1f) %s on screen: %s\n", text.ratio, text.needed,
                    qUtf8Printable(text.color.name()), qUtf8Printable(text.text));
        if (text.ratio < text.needed && !kept.contains(text.color)) {
            below.append(text);
        }
    }
    return below;
}

QStringList describe(const QList<MeasuredText>& texts) {
    QStringList described;
    for (const MeasuredText& text : texts) {
        described.append(QStringLiteral("%1 %2:1 < %3")
                             .arg(text.text)
                             .arg(text.ratio, 0, 'f', 2)
                             .arg(text.needed, 0, 'f', 1));
    }
    return described;
}
