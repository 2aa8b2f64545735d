/*
 * Turns a series read by the mapper into a LumoThemeSeriesInfo, and that in turn into a scroll
 * menu item.
 */
#include "foundations/themes/NewSeriesVo.h"

#include "ui/lists/LumoScrollMenuInfo.h"

namespace {

const bool newSeriesVoRegistered = (foundation::registerClasses<NewSeriesVo>(), true);

} // namespace

NewSeriesVo::NewSeriesVo() { (void)newSeriesVoRegistered; }

std::shared_ptr<LumoThemeSeriesInfo> NewSeriesVo::toThemeSeriesInfo() const
{
    auto series = std::make_shared<LumoThemeSeriesInfo>();
    series->setSeriesId(seriesId);
    series->setSeriesName(seriesName);
    series->setSeriesNumber(topicalSize);
    if (topicals) {
        // Null entries are skipped: three topicals with one null give two theme infos, while the
        // series number stays topicalSize.
        for (const auto& topical : *topicals)
            if (topical)
                series->themeInfos().push_back(topical->toThemeInfo());
    }
    return series;
}

std::shared_ptr<LumoScrollMenuInfo> NewSeriesVo::getMenuInfo() const
{
    return LumoScrollMenuInfo::initWithThemeSeriesInfo(toThemeSeriesInfo());
}
