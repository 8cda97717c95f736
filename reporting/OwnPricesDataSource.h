#pragma once

#include "UITableViewDataSource.h"

class ReportingModel;

// The own prices' table: three rows (list price, pump price, discount) of the station reported
// for, each a fresh cell; without a station the rows show their captions only.
class OwnPricesDataSource : public UITableViewDataSource {
public:
    explicit OwnPricesDataSource(const ReportingModel& model) : _model(model) {}

    int numberOfRowsInSection(UITableView* table, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* table,
                                           const NSIndexPath& indexPath) override;

private:
    const ReportingModel& _model;
};
