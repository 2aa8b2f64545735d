#pragma once

// One series of topicals: its id, name, the count of topicals the service reports for it and
// the topicals themselves in answer order. The list is always there (empty when the answer had
// none). The scroll menu reads a series through LumoThemeSeriesInfoReading.
#include "foundations/themes/LumoThemeInfo.h"

#include "ui/lists/LumoThemeSeriesInfoReading.h"

#include <vector>

class LumoThemeSeriesInfo : public foundation::Object, public LumoThemeSeriesInfoReading {
    LUMO_OBJECT(LumoThemeSeriesInfo)
public:
    using ThemeInfos = std::vector<std::shared_ptr<LumoThemeInfo>>;

    // An empty series.
    LumoThemeSeriesInfo();
    // From `seriesId`, `seriesName`, `topicalSize` and `topicals`; JSON nulls end as "" or 0.
    explicit LumoThemeSeriesInfo(const foundation::Json& dictionary);

    foundation::Number seriesId() const override { return seriesId_; }
    void setSeriesId(foundation::Number id) { seriesId_ = std::move(id); }
    foundation::Text seriesName() const override { return seriesName_; }
    void setSeriesName(foundation::Text name) { seriesName_ = std::move(name); }
    // The number of topicals the service reports for the series.
    const foundation::Number& seriesNumber() const { return seriesNumber_; }
    void setSeriesNumber(foundation::Number number) { seriesNumber_ = std::move(number); }
    ThemeInfos& themeInfos() { return themeInfos_; }
    const ThemeInfos& themeInfos() const { return themeInfos_; }

private:
    foundation::Number seriesId_;
    foundation::Text seriesName_;
    foundation::Number seriesNumber_;
    ThemeInfos themeInfos_;
};
