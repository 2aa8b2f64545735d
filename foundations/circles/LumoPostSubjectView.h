#pragma once

// The full-screen pop-up from which the user chooses what to post: a square button with a
// label per entry of `buttonConfigs` ({name, imageName}; "话题" and "投票" without entries), each
// tagged with its position counted from 1, and a close button. A chosen button goes, after the
// fade-out, to the delegate, then the pop-up leaves its superview; without a delegate that
// answers, a tap does nothing. The close button and a touch outside the buttons fade it out,
// remove it and call didSelectClose with true. Made by name through the screen makers with a
// LumoMadeViewDelegate, or shown with blocks through LumoPostSubjectViewShow. Main thread only.
#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/loop/Signal.h"
#include "platform/foundation/values/Json.h"
#include "platform/kit/Application.h"
#include "platform/kit/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace kit {
class Button;
class Control;
} // namespace kit

class LumoPostSubjectView;

class LumoPostSubjectViewDelegate : public LumoMadeViewDelegate {
public:
    // Whether postSubjectView is answered; a tap does nothing otherwise.
    virtual bool answersPostSubjectView() const { return true; }
    // The chosen button; its tag is its position in the configurations counted from 1.
    virtual void postSubjectView(LumoPostSubjectView& view, kit::Button& withButton) = 0;
};

class LumoPostSubjectView : public kit::View {
public:
    static constexpr double kDuration = 0.5;
    static constexpr double kBackgroundAlpha = 0.9;
    static constexpr double kCloseButtonSide = 53;
    static constexpr double kCloseButtonBottom = 65;
    static constexpr double kLabelHeight = 20;
    static constexpr double kEdge = 42;
    static constexpr graphics::Color kLabelColor = graphics::Color::white(0.4);

    // {0: the pop-up, 1: the chosen button}.
    using Selection = std::tuple<std::shared_ptr<LumoPostSubjectView>, std::shared_ptr<kit::Button>>;

    // The pop-up of the size; the extra views are not used.
    static std::shared_ptr<LumoPostSubjectView> initWithSize(kit::Size size, const foundation::Json& buttonConfigs,
        const std::vector<std::shared_ptr<kit::View>>& withSubView = {});

    explicit LumoPostSubjectView(const kit::Rect& frame);

    std::weak_ptr<LumoPostSubjectViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<LumoPostSubjectViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const foundation::Json& buttonConfigs() const { return buttonConfigs_; }
    const std::shared_ptr<kit::Button>& closeButton() const { return closeButton_; }
    std::function<void(bool)> didSelectClose;

    // Fades out, leaves the superview, then tells didSelectClose.
    void close();
    // Background from clear to white at 0.9 over half the duration.
    void faceInAnimationByCompletion(std::function<void(bool)> completion);
    // The pop-up fades to nothing and the close button turns by 45 degrees over the duration.
    void faceOutAnimationByCompletion(std::function<void(bool)> completion);

    // The delegate proxy, made on first use and kept with the view; it passes each choice on to
    // the delegate it stands in for and to signal_didSelectButton.
    std::shared_ptr<LumoPostSubjectViewDelegate> signal_delegateProxy();
    // One Selection per choice. Asking installs the proxy as the delegate, keeping the former
    // delegate behind it.
    foundation::Signal<Selection> signal_didSelectButton();

    void touchesBegan(const kit::Touches& touches) override;
    // In a window the status bar takes dark marks over the white veil; out of it, the style
    // from before.
    void didMoveToWindow() override;

private:
    class DelegateProxy;

    void build();
    void didSelectButton(kit::Control& button);
    void closeButtonTapped(kit::Control& button);

    std::weak_ptr<LumoPostSubjectViewDelegate> delegate_;
    std::optional<kit::StatusBarStyle> styleBefore_;
    foundation::Json buttonConfigs_;
    std::shared_ptr<kit::Button> closeButton_;
    std::shared_ptr<DelegateProxy> delegateProxy_;
};

// The pop-up with blocks in place of a delegate.
class LumoPostSubjectViewShow {
public:
    // The pop-up over the screen in the key window, fading in, then `completed` with the
    // animation's flag; each choice reaches `didSelectButtonBlock` from the main run loop after
    // the fade-out; `closed` becomes didSelectClose. Each block may be empty. The view argument
    // is not used.
    static std::shared_ptr<LumoPostSubjectView> showPostSubjectInView(const std::shared_ptr<kit::View>& view,
        const foundation::Json& buttonConfigs, std::function<void(const LumoPostSubjectView::Selection&)> didSelectButtonBlock,
        std::function<void(bool)> completed, std::function<void(bool)> closed);
};
