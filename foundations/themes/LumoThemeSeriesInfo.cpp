/*
 * Builds a series from its JSON dictionary, turning nulls into empty values and making a
 * LumoThemeInfo for each entry of the topicals list.
 */
#include "foundations/themes/LumoThemeSeriesInfo.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoThemeSeriesInfoRegistered = (foundation::registerClasses<LumoThemeSeriesInfo>(), true);

foundation::Text withoutNull(foundation::Text text) { return text.isNull() ? foundation::Text("") : text; }
foundation::Number withoutNull(foundation::Number number)
{
    return number.isNull() ? foundation::Number(0) : number;
}

} // namespace

LumoThemeSeriesInfo::LumoThemeSeriesInfo() { (void)lumoThemeSeriesInfoRegistered; }

LumoThemeSeriesInfo::LumoThemeSeriesInfo(const foundation::Json& dictionary)
{
    const foundation::JsonReader series(dictionary);
    seriesId_ = withoutNull(series["seriesId"].number());
    seriesName_ = withoutNull(series["seriesName"].text());
    // Taken from the service's own count, not from the list, so it can differ from the number of
    // topicals held.
    seriesNumber_ = withoutNull(series["topicalSize"].number());
    for (const auto& topical : series["topicals"].arrayValue())
        themeInfos_.push_back(LumoThemeInfo::initWithDictionary(topical));
}
