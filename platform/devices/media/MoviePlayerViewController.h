#pragma once

// The movie-player view controller of the phone: a screen that owns a movie player made with a
// content address (a network address, a "file://" address or a local path) and shows its
// picture over the whole view. While the control style is full screen the player's own controls
// lie on top: the done control at the top, and along the foot a bar with play / pause, the time
// played, a scrubber that seeks and the time left, kept current while the screen shows. Pressing
// done leaves playback (the player posts playback did finish with reason 2, user exited); the
// end of the content and a failure post it as the player does.
//
// The view is made on first use at the screen's size; the player's view fills it. While it
// shows with the full-screen control style the status bar is hidden; whoever takes the screen
// away shows it again. Main thread only.
#include "platform/devices/media/MoviePlayerController.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/Timer.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/controls/Slider.h"

#include <memory>
#include <string>
#include <vector>

namespace devices {

class MoviePlayerViewController : public kit::ViewController {
public:
    static constexpr const char* kDoneTitle = "完成";

    explicit MoviePlayerViewController(std::string contentURL);
    ~MoviePlayerViewController() override;

    // The "file://" address of a local path.
    static std::string fileURL(const std::string& path);

    const std::shared_ptr<MoviePlayerController>& moviePlayer() const { return moviePlayer_; }
    // The done control (null until the view is made).
    const std::shared_ptr<kit::Button>& doneButton() const { return doneButton_; }
    // What a tap on the done control does.
    void pressDone();

    // The bar of transport controls along the foot and its parts (null until the view is made).
    const std::shared_ptr<kit::View>& controlBar() const { return controlBar_; }
    const std::shared_ptr<kit::Button>& playPauseButton() const { return playPauseButton_; }
    const std::shared_ptr<kit::Label>& elapsedLabel() const { return elapsedLabel_; }
    const std::shared_ptr<kit::Label>& remainingLabel() const { return remainingLabel_; }
    const std::shared_ptr<kit::Slider>& scrubber() const { return scrubber_; }
    // What a tap on play / pause does: pauses while playing, plays otherwise.
    void pressPlayPause();
    // "m:ss" (or "h:mm:ss" from an hour on) of whole seconds, cut towards zero.
    static std::string timeText(double seconds);

    void loadView() override;
    void viewWillLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void refreshControls();
    void stopRefreshing();

    std::shared_ptr<MoviePlayerController> moviePlayer_;
    std::shared_ptr<kit::Button> doneButton_;
    std::shared_ptr<kit::View> controlBar_;
    std::shared_ptr<kit::Button> playPauseButton_;
    std::shared_ptr<kit::Label> elapsedLabel_;
    std::shared_ptr<kit::Label> remainingLabel_;
    std::shared_ptr<kit::Slider> scrubber_;
    std::shared_ptr<foundation::Timer> refreshTimer_;
    std::vector<foundation::NotificationCenter::Token> playerTokens_;
};

} // namespace devices
