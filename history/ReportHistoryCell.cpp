#include "ReportHistoryCell.h"

#include <UIColor.h>
#include <UIFont.h>
#include <Utils.h>

#include <algorithm>

namespace {

constexpr double priceLineHeight = 13;

} // namespace

ReportHistoryCell::ReportHistoryCell(double width, double height)
    : UITableViewCell(UITableViewCellStyleDefault) {
    setFrame({0, 0, width, height});
    setSelectionStyle(UITableViewCellSelectionStyleNone);
    UIView* content = contentView();
    // One point short of the row, so that the table's separator line shows under it.
    auto* background = new UIView({0, 0, width, height - 1});
    background->setBackgroundColor(UIColor::whiteColor());
    content->addSubview(background);

    _lblMade = new UILabel({12, 3, width - 24, 17});
    _lblMade->setFont(UIFont::boldSystemFontOfSize(14));
    _lblMade->setTextColor(Utils::colorWithHexString(QStringLiteral("03142F")));
    content->addSubview(_lblMade);

    _lblPrices = new UILabel({12, 20, width - 24, 3 * priceLineHeight});
    _lblPrices->setFont(UIFont::systemFontOfSize(11));
    _lblPrices->setTextColor(UIColor::darkTextColor());
    _lblPrices->setNumberOfLines(3);
    content->addSubview(_lblPrices);

    _lblStatus = new UILabel({12, 20 + 3 * priceLineHeight + 1, width - 24, 15});
    _lblStatus->setFont(UIFont::boldSystemFontOfSize(12));
    content->addSubview(_lblStatus);
}

void ReportHistoryCell::show(const ReportHistoryTexts& texts, bool waiting) {
    _lblMade->setText(texts.made);
    _lblPrices->setText(texts.prices);
    // The prices, one line per competitor, and where the report stands right under them.
    const CGRect frame = _lblPrices->frame();
    const auto lines = std::max<qsizetype>(1, texts.prices.count(QLatin1Char('\n')) + 1);
    const double height = priceLineHeight * static_cast<double>(lines);
    _lblPrices->setFrame({frame.x, frame.y, frame.width, height});
    const CGRect status = _lblStatus->frame();
    _lblStatus->setFrame({status.x, frame.y + height + 1, status.width, status.height});
    _lblStatus->setText(texts.status);
    // Dark enough to read at 4.5:1 on white: a waiting report in red-brown, the others in grey.
    _lblStatus->setTextColor(
        Utils::colorWithHexString(waiting ? QStringLiteral("9A3A00") : QStringLiteral("4A4A4A")));
}
