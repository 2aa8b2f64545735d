#pragma once

// A text row of a level's summary (the description or the target): one label of system 15 at
// (18, 18), 36 points narrower than the screen; the row is the label's height + 36 high.
// Main thread only.
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string_view>

class LumoAdvantureSummaryContentCell : public kit::TableViewCell {
public:
    static constexpr double kInset = 18;
    static constexpr double kFontSize = 15;
    static constexpr graphics::Color kTextColor = graphics::Color::rgb(51, 51, 51);

    explicit LumoAdvantureSummaryContentCell(std::string_view content);
    static std::shared_ptr<LumoAdvantureSummaryContentCell> initWithContent(std::string_view content);

    const std::shared_ptr<kit::Label>& contentLabel() const { return contentLabel_; }

private:
    std::shared_ptr<kit::Label> contentLabel_;
};
