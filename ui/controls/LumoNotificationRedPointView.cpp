/*
 * Takes a badge through fading in, shown, fading out and gone. Construction makes the disc and
 * starts the fade-in. Each fade takes a new serial, and its completion acts only if no later fade
 * has begun. phase_ already changes when a fade starts, while isDisplay_ changes only when one
 * ends, so removing and asking again are decided by phase_. At the end of a fade-out the badge
 * either fades in again or drops its disc and label and leaves its superview.
 */
#include "ui/controls/LumoNotificationRedPointView.h"

#include "ui/controls/NSObjectCreateControls.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Animation.h"

#include <string>

LumoNotificationRedPointView::LumoNotificationRedPointView(const kit::Rect& frame)
    : kit::View(frame)
{
    setup();
    setupRedPoint();
}

LumoNotificationRedPointView::LumoNotificationRedPointView(const kit::Rect& frame, long amount)
    : kit::View(frame)
{
    setup();
    // Stored before setupAmount, which reads it for the label's text; the disc has to come first
    // too, as no label is made without one.
    amount_ = amount;
    setupRedPoint();
    setupAmount();
}

void LumoNotificationRedPointView::setup()
{
    // The disc is a plain rectangle; clipping it to the badge's corner radius makes it round. A
    // height of 18 gives a radius of 9.
    setClipsToBounds(true);
    setBackgroundColor(graphics::Color::clear());
    layer().setCornerRadius(bounds().size.height / 2);
}

std::string LumoNotificationRedPointView::amountText(long amount)
{
    return std::to_string(amount);
}

void LumoNotificationRedPointView::setupRedPoint()
{
    if (pointView_)
        return;
    pointView_ = std::make_shared<kit::View>(bounds());
    pointView_->setBackgroundColor(pointColor_);
    pointView_->setClipsToBounds(true);
    addSubview(pointView_);
    pointView_->makeConstraints([this](kit::ConstraintMaker& make) { make.edges().equalTo(*this); });
    // isDisplay_ is false whenever there is no disc yet, so this fades in. From the constructor
    // the virtual calls run this class's own versions, not a subclass's.
    animation();
}

void LumoNotificationRedPointView::setupAmount()
{
    if (!pointView_ || amountLabel_)
        return;
    amountLabel_ = NSObjectCreateControls::createLabelWithText(amount_ < 1 ? std::string() : amountText(amount_),
        textColor_, graphics::Color::clear(), graphics::Font::system(font_), kit::TextAlignment::Center);
    amountLabel_->setFrame(pointView_->bounds());
    pointView_->addSubview(amountLabel_);
    amountLabel_->makeConstraints([disc = pointView_.get()](kit::ConstraintMaker& make) { make.edges().equalTo(*disc); });
}

void LumoNotificationRedPointView::animation()
{
    if (isDisplay_)
        fadeOut();
    else
        fadeIn();
}

void LumoNotificationRedPointView::fadeIn()
{
    if (!pointView_)
        return;
    phase_ = Phase::FadingIn;
    // If a fade-in takes serial 1 and a removal then starts a fade-out with serial 2, the
    // fade-in's completion finds 1 != 2 and does not mark the badge as shown.
    const auto serial = ++fadeSerial_;
    auto disc = pointView_;
    disc->setAlpha(0);
    kit::View::animate(
        kFadeDuration, 0, kit::AnimationOption::CurveEaseIn, [disc] { disc->setAlpha(1); },
        foundation::bindWeak(lifetime().weak(), [this, serial](bool) {
            if (serial != fadeSerial_)
                return;
            phase_ = Phase::Shown;
            isDisplay_ = true;
        }));
}

void LumoNotificationRedPointView::fadeOut()
{
    if (!pointView_)
        return;
    phase_ = Phase::FadingOut;
    const auto serial = ++fadeSerial_;
    // The animation block shares ownership of the disc, so it stays valid even if pointView_ is
    // reset meanwhile.
    auto disc = pointView_;
    kit::View::animate(
        kFadeDuration, [disc] { disc->setAlpha(0); },
        foundation::bindWeak(lifetime().weak(), [this, serial](bool) {
            if (serial == fadeSerial_)
                fadeOutDidEnd();
        }));
}

void LumoNotificationRedPointView::fadeOutDidEnd()
{
    if (showAfterFadeOut_) {
        // Used up before fading in, so that the next fade-out lets the badge go. Disc and label
        // are kept and reused.
        showAfterFadeOut_ = false;
        isDisplay_ = false;
        fadeIn();
        return;
    }
    // Set before the views are detached: in this phase both removeRedPoint and showRedPoint do
    // nothing.
    phase_ = Phase::Gone;
    isDisplay_ = false;
    // Leaving the superview may release the badge: keep it alive to the end of this call.
    const auto self = weak_from_this().lock();
    if (pointView_)
        pointView_->removeFromSuperview();
    pointView_.reset();
    amountLabel_.reset();
    removeFromSuperview();
}

void LumoNotificationRedPointView::removeRedPoint()
{
    // Guards against fading a badge in again when it is removed during its fade-in: whatever
    // the phase, a removed badge ends gone.
    showAfterFadeOut_ = false;
    // During a fade-out, clearing the flag is enough: the running fade goes on to its end and the
    // badge leaves.
    if (phase_ == Phase::FadingIn || phase_ == Phase::Shown)
        fadeOut();
}

void LumoNotificationRedPointView::showRedPoint()
{
    // Guards against losing a badge asked for while an earlier one fades out.
    if (phase_ == Phase::FadingOut)
        showAfterFadeOut_ = true;
}

void LumoNotificationRedPointView::setAmount(long amount)
{
    amount_ = amount;
    if (amountLabel_)
        amountLabel_->setText(amountText(amount));
}

void LumoNotificationRedPointView::setPointColor(graphics::Color color)
{
    pointColor_ = color;
    if (pointView_)
        pointView_->setBackgroundColor(color);
}

void LumoNotificationRedPointView::setTextColor(graphics::Color color)
{
    textColor_ = color;
    if (amountLabel_)
        amountLabel_->setTextColor(color);
}

void LumoNotificationRedPointView::setFont(double pointSize)
{
    font_ = pointSize;
    if (amountLabel_)
        amountLabel_->setFont(graphics::Font::system(pointSize));
}

void LumoNotificationRedPointView::boundsSizeDidChange(kit::Size)
{
    // Keeps the badge round when it is sized after construction, for example from a zero frame.
    layer().setCornerRadius(bounds().size.height / 2);
}
