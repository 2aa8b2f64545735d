#pragma once

// The card of one training class in the class lists: on the grey list background a white card
// as wide as the screen with the cover (115 x 105), the class name, the current stage as a tag
// in the colour of the class's status (green not started, orange running, grey ended), the
// start, end and address lines, and, for a class applied to and waiting for review, the
// "审核中" marker at the top-right corner. The card, and so the cell, is always 155 high; the
// list type does not change it. A new cell is built for every row and every height query.
#include "platform/graphics/Color.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>

namespace kit {
class ImageView;
class Label;
} // namespace kit

class LumoManageClassInfo;

class LumoManageClassCell : public kit::TableViewCell {
public:
    static constexpr double kCardHeight = 155;
    static constexpr double kCoverX = 10;
    static constexpr double kCoverY = 25;
    static constexpr double kCoverWidth = 115;
    static constexpr double kCoverHeight = 105;
    static_assert(kCoverY + kCoverHeight + kCoverY == kCardHeight, "a card is as high as its cover and margins");
    static constexpr double kTextLeft = 138;
    static constexpr graphics::Color kBackgroundColor = graphics::Color::rgb(238, 238, 238);
    static constexpr graphics::Color kNotStartedColor = graphics::Color::rgb(19, 187, 63);
    static constexpr graphics::Color kRunningColor = graphics::Color::rgb(255, 130, 0);
    static constexpr graphics::Color kEndedColor = graphics::Color::rgb(153, 153, 153);
    static constexpr const char* kWaitingText = "审核中";
    static constexpr const char* kCoverImageName = "class_icon";
    static constexpr const char* kPlaceholderImageName = "class_image_placehoder";

    LumoManageClassCell();
    static std::shared_ptr<LumoManageClassCell> initWithClassInfo(const LumoManageClassInfo& info, unsigned long type);

    // The card's height, which is the cell's.
    double height() const { return height_; }
    // The stage tag's colour for a status (0, 1, 2; ended for any other).
    static graphics::Color statusColor(unsigned long status);

    const std::shared_ptr<kit::View>& cardView() const { return cardView_; }
    // Null unless the class waits for review.
    const std::shared_ptr<kit::Label>& waitingLabel() const { return waitingLabel_; }
    const std::shared_ptr<kit::ImageView>& coverView() const { return coverView_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& stageLabel() const { return stageLabel_; }
    const std::shared_ptr<kit::Label>& startLabel() const { return startLabel_; }
    const std::shared_ptr<kit::Label>& endLabel() const { return endLabel_; }
    const std::shared_ptr<kit::Label>& addressLabel() const { return addressLabel_; }

private:
    double height_ = kCardHeight;
    std::shared_ptr<kit::View> cardView_;
    std::shared_ptr<kit::Label> waitingLabel_;
    std::shared_ptr<kit::ImageView> coverView_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::Label> stageLabel_;
    std::shared_ptr<kit::Label> startLabel_;
    std::shared_ptr<kit::Label> endLabel_;
    std::shared_ptr<kit::Label> addressLabel_;
};
