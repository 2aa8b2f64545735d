#pragma once

// The full-screen movie viewer: the platform's movie player screen in a landscape window of its
// own, one level above the alerts (the window turned a quarter turn, its size the screen's
// height by width). It shows itself when made; the caller starts playback with
// `moviePlayer()->play()`. The end of playback (also after a failure or the done control) and
// the application resigning active close it: the player stops, the window goes and the status
// bar shows again. The window keeps the screen alive until then.
#include "platform/devices/media/MoviePlayerViewController.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/Timer.h"
#include "platform/foundation/values/Object.h"
#include "platform/kit/Window.h"

#include <memory>
#include <string>

class LumoCourseMovieViewController : public devices::MoviePlayerViewController, public foundation::Object {
    LUMO_OBJECT_NAMED(LumoCourseMovieViewController, "LumoCourseMovieViewController")
public:
    explicit LumoCourseMovieViewController(std::string contentURL);
    ~LumoCourseMovieViewController() override;

    static std::shared_ptr<LumoCourseMovieViewController> initWithUrlString(std::string urlString);
    static std::shared_ptr<LumoCourseMovieViewController> initWithFilePath(const std::string& filePath);
    static std::shared_ptr<LumoCourseMovieViewController> initWithUrl(std::string url);

    // The window showing the screen, until it closes.
    const std::shared_ptr<kit::Window>& window() const { return window_; }
    // Declared; never used.
    std::shared_ptr<foundation::Timer> timer;

    void playMovie();
    void movieFinishedCallback(const foundation::Notification& notification);
    void resignActive();

private:
    void show();

    std::shared_ptr<kit::Window> window_;
    foundation::NotificationCenter::Token finishedToken_ = 0;
    foundation::NotificationCenter::Token resignToken_ = 0;
};
