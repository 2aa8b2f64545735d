/*
 * Puts a full-screen overlay into an application window and takes it out again, with a transition
 * each way. Opening saves the current status bar style before it may change it, and closing writes
 * the saved style back, so close() relies on an earlier open(). The blur view is built on first
 * use and then kept for reuse. A change of style replaces it, because the tint is applied only
 * when the view is made.
 */
#include "foundations/points/LumoTransparentView.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/NSObjectGestureRecognizer.h"

#include "platform/foundation/loop/WeakBind.h"
#include "platform/kit/Layer.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"

#include <utility>

graphics::Color LumoTransparentView::BlurEffect::tint() const
{
    switch (style) {
    case 0:
        return graphics::Color::white(0.97, 0.8);
    case 2:
        return graphics::Color::white(0.11, 0.73);
    // Style 1 and any value other than 0 or 2 end here, with the same white as style 0 but at 0.6
    // instead of 0.8.
    default:
        return graphics::Color::white(0.97, 0.6);
    }
}

LumoTransparentView::LumoTransparentView() : LumoTransparentView(kit::Rect{})
{
}

LumoTransparentView::LumoTransparentView(const kit::Rect&) : kit::View(kit::Screen::main().bounds())
{
    setOpaque(false);
    setBackgroundColor(graphics::Color::white(0.15, 0.85));
    setUseBlur(false);
    setBlurEffectStyle(1);
    hideCloseButton = false;
    // False returns before shared_from_this() is reached; true would throw here, as no shared
    // pointer owns the object during construction.
    setTapBackgroundToClose(false);
}

void LumoTransparentView::setTapBackgroundToClose(bool close)
{
    tapBackgroundToClose_ = close;
    if (!close)
        return;
    auto me = std::static_pointer_cast<LumoTransparentView>(shared_from_this());
    // The typed member pointer picks the overload that takes a recogniser; the bare name would be
    // ambiguous.
    void (LumoTransparentView::*action)(kit::GestureRecognizer&) = &LumoTransparentView::close;
    addGestureRecognizer(NSObjectGestureRecognizer::addTapGestureRecognizerWithAction(action, me, 1, 1));
}

std::shared_ptr<kit::View> LumoTransparentView::makeBlurView()
{
    blurEffect_ = std::make_shared<BlurEffect>(BlurEffect{blurEffectStyle_});
    auto view = std::make_shared<kit::View>(frame());
    view->setBackgroundColor(blurEffect_->tint());
    view->setUserInteractionEnabled(false);
    return view;
}

void LumoTransparentView::setUseBlur(bool blur)
{
    useBlur_ = blur;
    if (!blur) {
        if (bluredView_)
            bluredView_->removeFromSuperview();
        return;
    }
    if (!bluredView_)
        bluredView_ = makeBlurView();
    // A repeated true leaves the view where it is, and index 0 keeps it behind content added
    // earlier.
    if (bluredView_->superview() != this)
        insertSubview(bluredView_, 0);
}

void LumoTransparentView::setBlurEffectStyle(long blurStyle)
{
    blurEffectStyle_ = blurStyle;
    if (!bluredView_)
        return;
    bluredView_->removeFromSuperview();
    bluredView_ = makeBlurView();
    insertSubview(bluredView_, 0);
}

void LumoTransparentView::open()
{
    auto& application = kit::Application::shared();
    std::shared_ptr<kit::Window> host = application.keyWindow();
    if (!host) {
        const auto windows = application.windows();
        // Without a window the call ends before a button is made or the status bar style is saved.
        if (windows.empty())
            return;
        host = windows.front();
    }
    statusBarStyle_ = application.statusBarStyle();
    if (!hideCloseButton) {
        // On a screen 375 wide the button spans x 315 to 375, flush with the right edge.
        closeButton_ = std::make_shared<kit::Button>(kit::Rect{frame().width() - 60, 26, 60, 30});
        // Bound weakly because the overlay holds the button: a strong reference back would keep
        // both alive after closing.
        closeButton_->addAction(kit::ControlEvent::TouchUpInside,
            foundation::bindWeak(
                std::static_pointer_cast<LumoTransparentView>(shared_from_this()), [this](kit::Control&) { close(); }),
            this);
        // Any other style still gets a button that closes, only without a picture.
        if (style == 0 || style == 1)
            closeButton_->setImage(LumoBundleImage::named(kCloseImageName));
        addSubview(closeButton_);
        application.setStatusBarStyle(style == 0 ? kit::StatusBarStyle::LightContent : kit::StatusBarStyle::Default);
    }
    kit::LayerAnimation reveal;
    reveal.kind = kit::LayerAnimation::Kind::Transition;
    reveal.transitionType = "reveal";
    reveal.timingFunction = "easeOut";
    reveal.duration = kOpenDuration;
    layer().addAnimation(std::move(reveal));
    host->addSubview(shared_from_this());
}

void LumoTransparentView::close()
{
    // Held until the delegate has heard.
    const auto me = shared_from_this();
    // The fade goes on the parent's layer, since the overlay itself is about to leave it. Without
    // a parent only the animation is skipped.
    if (auto* host = superview()) {
        kit::LayerAnimation fade;
        fade.kind = kit::LayerAnimation::Kind::Transition;
        fade.transitionType = "fade";
        fade.timingFunction = "easeOut";
        fade.duration = kCloseDuration;
        host->layer().addAnimation(std::move(fade));
    }
    kit::Application::shared().setStatusBarStyle(statusBarStyle_);
    removeFromSuperview();
    if (auto listener = delegate.lock())
        listener->transparentViewDidClosed();
}

void LumoTransparentView::close(kit::GestureRecognizer&)
{
    close();
}
