/*
 * Builds the control bar and keeps its picture in step with the player. A slider event passes
 * through lambdas set in setupForMaxValue to the bar's public callbacks, while a button tap first
 * toggles the button and then runs the owner's block. In the other direction the owner pushes
 * position and duration in through setTimeLabelValues, which updates text, slider and stored
 * values together. Fading runs on its own track: isHide_ changes when a fade ends, and animation()
 * chooses its direction from it.
 */
#include "media/players/OrvVideoPlayerOperationView.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/graphics/Font.h"
#include "ui/controls/NSObjectCreateControls.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double kGap = 10;
constexpr double kSliderInset = 2.5;
constexpr double kTimeHeight = 10;
constexpr double kTimeBottom = 2;

// "HH:MM:SS" of a time in seconds; hours of 100 or more take more digits.
std::string clockText(double seconds)
{
    char text[64];
    // Each part is floored before printing, because %.0f rounds: 59.7 s would otherwise show as
    // 60. For 3725.9 the parts are floor(1.03) = 1, 62 mod 60 = 2 and 3725 mod 60 = 5, giving
    // "01:02:05".
    std::snprintf(text, sizeof text, "%02.0f:%02.0f:%02.0f", std::floor(seconds / 3600),
        std::fmod(std::floor(seconds / 60), 60), std::fmod(std::floor(seconds), 60));
    return text;
}

void setButtonImage(kit::Button& button, const char* name)
{
    // One image serves both states, so pressing the button does not change its picture.
    const auto image = LumoBundleImage::named(name);
    button.setImage(image, kit::ControlStates::Normal);
    button.setImage(image, kit::ControlStates::Highlighted);
}

} // namespace

std::shared_ptr<OrvVideoPlayerOperationView> OrvVideoPlayerOperationView::showOperationViewForProgressProperty(
    const OrvProgressProperty& property, ValueBlock didChangedValueBlock, ButtonBlock playVideoBlock,
    ButtonBlock scalingVideoBlock, ValueBlock touchEndedBlock, ValueBlock touchBeganBlock)
{
    auto bar = std::make_shared<OrvVideoPlayerOperationView>(kit::Rect{}, property.maximumValue, property.value,
        property.minimumTrackTintColor, property.maximumTrackTintColor, property.thumbImage);
    // The slider's lambdas look these members up at each event, so setting them after the
    // constructor has built the slider is early enough, and an owner may replace them later.
    bar->didChangedValueBlock = std::move(didChangedValueBlock);
    bar->touchEndedBlock = std::move(touchEndedBlock);
    bar->touchBeganBlock = std::move(touchBeganBlock);
    std::weak_ptr<OrvVideoPlayerOperationView> weak = bar;
    // The button actions are added here and not in the constructor, because a weak pointer to the
    // bar exists only once a shared_ptr owns it. A strong capture would form a cycle: the bar owns
    // the button, and the button owns its action.
    bar->playButton_->addAction(kit::ControlEvent::TouchUpInside,
        [weak, play = std::move(playVideoBlock)](kit::Control& control) {
            auto self = weak.lock();
            if (!self)
                return;
            auto& button = static_cast<kit::Button&>(control);
            // Toggled before the owner's block runs, so that block reads the new state from
            // button.isSelected().
            self->updatePlayButton(button);
            if (play)
                play(button);
        });
    bar->scalingButton_->addAction(kit::ControlEvent::TouchUpInside,
        [weak, scaling = std::move(scalingVideoBlock)](kit::Control& control) {
            auto self = weak.lock();
            if (!self)
                return;
            auto& button = static_cast<kit::Button&>(control);
            self->updateScalingButton(button);
            if (scaling)
                scaling(button);
        });
    return bar;
}

OrvVideoPlayerOperationView::OrvVideoPlayerOperationView(const kit::Rect& frame, double maxValue, double currentValue,
    std::optional<graphics::Color> minTintColor, std::optional<graphics::Color> maxTintColor,
    const graphics::Image& thumbImage)
    : View(frame)
{
    setBackgroundColor(graphics::Color::clear());
    setupForMaxValue(maxValue, currentValue, minTintColor, maxTintColor, thumbImage);
    isHide_ = false;
}

OrvVideoPlayerOperationView::~OrvVideoPlayerOperationView()
{
    // The slider's callbacks reach this bar; a slider kept elsewhere must not call into it.
    videoProgess_->didChangeValue = {};
    videoProgess_->changeEnded = {};
    videoProgess_->changeBegan = {};
}

void OrvVideoPlayerOperationView::setupForMaxValue(double maxValue, double currentValue,
    std::optional<graphics::Color> minTintColor, std::optional<graphics::Color> maxTintColor,
    const graphics::Image& thumbImage)
{
    blackMask_ = NSObjectCreateControls::createViewWithBgColor(graphics::Color::black());
    blackMask_->setAlpha(0.8);
    // Added first so that the buttons, slider and text lie over it. They are its siblings and not
    // its children, so the band's alpha does not dim them.
    addSubview(blackMask_);
    blackMask_->makeConstraints([this](kit::ConstraintMaker& make) { make.edges().equalTo(*this); });

    playButton_ = NSObjectCreateControls::createButtonBGImage({}, {}, std::nullopt, std::nullopt);
    playButton_->setBackgroundColor(graphics::Color::clear());
    // Matches the unselected state, the playing look; the first tap selects the button and swaps
    // in the other picture.
    setButtonImage(*playButton_, "course_icon_pause");
    addSubview(playButton_);

    scalingButton_ = NSObjectCreateControls::createButtonBGImage({}, {}, std::nullopt, std::nullopt);
    scalingButton_->setBackgroundColor(graphics::Color::clear());
    setButtonImage(*scalingButton_, "course_icon_screen");
    // Before the slider, whose layout refers to it.
    addSubview(scalingButton_);

    // minimumValue keeps its default of 0, since the constructor takes no minimum.
    OrvProgressProperty property;
    property.maximumValue = maxValue;
    property.value = currentValue;
    property.minimumTrackTintColor = minTintColor;
    property.maximumTrackTintColor = maxTintColor;
    property.thumbImage = thumbImage;
    // The slider lives in the bar, so it may call the bar's callbacks directly.
    videoProgess_ = OrvVideoPlayerProgress::showProgressForFrame(
        {}, property,
        [this](double value) {
            if (didChangedValueBlock)
                didChangedValueBlock(value);
        },
        [this](double value) {
            if (touchEndedBlock)
                touchEndedBlock(value);
        },
        [this](double value) {
            if (touchBeganBlock)
                touchBeganBlock(value);
        });
    addSubview(videoProgess_);

    videoTimeLabel_ = NSObjectCreateControls::createLabelWithText(LumoLocalizedString::localized("00:00:00/00:00:00"),
        graphics::Color::white(), graphics::Color::clear(), graphics::Font::system(10), kit::TextAlignment::Left);
    addSubview(videoTimeLabel_);

    // Buttons first: the slider and the label refer to them.
    playButton_->makeConstraints([this](kit::ConstraintMaker& make) {
        make.left().top().bottom().equalTo(*this);
        // The height comes from the top and bottom edges and the width follows it, so the button
        // is square: 50 by 50 in a bar 50 high.
        make.width().equalTo(*playButton_, kit::LayoutAttribute::Height);
    });
    scalingButton_->makeConstraints([this](kit::ConstraintMaker& make) {
        make.right().top().bottom().equalTo(*this);
        make.width().equalTo(*scalingButton_, kit::LayoutAttribute::Height);
    });
    videoProgess_->makeConstraints([this](kit::ConstraintMaker& make) {
        // In a bar 320 wide and 50 high the slider runs from x = 60 to 260 and from y = 2.5 to
        // 47.5, which puts its track around y = 25.
        make.left().equalTo(*playButton_, kit::LayoutAttribute::Right).offset(kGap);
        make.right().equalTo(*scalingButton_, kit::LayoutAttribute::Left).offset(-kGap);
        make.top().equalTo(*this).offset(kSliderInset);
        make.bottom().equalTo(*this).offset(-kSliderInset);
    });
    // A missing thumb image counts as width 0, and the text then starts at the slider's left edge.
    const double thumbWidth = thumbImage.isNull() ? 0 : thumbImage.size().width;
    videoTimeLabel_->makeConstraints([this, thumbWidth](kit::ConstraintMaker& make) {
        make.left().equalTo(*videoProgess_).offset(thumbWidth);
        make.height().equalTo(kTimeHeight);
        // In a bar 50 high the text takes y = 38 to 48, clear of the track in the middle.
        make.bottom().equalTo(*this).offset(-kTimeBottom);
        make.right().equalTo(*scalingButton_, kit::LayoutAttribute::Left).offset(-kGap);
    });
}

void OrvVideoPlayerOperationView::updateButtonStateForImage(const graphics::Image& image, bool isSelected)
{
    if (!playButton_)
        return;
    // Sets the state outright where updatePlayButton toggles it, so repeating a call gives the
    // same result. The caller must pass an image that fits isSelected; nothing here checks the
    // pair.
    playButton_->setImage(image, kit::ControlStates::Normal);
    playButton_->setImage(image, kit::ControlStates::Highlighted);
    playButton_->setSelected(isSelected);
}

void OrvVideoPlayerOperationView::updatePlayButton(kit::Button& button)
{
    // The picture is chosen after the toggle, from the new state. A fresh bar goes from unselected
    // with the pause picture to selected with the start picture, and a second tap brings it back.
    button.setSelected(!button.isSelected());
    setButtonImage(button, button.isSelected() ? "course_icon_start" : "course_icon_pause");
}

void OrvVideoPlayerOperationView::updateScalingButton(kit::Button& button)
{
    button.setSelected(!button.isSelected());
    setButtonImage(button, button.isSelected() ? "course_icon_shrink" : "course_icon_screen");
}

// Changes the bar's own button without sending a control event, so the owner's scaling block does
// not run.
void OrvVideoPlayerOperationView::updateScalingButton() { updateScalingButton(*scalingButton_); }

void OrvVideoPlayerOperationView::setProgess(double progess)
{
    // The bar keeps the double as given; the slider below it works in float.
    progess_ = progess;
    videoProgess_->setVideoValue(progess);
}

void OrvVideoPlayerOperationView::setMaxProgess(double maxProgess)
{
    maxProgess_ = maxProgess;
    videoProgess_->setVideoMaxValue(maxProgess);
}

std::string OrvVideoPlayerOperationView::setTimeLabelValues(double position, double totalTime)
{
    videoTimeLabel_->setText(clockText(position) + "/" + clockText(totalTime));
    setProgess(position);
    setMaxProgess(totalTime);
    return videoTimeLabel_->text();
}

void OrvVideoPlayerOperationView::animation()
{
    // isHide_ keeps its old value during a fade, so a call made while the bar is still fading in
    // starts another fade-in and not a hide.
    if (isHide_)
        showAnimation();
    else
        hideAnimation();
}

void OrvVideoPlayerOperationView::showAnimation()
{
    animate(
        duration(), [this] { setAlpha(1); },
        foundation::bindWeak(weak_from_this(), [this](bool) {
            // Set only when the fade has ended, and the hide is scheduled from that point: about
            // 6.3 s pass between the call and the start of the fade-out.
            isHide_ = false;
            dispath_afterHideAnimation();
        }));
}

void OrvVideoPlayerOperationView::hideAnimation()
{
    // Running this on a bar that is already hidden leaves alpha at 0 and isHide_ true, so a late
    // scheduled hide changes nothing then.
    animate(
        duration(), [this] { setAlpha(0); }, foundation::bindWeak(weak_from_this(), [this](bool) { isHide_ = true; }));
}

void OrvVideoPlayerOperationView::dispath_afterHideAnimation()
{
    // The weak pointer means that a waiting hide does not keep the bar alive. Each call adds its
    // own hide: with a show at 0 s, a hide at 2 s and a new show at 4 s, the first timer fires at
    // 6.3 s and fades the bar out, ahead of the second one due at 10.3 s.
    foundation::DispatchQueue::main().asyncAfter(kHideDelay, foundation::bindWeak(weak_from_this(), [this] { hideAnimation(); }));
}
