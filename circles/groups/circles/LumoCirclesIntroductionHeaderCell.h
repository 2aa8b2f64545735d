#pragma once

// The first card of a circle's introduction: the circle's icon (the creator's avatar for his sex
// until it loads), name, topic and member counts with orange digits (no member count in a circle
// of group type 0), and the notice after the horn picture in a tinted box, which shows the
// picture alone when the circle has no notice. Its height follows its constraints.
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

namespace kit {
class ImageView;
class Label;
} // namespace kit
class LumoCirclesPictureLabel;
class LumoDiscussGroupInfo;

class LumoCirclesIntroductionHeaderCell : public kit::TableViewCell {
public:
    static constexpr double kIconSide = 50;
    static constexpr double kTop = 15;
    static constexpr double kInset = 10;
    static constexpr double kCountGap = 5;
    static constexpr double kBoxGap = 5;
    static constexpr double kHornSide = 14;
    static constexpr double kTitleFontSize = 16;
    static constexpr double kTextFontSize = 14;

    explicit LumoCirclesIntroductionHeaderCell(
        kit::TableViewCellStyle style = kit::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    const std::shared_ptr<LumoDiscussGroupInfo>& info() const { return info_; }
    // Stores the circle and fills the card.
    void setInfo(std::shared_ptr<LumoDiscussGroupInfo> info);

    const std::shared_ptr<kit::ImageView>& iconView() const { return icon_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& topicCountLabel() const { return topicCount_; }
    const std::shared_ptr<kit::Label>& memberCountLabel() const { return memberCount_; }
    const std::shared_ptr<kit::View>& noticeBox() const { return noticeBox_; }
    const std::shared_ptr<LumoCirclesPictureLabel>& noticeLabel() const { return noticeLabel_; }

private:
    std::shared_ptr<LumoDiscussGroupInfo> info_;
    std::shared_ptr<kit::ImageView> icon_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> topicCount_;
    std::shared_ptr<kit::Label> memberCount_;
    std::shared_ptr<kit::View> noticeBox_;
    std::shared_ptr<LumoCirclesPictureLabel> noticeLabel_;
};
