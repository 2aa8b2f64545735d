#pragma once

// One circle of the circle strip: its round icon, its name in 9 points under it, and over the
// icon a round cover that shows the tick on half-black when the circle is chosen.
#include "platform/kit/lists/CollectionViewCell.h"

#include <memory>

namespace kit {
class ImageView;
class Label;
} // namespace kit
class LumoDiscussGroupInfo;

class LumoCirclesSelectedGroupCell : public kit::CollectionViewCell {
public:
    static constexpr const char* kIdentifier = "LumoCirclesSelectedGroupCell";
    static constexpr double kIconTop = 2;
    static constexpr double kNameHeight = 15;
    static constexpr double kCoverSide = 41;
    static constexpr const char* kTickImageName = "circle_icon_tick";
    static constexpr const char* kPlaceholderImageName = "image_placeholder";

    explicit LumoCirclesSelectedGroupCell(std::string reuseIdentifier = kIdentifier);

    void setInfo(const std::shared_ptr<LumoDiscussGroupInfo>& info);
    const std::shared_ptr<LumoDiscussGroupInfo>& info() const { return info_; }
    const std::shared_ptr<kit::ImageView>& iconView() const { return iconView_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::ImageView>& coverView() const { return coverView_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<LumoDiscussGroupInfo> info_;
    std::shared_ptr<kit::ImageView> iconView_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::ImageView> coverView_;
};
