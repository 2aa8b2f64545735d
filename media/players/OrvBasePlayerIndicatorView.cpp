/*
 * Draws the indicator panels and runs their cycle of showing, replacing each other and fading. A
 * system notification, or setIndicatorTime for the seek panel, leads to updateIndicator, which
 * shows the panel, hides its siblings when the shared flag is already set, updates the cells and
 * restarts the hide timer. When that timer fires, animateHide fades the panel out and clears the
 * flag. Creation has two steps: initWithLogo puts the object in a shared_ptr and then calls setUp,
 * since the subscriptions need weak_from_this and the virtual hooks of the subclass.
 */
#include "media/players/OrvBasePlayerIndicatorView.h"

#include "media/players/OrvBaseVideoPlayerView.h"
#include "platform/devices/media/SystemVolume.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"
#include "ui/controls/NSObjectCreateControls.h"

#include <cmath>

namespace {

// The logo and the level bar share the centre line x = 59 (34 + 50 / 2 and 6.5 + 105 / 2); the
// arrow and the time label are centred on x = 60.
constexpr kit::Rect kLogoFrame{34, 21, 50, 50};
constexpr kit::Rect kLevelBarFrame{6.5, 92, 105, 4.75};
// A cell is 5.5 wide, so the pitch leaves a gap of 1. The sixteenth cell starts at 1 + 6.5 * 15 =
// 98.5 and ends at 104, one short of the bar's width of 105.
constexpr double kCellPitch = 6.5;
constexpr kit::Size kCellSize{5.5, 2.75};
constexpr kit::Rect kArrowFrame{38, 31.5, 44, 24};
constexpr kit::Rect kTimeLabelFrame{0, 76.5, 120, 12};

// A number of the user info, read as the float the platform reports.
double floatOf(const foundation::Json& userInfo, const char* key)
{
    // A missing key or a value that is not a number reads as 0, which the volume panel then shows
    // as mute.
    const auto it = userInfo.find(key);
    return it != userInfo.end() && it->is_number() ? double(it->get<float>()) : 0.0;
}

} // namespace

OrvBasePlayerIndicatorView::OrvBasePlayerIndicatorView(
    const graphics::Image& logo, const graphics::Image& highLogo, unsigned indicatorType)
    : View(kit::Rect{})
    , indicatorType_(indicatorType)
    , logo_(logo)
    , highLogo_(highLogo)
{
    setBackgroundColor(graphics::Color::rgb(0, 0, 0, 0.3));
    layer().setCornerRadius(5);
    setClipsToBounds(true);
    // Stays hidden until the first update, so creating a panel shows nothing.
    setHidden(true);
}

OrvBasePlayerIndicatorView::~OrvBasePlayerIndicatorView()
{
    // Matches the base-class pointer that the subclasses pass when they subscribe.
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
    for (auto& [selector, timer] : pending_)
        timer->invalidate();
}

void OrvBasePlayerIndicatorView::setUp()
{
    // Type 3, the seek panel, gets no cells; blocksArray_ stays empty and the cell loop in
    // updateIndicator does nothing for it.
    if (indicatorType_ == 1 || indicatorType_ == 2)
        createIndicator();
    configScreenObserver();
}

void OrvBasePlayerIndicatorView::createIndicator()
{
    brightnessLogo();
    brightnessProgess();
}

void OrvBasePlayerIndicatorView::brightnessLogo()
{
    logoImageView_ = NSObjectCreateControls::createImgWithImage(logo_, logo_, true, kit::ContentMode::ScaleToFill);
    logoImageView_->setFrame(kLogoFrame);
    addSubview(logoImageView_);
}

void OrvBasePlayerIndicatorView::brightnessProgess()
{
    auto bar = std::make_shared<kit::View>(kLevelBarFrame);
    bar->setBackgroundColor(graphics::Color{0.25, 0.22, 0.21, 0.65});
    addSubview(bar);
    for (int i = 0; i < kCellCount; ++i) {
        auto cell = std::make_shared<kit::View>(kit::Rect{1 + kCellPitch * i, 1, kCellSize.width, kCellSize.height});
        cell->setBackgroundColor(graphics::Color::white());
        bar->addSubview(cell);
        // The array keeps the cells from left to right, so an index is also a level.
        blocksArray_.push_back(cell);
    }
}

void OrvBasePlayerIndicatorView::updateIndicator(double value)
{
    setHidden(false);
    // The flag may have been set by this panel's own earlier update; hiding the siblings again is
    // then harmless. With the flag clear no sibling is expected to show, so it is just set.
    if (overlapFlag())
        toPreventOverlap();
    else
        setOverlapFlag(true);
    // The comparison includes the cell at the truncated level: 0.5 gives 8 and shows nine cells, 0
    // still shows the first, and 1 gives 16 and shows all sixteen.
    const auto shown = static_cast<long>(std::trunc(kCellCount * value));
    for (std::size_t i = 0; i < blocksArray_.size(); ++i)
        blocksArray_[i]->setHidden(static_cast<long>(i) > shown);
    updateUIConstraintByValue(value);
    // Besides cancelling, this schedules the fade again, so a run of quick updates ends in one
    // fade after the last of them.
    cancelPreviousPerformSelector(&OrvBasePlayerIndicatorView::animateHide);
}

void OrvBasePlayerIndicatorView::cancelPreviousPerformSelector(Selector selector)
{
    // One match is enough to look for, because each call removes the old entry before adding a new
    // one for the same selector.
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->first == selector) {
            it->second->invalidate();
            pending_.erase(it);
            break;
        }
    }
    auto timer = foundation::RunLoop::main().postAfter(kHideDelay,
        foundation::bindWeak(weak_from_this(), [this, selector] {
            // The entry goes before the selector runs, so pending_ holds just the calls still to
            // come.
            std::erase_if(pending_, [selector](const auto& entry) { return entry.first == selector; });
            (this->*selector)();
        }));
    pending_.emplace_back(selector, std::move(timer));
}

void OrvBasePlayerIndicatorView::animateHide()
{
    // Alpha returns to 1 once the panel is hidden; otherwise the next update would unhide a fully
    // transparent view.
    animate(duratioin(), [this] { setAlpha(0); },
        foundation::bindWeak(weak_from_this(), [this](bool) {
            setHidden(true);
            setAlpha(1);
            setOverlapFlag(false);
        }));
}

OrvBaseVideoPlayerView* OrvBasePlayerIndicatorView::overlay() const
{
    return dynamic_cast<OrvBaseVideoPlayerView*>(superview());
}

void OrvBasePlayerIndicatorView::hideOthers(const View* keep) const
{
    // Does nothing when the parent is not the video overlay or there is no parent. Siblings that
    // do not exist yet are skipped as null.
    auto* player = overlay();
    if (!player)
        return;
    const kit::View* indicators[] = {player->brightnessIndicatorView().get(), player->volumeIndicatorView().get(),
        player->timeIndicatorView().get()};
    for (const kit::View* indicator : indicators)
        if (indicator && indicator != keep)
            const_cast<kit::View*>(indicator)->setHidden(true);
}

void OrvBasePlayerIndicatorView::setOverlapFlag(bool set) const
{
    // The state lives in the parent, which is why these methods can be const. Without a parent
    // nothing is stored and the flag reads as clear.
    if (auto* parent = superview())
        parent->setAccessibilityIdentifier(set ? std::optional<std::string>("") : std::nullopt);
}

bool OrvBasePlayerIndicatorView::overlapFlag() const
{
    auto* parent = superview();
    return parent && parent->accessibilityIdentifier().has_value();
}

// --- Brightness -------------------------------------------------------------------------------

std::shared_ptr<OrvPlayerBrightnessView> OrvPlayerBrightnessView::initWithLogo(
    const graphics::Image& logo, const graphics::Image& highLogo)
{
    // The constructor is protected, which rules out make_shared; setUp must wait until the
    // shared_ptr owns the view.
    std::shared_ptr<OrvPlayerBrightnessView> view(new OrvPlayerBrightnessView(logo, highLogo));
    view->setUp();
    return view;
}

OrvPlayerBrightnessView::OrvPlayerBrightnessView(const graphics::Image& logo, const graphics::Image& highLogo)
    : OrvBasePlayerIndicatorView(logo, highLogo, 1)
{
}

void OrvPlayerBrightnessView::toPreventOverlap() { hideOthers(this); }

void OrvPlayerBrightnessView::configScreenObserver()
{
    // The observer is registered under the base-class pointer because the base destructor removes
    // it by that pointer.
    foundation::NotificationCenter::defaultCenter().addObserver(kit::Screen::BrightnessDidChangeNotification,
        foundation::bindWeak(weak_from_this(),
            [this](const foundation::Notification& n) { updateIndicator(floatOf(n.userInfo, "brightness")); }),
        {}, static_cast<const OrvBasePlayerIndicatorView*>(this));
}

// --- Volume -----------------------------------------------------------------------------------

std::shared_ptr<OrvPlayerVolumeView> OrvPlayerVolumeView::initWithLogo(
    const graphics::Image& logo, const graphics::Image& highLogo)
{
    std::shared_ptr<OrvPlayerVolumeView> view(new OrvPlayerVolumeView(logo, highLogo));
    view->setUp();
    return view;
}

OrvPlayerVolumeView::OrvPlayerVolumeView(const graphics::Image& logo, const graphics::Image& highLogo)
    : OrvBasePlayerIndicatorView(logo, highLogo, 2)
{
}

void OrvPlayerVolumeView::toPreventOverlap() { hideOthers(this); }

void OrvPlayerVolumeView::configScreenObserver()
{
    foundation::NotificationCenter::defaultCenter().addObserver(devices::SystemVolume::VolumeDidChangeNotification,
        foundation::bindWeak(weak_from_this(),
            [this](const foundation::Notification& n) {
                updateIndicator(floatOf(n.userInfo, devices::SystemVolume::VolumeParameterKey));
            }),
        {}, static_cast<const OrvBasePlayerIndicatorView*>(this));
}

void OrvPlayerVolumeView::updateUIConstraintByValue(double value)
{
    // The picture is swapped just when mute begins or ends: going from 0.3 to 0.2 sets no image,
    // 0.2 to 0 sets highLogo, and 0 to 0.1 sets logo again.
    if (value == 0 && !showsMute_) {
        volumeImageView()->setImage(highLogo());
        showsMute_ = true;
    } else if (value > 0 && showsMute_) {
        volumeImageView()->setImage(logo());
        showsMute_ = false;
    }
}

// --- Seek time --------------------------------------------------------------------------------

std::shared_ptr<OrvPlayerTimeIndicatorView> OrvPlayerTimeIndicatorView::initWithLogo(
    const graphics::Image& logo, const graphics::Image& highLogo)
{
    std::shared_ptr<OrvPlayerTimeIndicatorView> view(new OrvPlayerTimeIndicatorView(logo, highLogo));
    view->setUp();
    return view;
}

OrvPlayerTimeIndicatorView::OrvPlayerTimeIndicatorView(const graphics::Image& logo, const graphics::Image& highLogo)
    : OrvBasePlayerIndicatorView(logo, highLogo, 3)
{
}

void OrvPlayerTimeIndicatorView::toPreventOverlap() { hideOthers(this); }

void OrvPlayerTimeIndicatorView::configScreenObserver()
{
    // Nothing is subscribed to here; this hook builds the panel's own views. The arrow starts with
    // logo, in step with showsForward_ being false.
    arrowImageView_ = NSObjectCreateControls::createImgWithImage(logo(), logo(), true, kit::ContentMode::ScaleToFill);
    arrowImageView_->setFrame(kArrowFrame);
    addSubview(arrowImageView_);
    timeLabel_ = NSObjectCreateControls::createLabelWithText(
        "", graphics::Color::white(), graphics::Color::clear(), graphics::Font::system(12), kit::TextAlignment::Center);
    timeLabel_->setFrame(kTimeLabelFrame);
    addSubview(timeLabel_);
}

void OrvPlayerTimeIndicatorView::setIndicatorTime(const std::string& indicatorTime)
{
    indicatorTime_ = indicatorTime;
    // The 0 has no visible meaning, as this panel has no cells; the call is made for the showing,
    // the hiding of siblings and the delayed fade.
    updateIndicator(0);
    timeLabel_->setText(indicatorTime);
}

void OrvPlayerTimeIndicatorView::setIndiccatorType(unsigned type) { indiccatorType_ = type; }

void OrvPlayerTimeIndicatorView::layoutSubviews()
{
    OrvBasePlayerIndicatorView::layoutSubviews();
    // A new image asks the indicator for another layout: set it only when the arrow turns.
    const bool forward = indiccatorType_ != 0;
    if (forward == showsForward_)
        return;
    // Recorded before the image is set, so a layout caused by the new image returns early.
    showsForward_ = forward;
    arrowImageView_->setImage(forward ? highLogo() : logo());
}
