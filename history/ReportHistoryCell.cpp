#include "ReportHistoryCell.h"

#include <UIColor.h>
#include <UIFont.h>
#include <Utils.h>

ReportHistoryCell::ReportHistoryCell(double width, double height)
    : UITableViewCell(UITableViewCellStyleDefault) {
    setFrame({0, 0, width, height});
    setSelectionStyle(UITableViewCellSelectionStyleNone);
    UIView* content = contentView();
    // One point short of the row, so that the table's separator line shows under it.
    auto* background = new UIView({0, 0, width, height - 1});
    background->setBackgroundColor(UIColor::whiteColor());
    content->addSubview(background);

    _lblMade = new UILabel({12, 4, width - 24, 18});
    _lblMade->setFont(UIFont::boldSystemFontOfSize(14));
    _lblMade->setTextColor(Utils::colorWithHexString(QStringLiteral("03142F")));
    content->addSubview(_lblMade);

    _lblPrices = new UILabel({12, 23, width - 24, 45});
    _lblPrices->setFont(UIFont::systemFontOfSize(12));
    _lblPrices->setTextColor(UIColor::darkTextColor());
    _lblPrices->setNumberOfLines(3);
    content->addSubview(_lblPrices);

    _lblStatus = new UILabel({12, 69, width - 24, 17});
    _lblStatus->setFont(UIFont::boldSystemFontOfSize(13));
    content->addSubview(_lblStatus);
}

void ReportHistoryCell::show(const ReportHistoryTexts& texts, bool waiting) {
    _lblMade->setText(texts.made);
    _lblPrices->setText(texts.prices);
    _lblStatus->setText(texts.status);
    // Dark enough to read at 4.5:1 on white: a waiting report in red-brown, the others in grey.
    _lblStatus->setTextColor(
        Utils::colorWithHexString(waiting ? QStringLiteral("9A3A00") : QStringLiteral("4A4A4A")));
}
