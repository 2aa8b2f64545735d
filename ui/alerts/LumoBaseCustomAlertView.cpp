/*
 * Shows a panel over a window, with a black mask behind it and an optional content box, and
 * animates it in and out. setup() comes first: it remembers the window and creates the mask that
 * the tap and fade code use. Showing puts the view into that window and fades the mask in; hiding
 * fades it out and then removes the view. The keyboard signals are tied to the panel's lifetime,
 * so subscribers need not end them.
 */
#include "ui/alerts/LumoBaseCustomAlertView.h"

#include "ui/controls/NSObjectCreateControls.h"
#include "ui/views/NSObjectGestureRecognizer.h"
#include "ui/views/UIViewControllerKeyboard.h"

#include "app/common/LumoShellHooks.h"

#include "platform/kit/Application.h"
#include "platform/kit/Keyboard.h"
#include "platform/kit/Window.h"

namespace {

using NotificationSignal = foundation::Signal<foundation::Notification>;

// The key window, else the application's.
std::shared_ptr<kit::Window> currentWindow()
{
    if (auto key = kit::Application::shared().keyWindow())
        return key;
    return LumoShellHooks::applicationWindow();
}

} // namespace

void LumoBaseCustomAlertView::setup()
{
    const auto window = currentWindow();
    // Held weakly, so the panel does not keep the window alive. Without a window the frame is
    // empty and addToWindow later adds nothing.
    window_ = window;
    setFrame(window ? window->frame() : kit::Rect{});
    setBackgroundColor(graphics::Color::clear());
    setClipsToBounds(true);
    // A repeated setup replaces the mask instead of stacking a second one. Tap recognisers sat on
    // the old mask, so they must be added again.
    if (blackMask_)
        blackMask_->removeFromSuperview();
    blackMask_ = NSObjectCreateControls::createViewWithBgColor(graphics::Color::black());
    blackMask_->setAlpha(0);
    blackMask_->setFrame(frame());
    // Index 0 keeps the mask behind a content box that is already there when setup runs again.
    insertSubview(blackMask_, 0);
}

void LumoBaseCustomAlertView::setMaskAlpha(double alpha)
{
    maskAlpha_ = alpha;
    if (blackMask_)
        blackMask_->setAlpha(alpha);
}

void LumoBaseCustomAlertView::createMaskViewByFrame(
    const kit::Rect& frame, graphics::Color bgColor, double alpha, double cornerRadius)
{
    // Only one content box exists at a time; views placed inside the old one leave the screen with
    // it.
    if (windowView_)
        windowView_->removeFromSuperview();
    windowView_ = NSObjectCreateControls::createViewWithBgColor(bgColor);
    windowView_->setAlpha(alpha);
    windowView_->setClipsToBounds(true);
    windowView_->setFrame(frame);
    windowView_->layer().setCornerRadius(cornerRadius);
    addSubview(windowView_);
    // Keeps the top edge as first laid out, whatever later moves the box: a frame at (20, 150)
    // stores 150.
    windowViewY_ = frame.y();
}

void LumoBaseCustomAlertView::addTapGestureWithDidSelectedBlock(std::function<void(kit::TapGestureRecognizer&)> block)
{
    // Before setup there is no mask to tap, and the block is dropped.
    if (!blackMask_)
        return;
    // This pointer shares ownership with the view but points at its delegate base, because
    // shared_from_this() yields a kit::View. The view must already be owned by a shared pointer,
    // so this cannot be called from a constructor.
    const std::shared_ptr<kit::GestureRecognizerDelegate> delegate(
        shared_from_this(), static_cast<kit::GestureRecognizerDelegate*>(this));
    blackMask_->addGestureRecognizer(
        NSObjectGestureRecognizer::rad_addTapGestureRecognizerWithDelegate(delegate, 1, 1, std::move(block)));
}

void LumoBaseCustomAlertView::endKeyboard() { endEditing(true); }

// The platform's keyboard signals never end by themselves; these end with the panel, so a
// panel that goes leaves no observer (and no callback holding its owner) behind.
foundation::Signal<foundation::Notification> LumoBaseCustomAlertView::signal_monitoringKeyboardDidShow() const
{
    return UIViewControllerKeyboard::signal_kvoToKeyboardDidShowByObject().boundTo(lifetime());
}

foundation::Signal<foundation::Notification> LumoBaseCustomAlertView::signal_monitoringKeyboardDidHide() const
{
    return UIViewControllerKeyboard::signal_kvoToKeyboardDidHideByObject().boundTo(lifetime());
}

foundation::Signal<kit::Rect> LumoBaseCustomAlertView::signal_monitoringKeyboardDidChange() const
{
    const NotificationSignal changes = UIViewControllerKeyboard::signal_kvoToKeyboardDidChangeByObject();
    // Each notification is turned into the keyboard's end frame, while errors and completion pass
    // through unchanged.
    return foundation::Signal<kit::Rect>::create(
               [changes](const foundation::Signal<kit::Rect>::SubscriberPtr& subscriber) {
                   return changes.subscribe(
                       [subscriber](const foundation::Notification& notification) {
                           subscriber->sendNext(kit::Keyboard::Info::from(notification).frameEnd);
                       },
                       [subscriber](const std::error_code& error) { subscriber->sendError(error); },
                       [subscriber] { subscriber->sendCompleted(); });
               })
        .boundTo(lifetime());
}

void LumoBaseCustomAlertView::addToWindow()
{
    // Removing first lets a repeated show add the view afresh. If the window has gone, the view
    // stays off screen, yet showAnimation still runs its animation and completion.
    removeFromSuperview();
    if (const auto window = window_.lock())
        window->addSubview(shared_from_this());
}

void LumoBaseCustomAlertView::showAnimation(std::function<void()> animations, std::function<void()> completion)
{
    ++shows_;
    addToWindow();
    std::weak_ptr<kit::View> weak = shared_from_this();
    kit::View::animate(
        duration(),
        [weak, animations = std::move(animations)] {
            // A view that has gone gives null here, and the caller's animations are skipped with
            // it. The closure holds the view weakly so that the animation does not prolong its
            // life.
            const auto self = std::static_pointer_cast<LumoBaseCustomAlertView>(weak.lock());
            if (!self)
                return;
            if (self->blackMask_)
                self->blackMask_->setAlpha(kShownMaskAlpha);
            if (animations)
                animations();
        },
        [completion = std::move(completion)](bool) {
            if (completion)
                completion();
        });
}

void LumoBaseCustomAlertView::hideAnimation(std::function<void()> animations, std::function<void()> completion)
{
    std::weak_ptr<kit::View> weak = shared_from_this();
    kit::View::animate(
        duration(),
        [weak, animations = std::move(animations)] {
            const auto self = std::static_pointer_cast<LumoBaseCustomAlertView>(weak.lock());
            if (!self)
                return;
            if (self->blackMask_)
                self->blackMask_->setAlpha(0);
            if (animations)
                animations();
        },
        [weak, shows = shows_, completion = std::move(completion)](bool) {
            // A show that came while this hide ran keeps the view on screen.
            const auto self = std::static_pointer_cast<LumoBaseCustomAlertView>(weak.lock());
            // The count was copied when the hide began. If it was 1 then and a new show made it 2,
            // the numbers differ and the view stays; if still 1, it is removed.
            if (self && self->shows_ == shows)
                self->removeFromSuperview();
            // Runs even when the view has gone or was shown again, so the caller must not take it
            // as proof that the panel is off screen.
            if (completion)
                completion();
        });
}
