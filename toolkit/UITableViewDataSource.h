#pragma once

#include "NSIndexPath.h"

class UITableView;
class UITableViewCell;

// Where a table gets its rows. Asked for the rows in view whenever they are drawn, and for all
// of it again after reloadData.
class UITableViewDataSource {
public:
    virtual ~UITableViewDataSource() = default;

    virtual int numberOfSectionsInTableView(UITableView*) { return 1; }
    virtual int numberOfRowsInSection(UITableView* table, int section) = 0;
    // The table takes the cell over.
    virtual UITableViewCell* cellForRowAtIndexPath(UITableView* table,
                                                   const NSIndexPath& indexPath) = 0;
};

// What a table tells, or asks, about its rows.
class UITableViewDelegate {
public:
    virtual ~UITableViewDelegate() = default;

    // Just before the row shows.
    virtual void willDisplayCell(UITableView*, UITableViewCell*, const NSIndexPath&) {}
};
