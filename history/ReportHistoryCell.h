#pragma once

#include "ReportHistoryTexts.h"

#include <UILabel.h>
#include <UITableViewCell.h>

#include <QPointer>

// A row of the employee's history: when the report was made and for which station, the
// competitors' prices sent, and where the report stands, on a white background.
class ReportHistoryCell : public UITableViewCell {
    Q_OBJECT
public:
    ReportHistoryCell(double width, double height);

    void show(const ReportHistoryTexts& texts, bool waiting);

    UILabel* lblMade() const { return _lblMade; }
    UILabel* lblPrices() const { return _lblPrices; }
    UILabel* lblStatus() const { return _lblStatus; }

private:
    QPointer<UILabel> _lblMade;
    QPointer<UILabel> _lblPrices;
    QPointer<UILabel> _lblStatus;
};
