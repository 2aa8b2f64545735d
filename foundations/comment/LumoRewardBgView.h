#pragma once

// The author's header at the top of the reward sheet: on the tiled "ds_bg.png" background a
// round avatar, the nickname under it and the signature line under that, all centred and
// white. Built once from the topic; it keeps no state. Main thread only.
#include "foundations/circles/LumoDiscussSubjectInfo.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <memory>

class LumoRewardBgView : public kit::View {
public:
    static constexpr double kAvatarSize = 90;
    static constexpr double kAvatarTop = 30;
    static constexpr double kNameWidth = 150;
    static constexpr double kNameTop = 140;
    static constexpr double kNameFontSize = 19;
    static constexpr double kRemarkGap = 10;
    static constexpr double kRemarkFontSize = 14;
    static constexpr const char* kBackgroundImageName = "ds_bg.png";

    explicit LumoRewardBgView(const kit::Rect& frame);
    // initWithSize:WithSubjectInfo:
    static std::shared_ptr<LumoRewardBgView> initWithSize(
        kit::Size size, const std::shared_ptr<LumoDiscussSubjectInfo>& subjectInfo);

    const std::shared_ptr<kit::ImageView>& avatarImageView() const { return avatarImageView_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& remarkLabel() const { return remarkLabel_; }

    // Tiles the background picture.
    void drawRect(graphics::Context& context, const kit::Rect& rect) override;

private:
    graphics::Image background_;
    std::shared_ptr<kit::ImageView> avatarImageView_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::Label> remarkLabel_;
};
