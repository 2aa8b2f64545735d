#pragma once

// A pager of sibling pages under a full-width segmented strip: the base of the ranking and
// score-description screens. Pages come from {ClassName, Name, PageCode} configurations, as
// in LumoSegmentedPageViewController; an entry that gives no screen (see LumoPageFactory) is
// left out.
//
// The strip (a LumoPlatSegmentedControl, screen wide and 44 high, pinned to the top of the view)
// shows the red points of the pages' codes but never clears them. The pager fills the rest of
// the screen above the 64 points of the bars; page i lies at i × screen width. A segment tap, a
// finished swipe (even back onto the same page) and gotoPageIndex show the page of the
// selected segment; only that page's table scrolls to the top on a status-bar tap. Pages live
// as long as the container. No usable page gives an empty pager and no current page.
#include "ui/controls/LumoBarButtonItem.h"
#include "ui/pagers/LumoPlatSegmentedControl.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/graphics/Font.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/ViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class LumoSegmentedViewController : public kit::ViewController,
                                    public foundation::Object,
                                    public kit::ScrollViewDelegate,
                                    public LumoBarButtonItemDelegate {
    LUMO_OBJECT(LumoSegmentedViewController)
public:
    static constexpr double kControlHeight = 44;

    LumoSegmentedViewController() = default;

    void viewDidLoad() override;
    // Makes the pages of the configurations, in order; the first becomes current.
    virtual void addViewControllers();
    // Scrolls to the page of the control's selected segment, which becomes current.
    virtual void clickSegmentrdControl(LumoPlatSegmentedControl& control);
    // Selects the segment and shows its page.
    void gotoPageIndex(long index);

    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;
    // Back: the pager to its start at once, then this screen popped.
    void clickBackBarButtonItem(kit::Button& item) override;
    bool answersClickBackBarButtonItem() const override { return true; }

    // {ClassName, Name, PageCode} dictionaries, read once when the view loads.
    const foundation::Json& viewControllerConfigs() const { return configs_; }
    void setViewControllerConfigs(foundation::Json configs) { configs_ = std::move(configs); }
    const std::optional<graphics::Font>& selectedTextFont() const { return selectedTextFont_; }
    void setSelectedTextFont(std::optional<graphics::Font> font) { selectedTextFont_ = std::move(font); }
    const std::optional<graphics::Font>& unselectedTextFont() const { return unselectedTextFont_; }
    void setUnselectedTextFont(std::optional<graphics::Font> font) { unselectedTextFont_ = std::move(font); }

    const std::vector<std::shared_ptr<kit::ViewController>>& viewControllers() const { return viewControllers_; }
    const std::vector<std::string>& segmentedItems() const { return segmentedItems_; }
    const std::vector<std::string>& pageCodes() const { return pageCodes_; }
    const std::shared_ptr<kit::ViewController>& currentViewController() const { return current_; }
    const std::shared_ptr<LumoPlatSegmentedControl>& segmentedControl() const { return segmentedControl_; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }

private:
    foundation::Json configs_ = foundation::Json::array();
    std::optional<graphics::Font> selectedTextFont_;
    std::optional<graphics::Font> unselectedTextFont_;
    std::vector<std::shared_ptr<kit::ViewController>> viewControllers_;
    std::vector<std::string> segmentedItems_;
    std::vector<std::string> pageCodes_;
    std::shared_ptr<kit::ViewController> current_;
    std::shared_ptr<LumoPlatSegmentedControl> segmentedControl_;
    std::shared_ptr<kit::ScrollView> scrollView_;
};
