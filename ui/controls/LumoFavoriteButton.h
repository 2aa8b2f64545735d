#pragma once

// The favourite ("收藏") toggle of detail screens. Its look changes only through setIsFavorite:
// a filled yellow star and yellow title when on, the grey outline and grey title when off.
// Subclasses choose their server requests by `type`, call setIsFavorite once the server has
// confirmed, then play animationForHit.
#include "ui/controls/LumoFantasyButton.h"

class LumoFavoriteButton : public LumoFantasyButton {
public:
    static constexpr graphics::Color kFavoriteTitleColor = graphics::Color::rgb(255, 186, 38);
    static constexpr graphics::Color kTitleColor = graphics::Color::rgb(102, 102, 102);

    explicit LumoFavoriteButton(unsigned long long type = 0);

    unsigned long long type() const { return type_; }
    void setType(unsigned long long type) { type_ = type; }
    bool isFavorite() const { return isFavorite_; }
    virtual void setIsFavorite(bool flag);

private:
    unsigned long long type_ = 0;
    bool isFavorite_ = false;
};
