#pragma once

// Full-screen picture pages the user swipes through, in a window of their own at level 1502
// above everything else: the guide pages (once per application version and application code),
// the recommend pages after a sign-in, and the guide again on request. The class operations
// decide whether to show and make the window; an instance is the page screen.
//
// Guarantees: preloaded pages appear only once every picture has finished loading (or failed),
// and the callback runs right after they appear; swiping more than 50 points past the last page
// or tapping the last page closes the pages with a 1 s fade, and the window is gone 1 s after
// closing began. Screen heights without pictures of their own take the nearest size's. Main
// thread only.
#include "platform/foundation/values/Value.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/ViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {
class Control;
class PageControl;
class Window;
} // namespace kit

class LumoCustomIntroPageViewController : public kit::ViewController, public kit::ScrollViewDelegate {
public:
    static constexpr double kWindowLevel = 1502.0;
    static constexpr double kPageControlHeight = 40;
    static constexpr double kOverscrollLimit = 50;
    static constexpr double kCloseDuration = 1.0;
    static constexpr double kCloseScale = 1.5;
    static constexpr int kLocalPageCount = 5;
    // The application code of the Kestrum edition.
    static constexpr const char* kKestrumAppCode = "lumokx";

    using Callback = std::function<void()>;

    explicit LumoCustomIntroPageViewController(std::vector<std::string> imageUrls);

    // Shows the guide when it has not been shown for this version and application code; the
    // callback (may be empty) runs in every case.
    static void autoShowsIntroPageWithCallback(Callback callback);
    // The guide at once: shipped pictures in the Kestrum edition, else the configured ones.
    static void manualShowsIntroPage();
    // The configured recommend pages, when there are any; no settings change.
    static void autoShowsRecommendPage();
    // The five shipped pictures for this screen height.
    static std::shared_ptr<LumoCustomIntroPageViewController> showsLocalIntroPage();
    // Loads every picture first, then shows the pages and runs the callback; an empty list runs
    // the callback at once.
    static void delayToShowsImagesWithImageUrls(const std::vector<std::string>& imageUrls, Callback callback);
    static std::shared_ptr<LumoCustomIntroPageViewController> showsImagesWithImageUrls(
        const std::vector<std::string>& imageUrls);
    // The shipped picture names of the Kestrum guide for a screen height (nearest size).
    static std::vector<std::string> localImageNames(int screenHeight);

    const std::vector<std::string>& imageUrls() const { return imageUrls_; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<kit::PageControl>& pageControl() const { return pageControl_; }
    const std::shared_ptr<kit::Window>& window() const { return window_; }
    void setWindow(std::shared_ptr<kit::Window> window) { window_ = std::move(window); }

    void viewDidLoad() override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void clickQuitButton(kit::Control& sender);

private:
    void close();

    std::vector<std::string> imageUrls_;
    std::shared_ptr<kit::ScrollView> scrollView_;
    std::shared_ptr<kit::PageControl> pageControl_;
    std::shared_ptr<kit::Window> window_;
    bool closing_ = false;
};
