#pragma once

#include <Favorite.h>

#include <memory>

// What the favourite picker tells the screen that opened it.
class FavoritePickerDelegate {
public:
    virtual ~FavoritePickerDelegate() = default;

    // The favourite under the wheel's selection when the screen was tapped: the very record the
    // picker was given.
    virtual void favoritePickerPicked(const std::shared_ptr<Favorite>& favorite) = 0;
};
