#pragma once

#include <Favorite.h>

#include <QString>

// A favourite as the picker's wheel shows it: "Tolva (123) - Aarhus", the brand code, the
// station number in parentheses, a dash and the city.
QString favoriteRowText(const Favorite& favorite);
