#pragma once

// A row of the full-screen circle list: a mark 15 points from the left, centred vertically
// (filled for the chosen circle), and the circle's name 15 points right of it in 16 points,
// dark grey. setInfo sets every view, so a reused row keeps nothing of the circle before.
#include "platform/graphics/Color.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

class LumoDiscussGroupInfo;

class LumoCirclesSelectGtorpCell : public kit::TableViewCell {
public:
    static constexpr double kMargin = 15;
    static constexpr double kNameFontSize = 16;
    static constexpr graphics::Color kNameColor = graphics::Color::rgb(51, 51, 51);
    static constexpr const char* kMarkImageName = "topics_mine";
    static constexpr const char* kChosenMarkImageName = "topics_mine_pre";

    LumoCirclesSelectGtorpCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<LumoDiscussGroupInfo>& info() const { return info_; }
    bool isChosen() const { return chosen_; }
    // Shows the circle, marked when it is the chosen one.
    void setInfo(std::shared_ptr<LumoDiscussGroupInfo> info, bool chosen);

    const std::shared_ptr<kit::ImageView>& markImageView() const { return markImageView_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<LumoDiscussGroupInfo> info_;
    bool chosen_ = false;
    std::shared_ptr<kit::ImageView> markImageView_;
    std::shared_ptr<kit::Label> nameLabel_;
};
