#pragma once

#include <UIImageView.h>
#include <UILabel.h>
#include <UITableViewCell.h>
#include <UIView.h>

#include <QPointer>

// A row of the station list: the brand logo, the station's number, and its street and city on
// two lines. It has no behaviour of its own; the cell layout "stationListCell" makes it and fills
// the outlets.
class StationListCell : public UITableViewCell {
    Q_OBJECT
public:
    explicit StationListCell(UITableViewCellStyle style = UITableViewCellStyleDefault,
                             std::optional<QString> reuseIdentifier = std::nullopt);

    UILabel* lblShortID() const { return _lblShortID; }
    void setLblShortID(UILabel* label) { _lblShortID = label; }
    UILabel* lblAdress() const { return _lblAdress; }
    void setLblAdress(UILabel* label) { _lblAdress = label; }
    UIImageView* imgLogo() const { return _imgLogo; }
    void setImgLogo(UIImageView* image) { _imgLogo = image; }
    UIView* viewForBackground() const { return _viewForBackground; }
    void setViewForBackground(UIView* view) { _viewForBackground = view; }

private:
    // The views belong to the cell's content view.
    QPointer<UILabel> _lblShortID;
    QPointer<UILabel> _lblAdress;
    QPointer<UIImageView> _imgLogo;
    QPointer<UIView> _viewForBackground;
};
