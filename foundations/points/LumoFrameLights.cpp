/*
 * Runs a loop of callbacks: a fade swaps the picture, its end schedules a short wait on the main
 * run loop, and the wait starts the next fade. Both callbacks are bound weakly, so the loop does
 * not keep the lights alive and stops once their owner lets go.
 */
#include "foundations/points/LumoFrameLights.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/WeakBind.h"
#include "platform/kit/Animation.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Layer.h"

#include <utility>

std::shared_ptr<LumoFrameLights> LumoFrameLights::start(
    std::shared_ptr<kit::ImageView> imageView, const std::string& pictureName, std::string animationKey)
{
    // The lights must be held by a shared_ptr before the first fade, because the fade calls
    // shared_from_this; that is why it starts here and not in the constructor.
    auto lights = std::make_shared<LumoFrameLights>(std::move(imageView), std::move(animationKey));
    for (int number = 1; number <= 2; ++number) {
        auto picture = LumoBundleImage::named(pictureName + std::to_string(number));
        if (!picture.isNull())
            lights->showImages_.push_back(std::move(picture));
    }
    if (!lights->showImages_.empty())
        lights->transitionAnimation(true);
    return lights;
}

LumoFrameLights::LumoFrameLights(std::shared_ptr<kit::ImageView> imageView, std::string animationKey)
    : imageView_(std::move(imageView)), animationKey_(std::move(animationKey))
{
}

LumoFrameLights::~LumoFrameLights()
{
    if (imageView_)
        imageView_->layer().removeAnimation(animationKey_);
}

void LumoFrameLights::transitionAnimation(bool forwards)
{
    imageView_->layer().removeAnimation(animationKey_);
    kit::LayerAnimation transition;
    transition.kind = kit::LayerAnimation::Kind::Transition;
    transition.transitionType = "fade";
    transition.transitionSubtype = "fromRight";
    transition.duration = 0.1;
    transition.didStop = foundation::bindWeak(shared_from_this(), [this](bool finished) { animationDidStop(finished); });
    imageView_->setImage(getImage(forwards));
    imageView_->layer().addAnimation(std::move(transition), animationKey_);
}

void LumoFrameLights::animationDidStop(bool finished)
{
    // A fade reported as cut short schedules nothing, so it does not start a second chain beside
    // the running one.
    if (!finished)
        return;
    foundation::RunLoop::main().postAfter(0.1, foundation::bindWeak(shared_from_this(), [this] { showNextImage(); }));
}

void LumoFrameLights::showNextImage()
{
    transitionAnimation(true);
}

graphics::Image LumoFrameLights::getImage(bool forwards)
{
    const auto count = static_cast<long>(showImages_.size());
    if (count == 0)
        return {};
    // The index moves before it is read, so with two pictures the first fade shows index 1, then
    // 0. Adding count keeps the backward step from going negative: (0 - 1 + 2) % 2 = 1.
    currentIndex_ = forwards ? (currentIndex_ + 1) % count : (currentIndex_ - 1 + count) % count;
    return showImages_[static_cast<std::size_t>(currentIndex_)];
}
