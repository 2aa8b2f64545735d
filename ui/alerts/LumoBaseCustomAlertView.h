#pragma once

// The base of the kit's own pop-up panels, drawn over a whole window: a black mask that dims
// the window, one panel with rounded corners above it, animated in and out together (0.5 s),
// a tap on the mask, and signals of keyboard events so that a panel can move above the
// keyboard.
//
// A subclass runs setup first from its own set-up, then makes its panel with
// createMaskViewByFrame. Showing adds the view to the window it was set up for (the key
// window at that time) and brings the mask to 0.5; hiding takes the mask back to 0 and the view
// out of the window. A panel can be shown again after it was hidden.
//
// Lifetimes: the view refers to its window weakly (it is that window's subview); the
// animations refer to the view weakly; keyboard subscriptions end when the view goes.
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/Signal.h"
#include "platform/kit/GestureRecognizer.h"
#include "platform/kit/TapGestureRecognizer.h"
#include "platform/kit/View.h"

#include <functional>
#include <memory>

namespace kit {
class Window;
}

class LumoBaseCustomAlertView : public kit::View, public kit::GestureRecognizerDelegate {
public:
    static constexpr double kShownMaskAlpha = 0.5;

    LumoBaseCustomAlertView() = default;

    // The window the view shows in, the mask over the view's whole frame at alpha 0, clear,
    // clipping. The view is not in the window yet.
    virtual void setup();

    std::shared_ptr<kit::Window> window() const { return window_.lock(); }
    const std::shared_ptr<kit::View>& blackMask() const { return blackMask_; }
    const std::shared_ptr<kit::View>& windowView() const { return windowView_; }
    double maskAlpha() const { return maskAlpha_; }
    // Also sets the mask's alpha at once.
    void setMaskAlpha(double alpha);
    // The panel's top at creation, for subclasses that move it and later put it back.
    double windowViewY() const { return windowViewY_; }
    // The length of both animations.
    double duration() const { return 0.5; }

    // The panel: a clipping view of the colour at the alpha, frame and corner radius, over the
    // mask.
    void createMaskViewByFrame(const kit::Rect& frame, graphics::Color bgColor, double alpha, double cornerRadius);
    // Taps on the mask (one touch, one tap) call the block; nothing before setup.
    void addTapGestureWithDidSelectedBlock(std::function<void(kit::TapGestureRecognizer&)> block);
    // Ends editing in the view, so the keyboard goes.
    void endKeyboard();

    // Each keyboard did-show and did-hide notification, and for each frame change the
    // keyboard's end frame; from the main run loop, for as long as the view lives.
    foundation::Signal<foundation::Notification> signal_monitoringKeyboardDidShow() const;
    foundation::Signal<foundation::Notification> signal_monitoringKeyboardDidHide() const;
    foundation::Signal<kit::Rect> signal_monitoringKeyboardDidChange() const;

    // Enters the window, then over duration() the mask goes to 0.5 while the animations block
    // runs; the completion follows.
    void showAnimation(std::function<void()> animations, std::function<void()> completion);
    // Over duration() the mask goes to 0 while the animations block runs; then the view leaves
    // the window and the completion runs.
    void hideAnimation(std::function<void()> animations, std::function<void()> completion);
    // Leaves the current parent and enters the window.
    void addToWindow();

private:
    std::weak_ptr<kit::Window> window_;
    std::shared_ptr<kit::View> blackMask_;
    std::shared_ptr<kit::View> windowView_;
    double maskAlpha_ = 0;
    double windowViewY_ = 0;
    unsigned shows_ = 0;
};
