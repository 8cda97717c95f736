// The reporting screen's two price tables: the own station's three price rows (tag 1) and one
// row per competitor with its two entry fields (any other tag), each fed by its data source over
// the model.

#include "PrisIndberetningViewController.h"

#include "UILabel.h"
#include "UITableView.h"
#include "UITableViewCell.h"

namespace {

constexpr int ownPricesTag = 1;

} // namespace

UITableViewDataSource& PrisIndberetningViewController::tableSource(const UITableView& table) {
    if (table.tag() == ownPricesTag) {
        return _ownPrices;
    }
    return _competitors;
}

int PrisIndberetningViewController::numberOfRowsInSection(UITableView* table, int section) {
    return tableSource(*table).numberOfRowsInSection(table, section);
}

UITableViewCell*
PrisIndberetningViewController::cellForRowAtIndexPath(UITableView* table,
                                                      const NSIndexPath& indexPath) {
    return tableSource(*table).cellForRowAtIndexPath(table, indexPath);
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
