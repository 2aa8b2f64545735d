/*
 * Plays a movie full screen in a rotated window that the screen creates for itself. The factories
 * all lead to initWithUrl, which prepares the player and calls show; playback waits for playMovie
 * or a direct call on the player. The window and the screen hold each other until resignActive,
 * reached at the end of playback or when the application resigns active, takes them apart.
 */
#include "foundations/course/viewers/LumoCourseMovieViewController.h"

#include "platform/foundation/values/Reflection.h"
#include "platform/kit/Application.h"
#include "platform/kit/Screen.h"

#include <numbers>
#include <utility>

LumoCourseMovieViewController::LumoCourseMovieViewController(std::string contentURL)
    : devices::MoviePlayerViewController(std::move(contentURL))
{
}

// The tokens are non-zero here only if the screen goes without passing through resignActive, which
// clears them.
LumoCourseMovieViewController::~LumoCourseMovieViewController()
{
    auto& center = foundation::NotificationCenter::defaultCenter();
    if (finishedToken_)
        center.removeObserver(finishedToken_);
    if (resignToken_)
        center.removeObserver(resignToken_);
}

std::shared_ptr<LumoCourseMovieViewController> LumoCourseMovieViewController::initWithUrlString(std::string urlString)
{
    return initWithUrl(std::move(urlString));
}

// The path is turned into a file URL first, so local and remote movies share the same setup.
std::shared_ptr<LumoCourseMovieViewController> LumoCourseMovieViewController::initWithFilePath(const std::string& filePath)
{
    return initWithUrl(fileURL(filePath));
}

std::shared_ptr<LumoCourseMovieViewController> LumoCourseMovieViewController::initWithUrl(std::string url)
{
    // show calls shared_from_this, which needs an owning shared_ptr, so it runs here and not in
    // the constructor.
    auto screen = std::make_shared<LumoCourseMovieViewController>(std::move(url));
    const auto& player = screen->moviePlayer();
    player->prepareToPlay();
    player->setControlStyle(devices::MovieControlStyle::Fullscreen);
    player->setScalingMode(devices::MovieScalingMode::Fill);
    screen->show();
    return screen;
}

void LumoCourseMovieViewController::show()
{
    // Landscape whatever the rest of the application does: a window the screen's height wide,
    // turned a quarter turn so that it covers the screen.
    const kit::Size size = kit::Screen::main().size();
    // On a 400 by 800 screen the window is made 800 by 400, turned, and then given the upright
    // frame 400 by 800. The view set below keeps 800 by 400, as it is laid out inside the turned
    // window.
    window_ = std::make_shared<kit::Window>(kit::Rect{0, 0, size.height, size.width});
    window_->setTransform(kit::Transform::rotation(std::numbers::pi / 2));
    window_->setFrame({0, 0, size.width, size.height});
    window_->setWindowLevel(kit::Window::LevelAlert + 1);
    const auto self = std::static_pointer_cast<LumoCourseMovieViewController>(shared_from_this());
    window_->setRootViewController(self);
    window_->makeKeyAndVisible();
    view()->setFrame({0, 0, size.height, size.width});

    std::weak_ptr<LumoCourseMovieViewController> weak = self;
    auto& center = foundation::NotificationCenter::defaultCenter();
    finishedToken_ = center.addObserver(
        devices::MoviePlayerController::PlaybackDidFinishNotification, [weak](const foundation::Notification& note) {
            if (const auto screen = weak.lock())
                screen->movieFinishedCallback(note);
        });
    resignToken_ = center.addObserver(kit::Application::WillResignActiveNotification, [weak](const foundation::Notification&) {
        if (const auto screen = weak.lock())
            screen->resignActive();
    });
}

void LumoCourseMovieViewController::playMovie() { moviePlayer()->play(); }

void LumoCourseMovieViewController::movieFinishedCallback(const foundation::Notification&) { resignActive(); }

// Can run more than once: the tokens are zeroed as they are used and the window is reset, so a
// second call only stops the player and shows the status bar again.
void LumoCourseMovieViewController::resignActive()
{
    // The window may hold the last reference: keep the screen for the steps.
    const auto keep = shared_from_this();
    moviePlayer()->stop();
    auto& center = foundation::NotificationCenter::defaultCenter();
    if (finishedToken_)
        center.removeObserver(std::exchange(finishedToken_, 0));
    if (resignToken_)
        center.removeObserver(std::exchange(resignToken_, 0));
    if (window_) {
        // Clearing the root and then resetting window_ breaks the mutual ownership; while it
        // stood, the destructor could not run. The view is touched only if it was loaded.
        window_->setRootViewController(nullptr);
        if (isViewLoaded())
            view()->removeFromSuperview();
        window_->setHidden(true);
        window_.reset();
    }
    kit::Application::shared().setStatusBarHidden(false);
}
