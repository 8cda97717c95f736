#pragma once

#include "ServiceStationStructure.h"
#include "UITableViewDataSource.h"

#include <functional>
#include <utility>

class QObject;
class ReportingModel;
class UITextField;
class UITextFieldDelegate;

// Where a competitor row's entry fields send their editing: the fields' delegate and the target
// of their events, whose actions run only while `target` lives.
struct EntryFieldWiring {
    QObject* target = nullptr;
    UITextFieldDelegate* delegate = nullptr;
    // The end of an entry's editing (also on exit), with the field as the sender.
    std::function<void(QObject*)> editingEnded;
};

// The competitors' table: a row per competitor of the model, in list order, with its logo, its
// title and detail lines and an entry field per grade. The fields show the price entered on this
// screen, or in bold dark green the price reported so far, and carry the list generation they
// were made with.
class CompetitorsDataSource : public UITableViewDataSource {
public:
    CompetitorsDataSource(const ReportingModel& model, EntryFieldWiring wiring)
        : _model(model), _wiring(std::move(wiring)) {}

    int numberOfRowsInSection(UITableView* table, int section) override;
    // Reuses the cells of the identifier ""; a reused cell gets new fields.
    UITableViewCell* cellForRowAtIndexPath(UITableView* table,
                                           const NSIndexPath& indexPath) override;

private:
    UITextField* entryField(const ServiceStationStructure& competitor, bool bf92) const;

    const ReportingModel& _model;
    EntryFieldWiring _wiring;
};
