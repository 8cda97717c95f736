#include "OwnPricesDataSource.h"

#include "PriceValue.h"
#include "ReportingModel.h"
#include "UILabel.h"
#include "UITableViewCell.h"

#include <array>

namespace {

UILabel* priceRowLabel(double x, const QString& text) {
    auto* label = new UILabel({x, 0, 120, 20});
    label->setFont(UIFont::systemFontOfSize(12.5));
    label->setText(text);
    return label;
}

} // namespace

int OwnPricesDataSource::numberOfRowsInSection(UITableView*, int) {
    return 3;
}

UITableViewCell* OwnPricesDataSource::cellForRowAtIndexPath(UITableView*,
                                                            const NSIndexPath& indexPath) {
    const ServiceStationStructure& station = _model.ownStation();
    std::array<QString, 3> texts;
    switch (indexPath.row()) {
    case 0:
        texts = {QStringLiteral(" - Liste pris"), station.listPrice_BF92(),
                 station.listPrice_Diesel()};
        break;
    case 1:
        texts = {QStringLiteral(" - Pumpe pris"), station.pumpPrice_BF92(),
                 station.pumpPrice_Diesel()};
        break;
    default:
        texts = {QStringLiteral(" - Rabat"),
                 discountText(station.listPrice_BF92(), station.pumpPrice_BF92()),
                 discountText(station.listPrice_Diesel(), station.pumpPrice_Diesel())};
        break;
    }
    auto* cell = new UITableViewCell();
    auto* row = new UIView({0, 0, 280, 20});
    row->addSubview(priceRowLabel(0, texts[0]));
    row->addSubview(priceRowLabel(180, texts[1]));
    row->addSubview(priceRowLabel(240, texts[2]));
    cell->contentView()->addSubview(row);
    return cell;
}
