#pragma once

#include "NSIndexPath.h"

#include <QString>
#include <QStringList>

#include <optional>

class UITableView;
class UITableViewCell;

enum UITableViewCellEditingStyle {
    UITableViewCellEditingStyleNone = 0,
    UITableViewCellEditingStyleDelete = 1,
    UITableViewCellEditingStyleInsert = 2,
};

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

    // A section without a title has no header strip.
    virtual std::optional<QString> titleForHeaderInSection(UITableView*, int) {
        return std::nullopt;
    }
    // The letters of the index at the table's right edge; none shows no index.
    virtual QStringList sectionIndexTitlesForTableView(UITableView*) { return {}; }
    // The section a touched index entry stands for.
    virtual int sectionForSectionIndexTitle(UITableView*, const QString&, int index) {
        return index;
    }

    // By default a row can be deleted when the data source commits edits (see UITableView's
    // setDataSource), and not otherwise.
    virtual UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView* table,
                                                                      const NSIndexPath& indexPath);
    // The tapped delete button of a row ("Slet").
    virtual void commitEditingStyle(UITableView*, UITableViewCellEditingStyle, const NSIndexPath&) {
    }
};

// What a table tells, or asks, about its rows.
class UITableViewDelegate {
public:
    virtual ~UITableViewDelegate() = default;

    // Just before the row shows.
    virtual void willDisplayCell(UITableView*, UITableViewCell*, const NSIndexPath&) {}
    // A tap on the row (not a scroll, not in editing mode); the row is selected by then.
    virtual void didSelectRowAtIndexPath(UITableView*, const NSIndexPath&) {}
};
