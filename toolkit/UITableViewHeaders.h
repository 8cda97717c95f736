#pragma once

#include "UIView.h"

class UITableView;

// The header strips of a plain table's sections on display, drawn over the rows: the header of the
// section at the top stays there until the next section's header pushes it up. Also the scroll
// indicator while the table is dragged. Touches pass through to the rows.
class UITableViewHeaders : public UIView {
    Q_OBJECT
public:
    explicit UITableViewHeaders(UITableView* table);

    struct Strip {
        int section;
        CGRect frame; // in the table's own coordinates
    };
    QList<Strip> strips() const;
    void setShowsScrollIndicator(bool shows);

protected:
    void drawRect(const CGRect& rect) override;

private:
    UITableView* _table;
    bool _showsScrollIndicator = false;
};
