#pragma once

// Recognises taps: a number of taps with a number of fingers, each lifted within 10 points of
// where it came down. Between taps of a multi-tap it waits 0.35 s on the clock for the next one
// and fails when none comes.
#include "platform/foundation/Forward.h"
#include "platform/kit/GestureRecognizer.h"

#include <algorithm>

namespace kit {

class TapGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    ~TapGestureRecognizer() override;

    int numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int taps) { tapsRequired_ = std::max(taps, 1); }
    int numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int touches) { touchesRequired_ = std::max(touches, 1); }

    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void reset() override;
    bool yieldsToControls() const override { return tapsRequired_ == 1 && touchesRequired_ == 1; }

private:
    void stopTimer();

    int tapsRequired_ = 1;
    int touchesRequired_ = 1;
    int taps_ = 0;
    std::size_t maxTouches_ = 0;
    Point start_;
    std::shared_ptr<foundation::Timer> timer_;
};

} // namespace kit
