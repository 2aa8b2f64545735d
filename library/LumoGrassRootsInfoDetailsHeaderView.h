#pragma once

// The header of a material's detail: title, author line (avatar, nickname, time), short
// description, the audio bar for audio materials, the picture with its type badge (a tap hands
// the resource type to the delegate), the description in the user's font size, and the button
// row (praise, favourite, share, reward, as the module's attributes allow). Built once from the
// loaded details; its height is fixed then. The reward button's accepted tap reaches the
// delegate; the audio bar's "ready to play" runs playAudioBlcok. Main thread only.
#include "foundations/course/records/LumoCourseDetailsInfo.h"
#include "foundations/details/LumoCourseButtonView.h"
#include "foundations/details/LumoCourseDetailsMiddlelImageView.h"
#include "media/players/LumoCourseControlView.h"

#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <functional>
#include <memory>

class LumoCouresRewardButton;

class LumoGrassRootsInfoDetailsHeaderViewDelegate {
public:
    virtual ~LumoGrassRootsInfoDetailsHeaderViewDelegate() = default;
    virtual void didClickToRewardWithButton(
        LumoCouresRewardButton& /*button*/, const std::shared_ptr<LumoCourseDetailsInfo>& /*courseDetailsInfo*/)
    {
    }
    virtual void didClickMiddleImageWithCourseDetailsResType(unsigned long long /*type*/) {}
};

class LumoGrassRootsInfoDetailsHeaderView : public kit::View,
                                            public LumoCourseControlViewDelegate,
                                            public LumoCourseButtonViewDelegate {
public:
    static constexpr double kPictureHeight = 190;
    static constexpr double kAudioBarHeight = 60;
    static constexpr double kDescriptionFontSize = 16;

    static std::shared_ptr<LumoGrassRootsInfoDetailsHeaderView> initWithCourseDetailInfo(
        const std::shared_ptr<LumoCourseDetailsInfo>& info);

    std::weak_ptr<LumoGrassRootsInfoDetailsHeaderViewDelegate> delegate;
    std::function<void(LumoCourseControlView&)> playAudioBlcok;

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<kit::Label>& minDescLabel() const { return minDescLabel_; }
    const std::shared_ptr<kit::Label>& descLabel() const { return descLabel_; }
    const std::shared_ptr<LumoCourseControlView>& audioBar() const { return audioBar_; }
    const std::shared_ptr<LumoCourseDetailsMiddlelImageView>& pictureView() const { return pictureView_; }
    const std::shared_ptr<LumoCourseButtonView>& buttonView() const { return buttonView_; }

    bool answersClick() const override { return true; }
    void clickWithCourseControlView(LumoCourseControlView& view) override;
    bool answersDidClickReward() const override { return true; }
    void didClickRewardWithButton(
        LumoCouresRewardButton& button, const std::shared_ptr<LumoCourseDetailsInfo>& courseDetailsInfo) override;

private:
    void build(const std::shared_ptr<LumoCourseDetailsInfo>& info);

    std::shared_ptr<LumoCourseDetailsInfo> info_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::Label> minDescLabel_;
    std::shared_ptr<kit::Label> descLabel_;
    std::shared_ptr<LumoCourseControlView> audioBar_;
    std::shared_ptr<LumoCourseDetailsMiddlelImageView> pictureView_;
    std::shared_ptr<LumoCourseButtonView> buttonView_;
};
