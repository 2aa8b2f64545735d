#pragma once

// The full-screen dark translucent overlay that hosts the lottery board: opened on the key
// window (the first window when there is none) over everything, with a close button in the top
// right for styles 0 and 1 and, while it is up, the light status bar of style 0; closing puts
// the status bar back as it was and tells the delegate. Optionally a tap anywhere closes it,
// and a blur view lies behind its content. Main thread only.
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/GestureRecognizer.h"
#include "platform/kit/View.h"

#include <memory>

class LumoTransparentViewDelegate {
public:
    virtual ~LumoTransparentViewDelegate() = default;
    virtual void transparentViewDidClosed() { }
};

class LumoTransparentView : public kit::View {
public:
    // The blur this overlay can put behind its content: a translucent layer of the style's tint
    // (0 extra light, 1 light, 2 dark).
    struct BlurEffect {
        long style = 1;
        graphics::Color tint() const;
    };

    static constexpr double kOpenDuration = 0.4;
    static constexpr double kCloseDuration = 0.3;
    static constexpr const char* kCloseImageName = "close";

    // Whatever the frame, the overlay takes the main screen's bounds.
    LumoTransparentView();
    explicit LumoTransparentView(const kit::Rect& frame);

    bool hideCloseButton = false;
    // Close-button style: 0 or 1.
    long style = 0;
    std::weak_ptr<LumoTransparentViewDelegate> delegate;

    bool tapBackgroundToClose() const { return tapBackgroundToClose_; }
    // True adds a tap recogniser that closes the overlay (the overlay must be held by a shared
    // pointer); false adds nothing.
    void setTapBackgroundToClose(bool close);
    bool useBlur() const { return useBlur_; }
    void setUseBlur(bool blur);
    long blurEffectStyle() const { return blurEffectStyle_; }
    void setBlurEffectStyle(long blurStyle);
    const std::shared_ptr<BlurEffect>& blurEffect() const { return blurEffect_; }
    const std::shared_ptr<kit::View>& bluredView() const { return bluredView_; }
    kit::StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    const std::shared_ptr<kit::Button>& closeButton() const { return closeButton_; }

    void open();
    void close();
    // The same, as a gesture recogniser's action.
    void close(kit::GestureRecognizer& sender);

private:
    std::shared_ptr<kit::View> makeBlurView();

    bool tapBackgroundToClose_ = false;
    bool useBlur_ = false;
    long blurEffectStyle_ = 1;
    std::shared_ptr<BlurEffect> blurEffect_;
    std::shared_ptr<kit::View> bluredView_;
    kit::StatusBarStyle statusBarStyle_ = kit::StatusBarStyle::Default;
    std::shared_ptr<kit::Button> closeButton_;
};
