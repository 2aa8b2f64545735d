#pragma once

// The control bar along the bottom of the course video player: a play/pause button on the left, a
// full-screen button on the right and between them the seek slider with the time text
// ("00:01:05/01:02:00") under it, on a black band at alpha 0.8.
//
// The bar starts visible. animation() fades it in or out over 0.3 s; every show schedules a hide
// 6 s after the fade-in ends, and scheduled hides are never cancelled: each fades the bar out 6 s
// after it was scheduled, whatever happened in between. A tap on a button toggles its selected
// state (play: selected is the paused look; full screen: selected is full screen) before the
// owner's callback runs. The bar keeps no player state beyond what it shows.
#include "media/players/OrvVideoPlayerProgress.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class OrvVideoPlayerOperationView : public kit::View {
public:
    using ValueBlock = std::function<void(double)>;
    using ButtonBlock = std::function<void(kit::Button&)>;

    static constexpr double kHideDelay = 6;

    // A bar from keys 1 to 5 (its slider's minimum is 0); each callback may be empty. The button
    // callbacks refer to the bar weakly.
    static std::shared_ptr<OrvVideoPlayerOperationView> showOperationViewForProgressProperty(
        const OrvProgressProperty& property, ValueBlock didChangedValueBlock, ButtonBlock playVideoBlock,
        ButtonBlock scalingVideoBlock, ValueBlock touchEndedBlock, ValueBlock touchBeganBlock);

    OrvVideoPlayerOperationView(const kit::Rect& frame, double maxValue, double currentValue,
        std::optional<graphics::Color> minTintColor, std::optional<graphics::Color> maxTintColor,
        const graphics::Image& thumbImage);
    ~OrvVideoPlayerOperationView() override;

    // The play button's image (normal and highlighted) and selected state.
    void updateButtonStateForImage(const graphics::Image& image, bool isSelected);
    // Toggle the button's selected state and show its matching picture.
    void updatePlayButton(kit::Button& button);
    void updateScalingButton(kit::Button& button);
    void updateScalingButton();

    double progess() const { return progess_; }
    void setProgess(double progess);
    double maxProgess() const { return maxProgess_; }
    void setMaxProgess(double maxProgess);
    // Shows position/duration as "HH:MM:SS/HH:MM:SS", moves the slider to the position with the
    // duration as its maximum, and answers the text.
    std::string setTimeLabelValues(double position, double totalTime);

    bool isHide() const { return isHide_; }
    // Shows the bar when hidden, hides it otherwise.
    void animation();
    void showAnimation();
    void hideAnimation();
    // Hides the bar 6 s from now.
    void dispath_afterHideAnimation();
    double duration() const { return 0.3; }

    const std::shared_ptr<kit::Button>& playButton() const { return playButton_; }
    const std::shared_ptr<kit::Button>& scalingButton() const { return scalingButton_; }
    const std::shared_ptr<kit::Label>& videoTimeLabel() const { return videoTimeLabel_; }
    const std::shared_ptr<OrvVideoPlayerProgress>& videoProgess() const { return videoProgess_; }
    const std::shared_ptr<kit::View>& blackMask() const { return blackMask_; }

    ValueBlock didChangedValueBlock;
    ValueBlock touchEndedBlock;
    ValueBlock touchBeganBlock;

private:
    void setupForMaxValue(double maxValue, double currentValue, std::optional<graphics::Color> minTintColor,
        std::optional<graphics::Color> maxTintColor, const graphics::Image& thumbImage);

    std::shared_ptr<kit::View> blackMask_;
    std::shared_ptr<kit::Button> playButton_;
    std::shared_ptr<OrvVideoPlayerProgress> videoProgess_;
    std::shared_ptr<kit::Button> scalingButton_;
    std::shared_ptr<kit::Label> videoTimeLabel_;
    double progess_ = 0;
    double maxProgess_ = 0;
    bool isHide_ = false;
};
