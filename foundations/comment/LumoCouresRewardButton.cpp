/*
 * Turns the praise button into a coin reward button by overriding its set-up, state, tap and
 * result steps. Set-up runs the base first, then adds the coin and applies the rewarded state. A
 * tap is either refused with a message or passed to clickMethod; praiseSuccessWithJson marks the
 * reward as given, after which further taps are refused.
 */
#include "foundations/comment/LumoCouresRewardButton.h"

#include "app/common/LumoCommonMethod.h"
#include "ui/views/UIImageViewUrlString.h"

#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/session/LoginResultInfo.h"

namespace {

// Gives an empty text when the first-page configuration or its organisation part is missing.
foundation::Text rewardCoinIconUrl()
{
    const auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
    return firstPage && firstPage->orgConfig ? firstPage->orgConfig->coinIcon : foundation::Text();
}

} // namespace

std::shared_ptr<LumoCouresRewardButton> LumoCouresRewardButton::initWithTargetType(
    unsigned long targetType, const foundation::Value&, bool isPraised, long number)
{
    return LumoPraiseButton::make<LumoCouresRewardButton>(targetType, isPraised, number);
}

void LumoCouresRewardButton::initWithTargetType(unsigned long targetType, bool isPraised, long number)
{
    LumoPraiseButton::initWithTargetType(targetType, isPraised, number);
    // Centres the coin on the width the button has by now: at a width of 60 it starts at (60 - 24)
    // / 2 = 18.
    coinImageView_ = std::make_shared<kit::ImageView>(
        kit::Rect{(frame().width() - kCoinSize.width) / 2, kCoinTop, kCoinSize.width, kCoinSize.height});
    UIImageViewUrlString::setImageWithUrlString(
        *coinImageView_, rewardCoinIconUrl(), LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName));
    addSubview(coinImageView_);
    setIsPraised(isPraised);
}

void LumoCouresRewardButton::setIsPraised(bool isPraised)
{
    // clickButton tests this same flag, so setting it also decides whether a further tap is
    // refused.
    setIsReward(isPraised);
    if (targetType() == 1 || targetType() == 2)
        setImage(LumoBundleImage::named(isPraised ? "da_after" : "ds_before"), kit::ControlStates::Normal);
    else
        setImage(graphics::Image(), kit::ControlStates::Normal);
}

void LumoCouresRewardButton::clickButton()
{
    // A button without a topic (materials) has no author to compare with.
    const bool ownTopic = subjectInfo && subjectInfo->user
        && LoginResultInfo::sharedLoginResult()->userId.integerValue() == subjectInfo->user->userId.integerValue();
    // Tested before the rewarded state, so on the user's own topic this message wins even if both
    // apply.
    if (ownTopic) {
        LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized("亲，你只能打赏他人的话题"));
        return;
    }
    if (isReward()) {
        LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized("你已打赏过了，亲"));
        return;
    }
    // The state is not changed here, so the button stays open until success is reported.
    if (clickMethod)
        clickMethod(*this);
}

void LumoCouresRewardButton::praiseSuccessWithJson(const foundation::Json&)
{
    setIsPraised(true);
}

// Leaves the state alone, so the user can tap again after a failure.
void LumoCouresRewardButton::praiseFailureWithError(const net::Error&) {}

// The coin is tested for null because a default-constructed button has none until set-up creates
// it.
void LumoCouresRewardButton::layoutSubviews()
{
    LumoPraiseButton::layoutSubviews();
    // The title may have widened the button: the coin stays centred over it.
    if (coinImageView_)
        coinImageView_->setFrame(
            {(bounds().width() - kCoinSize.width) / 2, kCoinTop, kCoinSize.width, kCoinSize.height});
}
