#include "platform/devices/media/MoviePlayerViewController.h"

#include "platform/kit/Application.h"
#include "platform/kit/Screen.h"

namespace devices {

namespace {

constexpr double kDoneWidth = 60;
constexpr double kDoneHeight = 30;
constexpr double kDoneMargin = 8;

bool isUnreserved(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~' || c == '/';
}

} // namespace

MoviePlayerViewController::MoviePlayerViewController(std::string contentURL)
    : moviePlayer_(std::make_shared<MoviePlayerController>(std::move(contentURL)))
{
    moviePlayer_->setControlStyle(MovieControlStyle::Fullscreen);
}

MoviePlayerViewController::~MoviePlayerViewController() = default;

std::string MoviePlayerViewController::fileURL(const std::string& path)
{
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path) {
        if (isUnreserved(c)) {
            url += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        url += '%';
        url += hex[byte >> 4];
        url += hex[byte & 15];
    }
    return url;
}

void MoviePlayerViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Screen::main().bounds());
    root->setBackgroundColor(kit::Color::black());
    const auto& picture = moviePlayer_->view();
    picture->setFrame(root->bounds());
    root->addSubview(picture);
    doneButton_ = std::make_shared<kit::Button>(kit::Button::Type::System);
    doneButton_->setTitle(std::string(kDoneTitle));
    doneButton_->setTitleColor(kit::Color::white());
    doneButton_->setBackgroundColor(kit::Color::black().withAlpha(0.5));
    doneButton_->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { pressDone(); }, this);
    root->addSubview(doneButton_);
    setView(std::move(root));
}

void MoviePlayerViewController::viewWillLayoutSubviews()
{
    const auto& root = view();
    moviePlayer_->view()->setFrame(root->bounds());
    doneButton_->setFrame({kDoneMargin, kDoneMargin, kDoneWidth, kDoneHeight});
    doneButton_->setHidden(moviePlayer_->controlStyle() != MovieControlStyle::Fullscreen);
}

void MoviePlayerViewController::viewWillAppear(bool animated)
{
    kit::ViewController::viewWillAppear(animated);
    if (moviePlayer_->controlStyle() == MovieControlStyle::Fullscreen)
        kit::Application::shared().setStatusBarHidden(true);
}

void MoviePlayerViewController::pressDone() { moviePlayer_->exitByUser(); }

} // namespace devices
