#pragma once

// The top of a level's summary, used as the table's header view: the cover title (system 20,
// centred, 10 points from each side) and below it the square cover picture, as wide as the
// title. An empty title leaves 16 points; an empty picture address leaves no picture. The
// header's height is that of its content. Main thread only.
#include "adventure/records/LumoAdvantureSummaryInfo.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>

class LumoAdvantureSummaryHeaderCell : public kit::TableViewCell {
public:
    static constexpr double kTop = 16;
    static constexpr double kInset = 10;
    static constexpr double kTitleFontSize = 20;
    static constexpr double kPictureCornerRadius = 4;
    static constexpr graphics::Color kTitleColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kPictureBackground = graphics::Color::rgb(238, 238, 238);

    explicit LumoAdvantureSummaryHeaderCell(const LumoAdvantureSummaryInfo& summaryInfo);
    static std::shared_ptr<LumoAdvantureSummaryHeaderCell> initWithSummaryInfo(const LumoAdvantureSummaryInfo& summaryInfo);

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::ImageView>& pictureView() const { return pictureView_; }

private:
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::ImageView> pictureView_;
};
