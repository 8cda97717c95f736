// The reporting screen's two price tables: the own station's three price rows (tag 1) and one
// row per competitor with its two entry fields (any other tag).

#include "PrisIndberetningViewController.h"

#include "EntryFieldProperties.h"

#include "CompanyLogo.h"
#include "PriceValue.h"
#include "ReportingTexts.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UITableView.h"
#include "UITableViewCell.h"
#include "UITextField.h"
#include "Utils.h"

#include <array>

namespace {

constexpr int ownPricesTag = 1;

UILabel* priceRowLabel(double x, const QString& text) {
    auto* label = new UILabel({x, 0, 120, 20});
    label->setFont(UIFont::systemFontOfSize(12.5));
    label->setText(text);
    return label;
}

} // namespace

int PrisIndberetningViewController::numberOfRowsInSection(UITableView* table, int) {
    if (table->tag() == ownPricesTag) {
        return 3;
    }
    const std::optional<ServiceStationList>& competitors = _model.competitorList();
    return competitors ? static_cast<int>(competitors->size()) : 0;
}

UITableViewCell*
PrisIndberetningViewController::cellForRowAtIndexPath(UITableView* table,
                                                      const NSIndexPath& indexPath) {
    if (table->tag() == ownPricesTag) {
        return ownPricesCell(indexPath);
    }
    return competitorCell(table, indexPath);
}

UITableViewCell* PrisIndberetningViewController::ownPricesCell(const NSIndexPath& indexPath) {
    // After a low-memory notice there is no station: the rows show their captions only.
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

UITableViewCell* PrisIndberetningViewController::competitorCell(UITableView* table,
                                                                const NSIndexPath& indexPath) {
    const QString identifier;
    UITableViewCell* cell = table->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyleSubtitle, identifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    }
    const ServiceStationStructure& competitor = *_model.competitorList()->at(indexPath.row());

    UIImageView* logo = cell->imageView();
    logo->setFrame({0, 0, 32, 32});
    logo->setBounds({0, 0, 32, 32});
    logo->setClipsToBounds(true);
    logo->setContentMode(UIViewContentModeScaleAspectFit);
    logo->setImage(UIImage::imageNamed(companyLogoName(competitor.company())));
    logo->setAccessibilityLabel(competitor.company());

    cell->textLabel()->setText(competitorTitle(competitor.company(), competitor.city()));
    cell->detailTextLabel()->setText(competitorDetail(competitor.address(), competitor.distance()));

    auto* fields = new UIView({0, 0, 100, 32});
    UITextField* bf92 = entryField(competitor, true);
    bf92->setFrame({0, 0, 52, 30});
    fields->addSubview(bf92);
    UITextField* diesel = entryField(competitor, false);
    diesel->setFrame({56, 0, 52, 30});
    fields->addSubview(diesel);
    cell->setAccessoryView(fields);
    return cell;
}

UITextField* PrisIndberetningViewController::entryField(const ServiceStationStructure& competitor,
                                                        bool bf92) {
    const QString& entered = bf92 ? competitor.pumpPrice_BF92() : competitor.pumpPrice_Diesel();
    const QString& reported = bf92 ? competitor.reportedCompetitorPrice_BF92()
                                   : competitor.reportedCompetitorPrice_Diesel();
    const bool noEntry = entered.isEmpty();

    auto* field = new UITextField();
    field->setFont(UIFont::fontWithName(
        noEntry ? QStringLiteral("Helvetica-Bold") : QStringLiteral("Helvetica"), 12));
    field->setTextColor(
        Utils::colorWithHexString(noEntry ? QStringLiteral("00611C") : QStringLiteral("000000")));
    field->setTextAlignment(NSTextAlignmentCenter);
    field->setContentVerticalAlignment(UIControlContentVerticalAlignmentCenter);
    field->setBorderStyle(UITextBorderStyleRoundedRect);
    field->setText(noEntry ? reported : entered);
    field->setTag(static_cast<int>(bf92 ? competitor.bf92CompetitorTextID()
                                        : competitor.dieselCompetitorTextID()));
    field->setKeyboardType(UIKeyboardTypeNumberPad);
    field->setReturnKeyType(UIReturnKeyDone);
    field->setDelegate(this);
    field->setAccessibilityLabel(competitorTitle(competitor.company(), competitor.city()) +
                                 (bf92 ? QStringLiteral(", BF92") : QStringLiteral(", Diesel")));
    field->setProperty(listGenerationProperty, _model.listGeneration());
    field->addTarget(this, &PrisIndberetningViewController::PriceUpdated,
                     UIControlEventEditingDidEnd | UIControlEventEditingDidEndOnExit);
    field->addTarget(
        this,
        [this](QObject* sender) {
            if (auto* edited = qobject_cast<UITextField*>(sender)) {
                textFieldDidBeginEditing(edited);
            }
        },
        UIControlEventEditingDidBegin);
    return field;
}

void PrisIndberetningViewController::willDisplayCell(UITableView*, UITableViewCell* cell,
                                                     const NSIndexPath&) {
    for (UILabel* label : {cell->textLabel(), cell->detailTextLabel()}) {
        if (label) {
            label->setFont(UIFont::systemFontOfSize(11));
            label->setTextColor(UIColor::grayColor());
        }
    }
}
