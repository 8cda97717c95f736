#include "FavoriteRowText.h"

QString favoriteRowText(const Favorite& favorite) {
    return QStringLiteral("%1 (%2) - %3")
        .arg(favorite.segment(), favorite.stationID(), favorite.cityName());
}
