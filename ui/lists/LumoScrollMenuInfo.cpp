/*
 * Makes a menu item from a theme series; a null series still gives an item, with its fields left
 * unset.
 */
#include "ui/lists/LumoScrollMenuInfo.h"

std::shared_ptr<LumoScrollMenuInfo> LumoScrollMenuInfo::initWithThemeSeriesInfo(
    const std::shared_ptr<LumoThemeSeriesInfoReading>& series)
{
    auto info = std::make_shared<LumoScrollMenuInfo>();
    if (!series)
        return info;
    info->name = series->seriesName();
    info->id = series->seriesId();
    info->object = std::dynamic_pointer_cast<foundation::Object>(series);
    return info;
}
