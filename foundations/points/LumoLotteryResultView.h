#pragma once

// The result side of the lottery board: the frame picture with its alternating lights, the
// title picture and the prize panel (picture, name and the link to the draw history). The link
// runs `resultBack` when set. Made for one won award. Main thread only.
#include "foundations/points/LumoFrameLights.h"

#include "foundations/activity/LumoActivityManagerItemInfo.h"

#include "platform/graphics/Image.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/View.h"

#include <functional>
#include <memory>
#include <vector>

class LumoLotteryResultView : public kit::View {
public:
    static constexpr const char* kAnimationKey = "resultImgViewAnimation";
    static constexpr const char* kHistoryLinkTitle = "查看抽奖历史>>";
    static constexpr double kPictureSide = 173;
    static constexpr double kLinkHeight = 25;

    explicit LumoLotteryResultView(std::shared_ptr<LumoActivityManagerItemInfo> award);
    ~LumoLotteryResultView() override;
    static std::shared_ptr<LumoLotteryResultView> initWithLotteryDetailInfo(
        std::shared_ptr<LumoActivityManagerItemInfo> award);

    std::shared_ptr<LumoActivityManagerItemInfo> info;
    std::function<void()> resultBack;

    // The history link's action.
    void checkHistory(kit::Control& sender);
    // The prize panel for an award, as wide as this view.
    std::shared_ptr<kit::View> resultView(const std::shared_ptr<LumoActivityManagerItemInfo>& award);

    const std::shared_ptr<kit::ImageView>& bgImageView() const { return bgImageView_; }
    const std::vector<graphics::Image>& showImages() const { return frameLights_->showImages(); }
    long currentIndex() const { return frameLights_->currentIndex(); }
    const std::shared_ptr<kit::View>& prizeView() const { return prizeView_; }
    const std::shared_ptr<kit::Button>& historyButton() const { return historyButton_; }

private:
    void build();

    std::shared_ptr<kit::ImageView> bgImageView_;
    std::shared_ptr<LumoFrameLights> frameLights_;
    std::shared_ptr<kit::View> prizeView_;
    std::shared_ptr<kit::Button> historyButton_;
};
