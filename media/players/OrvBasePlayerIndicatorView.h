#pragma once

// The small square panels that the course video player's overlay centres over the picture: the
// brightness, volume and seek-time indicators. Each shows itself when its value changes, stays
// while changes keep coming and fades out (0.3 s) 1 s after the last one. Brightness and volume
// follow the system (kit::Screen's brightness, devices::SystemVolume) for as long as they live,
// whatever changed them; the time indicator is driven by the overlay's horizontal pans.
//
// The indicators of one overlay share a flag, "an indicator is showing", kept in the overlay's
// accessibility identifier (an empty text: set; none: clear). An indicator that updates while the
// flag is set hides the other two at once; their pending fade-outs still run and clear the flag.
#include "platform/foundation/loop/Timer.h"
#include "platform/graphics/Image.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class OrvBasePlayerIndicatorView : public kit::View {
public:
    using Selector = void (OrvBasePlayerIndicatorView::*)();

    static constexpr int kCellCount = 16;
    static constexpr double kHideDelay = 1.0;

    ~OrvBasePlayerIndicatorView() override;

    const std::vector<std::shared_ptr<kit::View>>& blocksArray() const { return blocksArray_; }
    unsigned indicatorType() const { return indicatorType_; }
    const graphics::Image& logo() const { return logo_; }
    const graphics::Image& highLogo() const { return highLogo_; }

    // Shows the indicator with a value from 0 to 1: cells 0 to trunc(16 x value) show, the
    // others hide; the fade-out moves to 1 s from now.
    void updateIndicator(double value);
    // Cancels a pending delayed call of the operation and schedules it again 1 s from now.
    void cancelPreviousPerformSelector(Selector selector);
    void animateHide();
    double duratioin() const { return 0.3; }

protected:
    OrvBasePlayerIndicatorView(const graphics::Image& logo, const graphics::Image& highLogo, unsigned indicatorType);

    // The second half of creation, once the indicator is held: cells and source of changes.
    void setUp();
    // The logo's image view and the level bar with its 16 cells (volume and brightness).
    void createIndicator();
    const std::shared_ptr<kit::ImageView>& logoImageView() const { return logoImageView_; }

    // Hides the overlay's other two indicators.
    virtual void toPreventOverlap() {}
    // Subscribes to the indicator's source of changes.
    virtual void configScreenObserver() {}
    virtual void updateUIConstraintByValue(double) {}

    // The overlay's three indicators, null when not in an overlay.
    class OrvBaseVideoPlayerView* overlay() const;
    void hideOthers(const View* keep) const;

private:
    void brightnessLogo();
    void brightnessProgess();
    void setOverlapFlag(bool set) const;
    bool overlapFlag() const;

    std::vector<std::shared_ptr<kit::View>> blocksArray_;
    unsigned indicatorType_;
    graphics::Image logo_;
    graphics::Image highLogo_;
    std::shared_ptr<kit::ImageView> logoImageView_;
    std::vector<std::pair<Selector, std::shared_ptr<foundation::Timer>>> pending_;
};

// Follows the screen's brightness.
class OrvPlayerBrightnessView : public OrvBasePlayerIndicatorView {
public:
    static std::shared_ptr<OrvPlayerBrightnessView> initWithLogo(const graphics::Image& logo, const graphics::Image& highLogo);

protected:
    explicit OrvPlayerBrightnessView(const graphics::Image& logo, const graphics::Image& highLogo);
    void toPreventOverlap() override;
    void configScreenObserver() override;
};

// Follows the system volume; at volume 0 its picture turns to the mute picture (highLogo).
class OrvPlayerVolumeView : public OrvBasePlayerIndicatorView {
public:
    static std::shared_ptr<OrvPlayerVolumeView> initWithLogo(const graphics::Image& logo, const graphics::Image& highLogo);

    const std::shared_ptr<kit::ImageView>& volumeImageView() const { return logoImageView(); }
    bool showsMute() const { return showsMute_; }

protected:
    explicit OrvPlayerVolumeView(const graphics::Image& logo, const graphics::Image& highLogo);
    void toPreventOverlap() override;
    void configScreenObserver() override;
    void updateUIConstraintByValue(double value) override;

private:
    bool showsMute_ = false;
};

// The seek time of a horizontal pan: a rewind (logo) or fast-forward (highLogo) arrow over the
// time text handed in.
class OrvPlayerTimeIndicatorView : public OrvBasePlayerIndicatorView {
public:
    static std::shared_ptr<OrvPlayerTimeIndicatorView> initWithLogo(const graphics::Image& logo, const graphics::Image& highLogo);

    const std::string& indicatorTime() const { return indicatorTime_; }
    // Shows the indicator with the text.
    void setIndicatorTime(const std::string& indicatorTime);
    // 0 backward, 1 forward; the arrow follows at the next layout.
    unsigned indiccatorType() const { return indiccatorType_; }
    void setIndiccatorType(unsigned type);

    const std::shared_ptr<kit::ImageView>& arrowImageView() const { return arrowImageView_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }

    void layoutSubviews() override;

protected:
    explicit OrvPlayerTimeIndicatorView(const graphics::Image& logo, const graphics::Image& highLogo);
    void toPreventOverlap() override;
    void configScreenObserver() override;

private:
    std::shared_ptr<kit::ImageView> arrowImageView_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::string indicatorTime_;
    unsigned indiccatorType_ = 0;
    bool showsForward_ = false; // the arrow shows highLogo
};
