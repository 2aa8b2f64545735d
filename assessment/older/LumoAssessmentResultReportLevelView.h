#pragma once

// The level strip of the older report's summary: one equal segment per level, each with the
// level's name in the level's colour over a 3-point bar of that colour. Built once from its size,
// a colour table and the level list; with no levels it stays empty. Main thread only.
#include "assessment/records/LumoAssessmentResultItemInfo.h"

#include "platform/graphics/Color.h"
#include "platform/kit/View.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class LumoAssessmentResultReportLevelView : public kit::View {
public:
    using Levels = std::vector<std::shared_ptr<LumoAssessmentResultItemInfo>>;

    static constexpr double kBarHeight = 3;
    static constexpr double kFontSize = 12;

    LumoAssessmentResultReportLevelView(
        kit::Size size, const std::vector<std::uint32_t>& colorArray, const Levels& dataArray);
    static std::shared_ptr<LumoAssessmentResultReportLevelView> initWithSize(
        kit::Size size, const std::vector<std::uint32_t>& colorArray, const Levels& dataArray);

    // Entry `index` of a colour table (0xRRGGBB); an index past its end takes the last entry, so
    // the table is never read beyond it. An empty table gives clear.
    static graphics::Color colorAt(const std::vector<std::uint32_t>& colorArray, std::size_t index);

    // Per level: its segment, name label and colour bar.
    const std::vector<std::shared_ptr<kit::View>>& segments() const { return segments_; }
    const std::vector<std::shared_ptr<kit::View>>& nameLabels() const { return nameLabels_; }
    const std::vector<std::shared_ptr<kit::View>>& colorBars() const { return colorBars_; }

private:
    std::vector<std::shared_ptr<kit::View>> segments_;
    std::vector<std::shared_ptr<kit::View>> nameLabels_;
    std::vector<std::shared_ptr<kit::View>> colorBars_;
};
