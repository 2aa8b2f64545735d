#pragma once

// A round button that draws a progress ring growing clockwise from twelve o'clock while a
// recording or a playback runs. Its owner starts (play) and stops it and sets how long a full
// ring takes (0 means 10 s). The ring advances every 0.1 s, the first step 0.25 s after play;
// a full ring stops the ticking without running any callback, and stop leaves no ring visible.
#include "platform/kit/Button.h"

#include <functional>
#include <memory>

namespace foundation {
class Timer;
}

class LumoRecordingButton : public kit::Button {
public:
    static std::shared_ptr<LumoRecordingButton> initWithSize(kit::Size size);
    explicit LumoRecordingButton(const kit::Rect& frame);
    ~LumoRecordingButton() override;

    void play();
    // Freezes the ring until stop or a new play.
    void pause();
    void stop();

    bool isRunning() const { return isRunning_; }
    bool isShowProgress() const { return isShowProgress_; }
    void setIsShowProgress(bool show);
    float progress() const { return progress_; }
    double currentTime() const { return currentTime_; }
    double duration() const { return duration_; }
    void setDuration(double seconds) { duration_ = seconds; }
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double width) { lineWidth_ = width; }
    kit::Color backColor() const { return backColor_; }
    void setBackColor(kit::Color color) { backColor_ = color; }
    kit::Color progressColor() const { return progressColor_; }
    void setProgressColor(kit::Color color) { progressColor_ = color; }
    void setStartBlock(std::function<void()> block) { startBlock_ = std::move(block); }
    void setEndBlock(std::function<void()> block) { endBlock_ = std::move(block); }
    // Whether the ring is still ticking.
    bool isTicking() const;

    void drawRect(graphics::Context& context, const kit::Rect& rect) override;

private:
    void updateProgressCircle();
    void dropTimer();

    bool isRunning_ = false;
    bool isShowProgress_ = false;
    float progress_ = 0;
    double currentTime_ = 0;
    double duration_ = 0;
    double lineWidth_ = 2;
    kit::Color backColor_ = kit::Color::clear();
    kit::Color progressColor_ = kit::Color::clear();
    std::function<void()> startBlock_, endBlock_;
    std::shared_ptr<foundation::Timer> timer_;
};
