#pragma once

// The movie-player view controller of the phone: a screen that owns a movie player made with a
// content address (a network address, a "file://" address or a local path) and shows its
// picture over the whole view, with the player's own done control on top while the control
// style is full screen. Pressing done leaves playback (the player posts playback did finish with
// reason 2, user exited); the end of the content and a failure post it as the player does.
//
// The view is made on first use at the screen's size; the player's view fills it. While it
// shows with the full-screen control style the status bar is hidden; whoever takes the screen
// away shows it again. Main thread only.
#include "platform/devices/media/MoviePlayerController.h"
#include "platform/kit/Button.h"
#include "platform/kit/ViewController.h"

#include <memory>
#include <string>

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

    void loadView() override;
    void viewWillLayoutSubviews() override;
    void viewWillAppear(bool animated) override;

private:
    std::shared_ptr<MoviePlayerController> moviePlayer_;
    std::shared_ptr<kit::Button> doneButton_;
};

} // namespace devices
