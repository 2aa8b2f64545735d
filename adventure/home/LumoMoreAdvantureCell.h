#pragma once

// One row of "更多关卡", 92 points high with the disclosure indicator: the game's picture on a
// grey 45-point disc, its name and its one-line description.
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>

class LumoAdvantureInfo;

class LumoMoreAdvantureCell : public kit::TableViewCell {
public:
    static constexpr double height() { return 92; }
    static constexpr double kPictureSize = 45;
    static constexpr double kMargin = 15;
    static constexpr double kTextX = 70;
    static constexpr graphics::Color kDiscColor = graphics::Color::rgb(238, 238, 238);

    static std::shared_ptr<LumoMoreAdvantureCell> initWithAdvantureInfo(const LumoAdvantureInfo& info);

    const std::shared_ptr<kit::ImageView>& pictureView() const { return pictureView_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& descLabel() const { return descLabel_; }

    using kit::TableViewCell::TableViewCell;

private:
    std::shared_ptr<kit::ImageView> pictureView_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::Label> descLabel_;
};
