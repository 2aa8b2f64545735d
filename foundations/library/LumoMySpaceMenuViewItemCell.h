#pragma once

// One entry of a drop-down menu list: the text at the left (system font of 14/375 of the screen
// width), the selection mark 25 points before the right edge ("topics_mine_pre" when chosen,
// "topics_mine" otherwise) and a hairline along the bottom.
#include "platform/graphics/Color.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

class LumoMySpaceMenuViewItemCell : public kit::TableViewCell {
public:
    static constexpr const char* kMarkImageName = "topics_mine";
    static constexpr const char* kSelectedMarkImageName = "topics_mine_pre";
    static constexpr double kMarkSide = 15;
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(229, 229, 229);

    static std::shared_ptr<LumoMySpaceMenuViewItemCell> initWithSize(kit::Size size, const std::string& title);
    LumoMySpaceMenuViewItemCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<kit::ImageView>& selectedImageView() const { return selectedImageView_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    void setMarked(bool marked);

private:
    std::shared_ptr<kit::ImageView> selectedImageView_;
    std::shared_ptr<kit::Label> titleLabel_;
};
