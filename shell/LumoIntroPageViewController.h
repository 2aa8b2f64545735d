#pragma once

// The older guide screen: three shipped pictures for the screen height and a closing button on
// the last page; no overscroll closing. It shows in a window of its own at level 1502 and closes
// with the same 1 s fade as the newer guide. When asked to, closing records the application
// version as having seen the guide. Main thread only.
#include "platform/kit/ScrollView.h"
#include "platform/kit/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace kit {
class Button;
class Control;
class PageControl;
class Window;
} // namespace kit

class LumoIntroPageViewController : public kit::ViewController, public kit::ScrollViewDelegate {
public:
    static constexpr double kWindowLevel = 1502.0;
    static constexpr int kPageCount = 3;
    static constexpr kit::Size kButtonSize{165, 45};

    explicit LumoIntroPageViewController(bool shouldSaveAppVersion);

    // Shows the pages when the current version has not recorded the guide yet.
    static std::shared_ptr<LumoIntroPageViewController> showsIntroPageIfNotShownYet();
    static std::shared_ptr<LumoIntroPageViewController> showsIntroPage();
    static std::shared_ptr<LumoIntroPageViewController> showsIntroPageShouldSaveAppVersion(bool save);

    // The picture names for a screen height (the 4.7-inch pictures for heights not in the table).
    static std::vector<std::string> imageNames(int screenHeight);
    // The gap between the closing button and the bottom of the view for a screen height.
    static double buttonBottomGap(int screenHeight);

    bool shouldSaveAppVersion() const { return shouldSaveAppVersion_; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<kit::PageControl>& pageControl() const { return pageControl_; }
    const std::shared_ptr<kit::Button>& quitButton() const { return quitButton_; }
    const std::shared_ptr<kit::Window>& window() const { return window_; }

    void viewDidLoad() override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void clickQuitButton(kit::Control& sender);

private:
    bool shouldSaveAppVersion_;
    bool closing_ = false;
    std::shared_ptr<kit::ScrollView> scrollView_;
    std::shared_ptr<kit::PageControl> pageControl_;
    std::shared_ptr<kit::Button> quitButton_;
    std::shared_ptr<kit::Window> window_;
};
