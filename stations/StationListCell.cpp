#include "StationListCell.h"

#include <utility>

StationListCell::StationListCell(UITableViewCellStyle style, std::optional<QString> reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {}
