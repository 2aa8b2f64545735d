/*
 * Sets the flag, the star images and the title colour together in one method, which the
 * constructor also runs so that a new button starts in the full "off" look.
 */
#include "ui/controls/LumoFavoriteButton.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

LumoFavoriteButton::LumoFavoriteButton(unsigned long long type) : type_(type)
{
    // Qualified because virtual dispatch reaches no subclass override during construction.
    LumoFavoriteButton::setIsFavorite(false);
    setTitle(LumoLocalizedString::localized("收藏"), kit::ControlStates::Normal);
}

void LumoFavoriteButton::setIsFavorite(bool flag)
{
    isFavorite_ = flag;
    setImage(LumoBundleImage::named(flag ? "details_favorite_hl" : "details_favorite"), kit::ControlStates::Normal);
    setImage(LumoBundleImage::named("details_favorite_pre"), kit::ControlStates::Highlighted);
    setTitleColor(flag ? kFavoriteTitleColor : kTitleColor, kit::ControlStates::Normal);
}
