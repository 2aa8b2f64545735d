#pragma once

// The coin reward button: the praise button in its reward form ("打赏 (n)") with the
// organisation's coin icon over it. It refuses a tap on the user's own topic and a second
// reward, and otherwise hands the tap to clickMethod, which opens the reward sheet; it never
// disables itself. The rewarded state lives in isReward (the praise state is left alone) and
// shows the "da_after" picture, the open state "ds_before". Main thread only.
//
// Make it with initWithTargetType below (or LumoPraiseButton::make<LumoCouresRewardButton>).
#include "foundations/comment/LumoPraiseButton.h"

#include "platform/foundation/values/Value.h"
#include "platform/kit/ImageView.h"

#include <memory>

class LumoCouresRewardButton : public LumoPraiseButton {
public:
    static constexpr kit::Size kCoinSize{24, 24};
    static constexpr double kCoinTop = 13;

    LumoCouresRewardButton() = default;

    // initWithTargetType:courseId:isPraised:number: (the id is not used).
    static std::shared_ptr<LumoCouresRewardButton> initWithTargetType(
        unsigned long targetType, const foundation::Value& courseId, bool isPraised, long number);

    // The base set-up, then the coin icon and the rewarded state.
    void initWithTargetType(unsigned long targetType, bool isPraised, long number) override;

    // Stores the flag as isReward and shows its picture (target types 1 and 2; none for others).
    void setIsPraised(bool isPraised) override;
    // Own topic, already rewarded, else clickMethod.
    void clickButton() override;
    // Rewarded; nothing else.
    void praiseSuccessWithJson(const foundation::Json& answer) override;
    void praiseFailureWithError(const net::Error& error) override;

    const std::shared_ptr<kit::ImageView>& coinImageView() const { return coinImageView_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<kit::ImageView> coinImageView_;
};
