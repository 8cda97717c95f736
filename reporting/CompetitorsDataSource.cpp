#include "CompetitorsDataSource.h"

#include "CompanyLogo.h"
#include "EntryFieldProperties.h"
#include "ReportingModel.h"
#include "ReportingTexts.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UITableView.h"
#include "UITableViewCell.h"
#include "UITextField.h"
#include "UITextFieldDelegate.h"
#include "Utils.h"

int CompetitorsDataSource::numberOfRowsInSection(UITableView*, int) {
    const std::optional<ServiceStationList>& competitors = _model.competitorList();
    return competitors ? static_cast<int>(competitors->size()) : 0;
}

UITableViewCell* CompetitorsDataSource::cellForRowAtIndexPath(UITableView* table,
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

UITextField* CompetitorsDataSource::entryField(const ServiceStationStructure& competitor,
                                               bool bf92) const {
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
    field->setDelegate(_wiring.delegate);
    field->setAccessibilityLabel(competitorTitle(competitor.company(), competitor.city()) +
                                 (bf92 ? QStringLiteral(", BF92") : QStringLiteral(", Diesel")));
    field->setProperty(listGenerationProperty, _model.listGeneration());
    field->addTarget(_wiring.target, _wiring.editingEnded,
                     UIControlEventEditingDidEnd | UIControlEventEditingDidEndOnExit);
    // Editing begins twice in the delegate: as the delegate and as the event's target.
    field->addTarget(
        _wiring.target,
        [delegate = _wiring.delegate](QObject* sender) {
            if (auto* edited = qobject_cast<UITextField*>(sender)) {
                delegate->textFieldDidBeginEditing(edited);
            }
        },
        UIControlEventEditingDidBegin);
    return field;
}
