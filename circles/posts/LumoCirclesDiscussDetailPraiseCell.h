#pragma once

// A row of the praise list: the user's round avatar and nickname over a bottom line, 65 points
// high and as wide as the screen.
#include "circles/posts/LumoCirclesDiscussDetailPraiseInfo.h"

#include "platform/kit/lists/TableViewCell.h"

#include <memory>

class LumoCirclesDiscussDetailPraiseCell : public kit::TableViewCell {
public:
    static constexpr double kHeight = 65;
    static constexpr double kAvatarSide = 45;
    static constexpr double kAvatarLeft = 20;
    static constexpr double kNameGap = 15;
    static constexpr double kNameHeight = 20;
    static constexpr double kNameFontSize = 16;
    static constexpr graphics::Color kNameColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(229, 229, 229);

    LumoCirclesDiscussDetailPraiseCell();
    void setData(const LumoCirclesDiscussDetailPraiseInfo& record);

    const std::shared_ptr<kit::ImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }

private:
    std::shared_ptr<kit::ImageView> headImageView_;
    std::shared_ptr<kit::Label> nameLabel_;
};
