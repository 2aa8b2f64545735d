#pragma once

// "我的积分", the user's own points: on the theme colour, its own back button and title (the
// navigation bar is hidden while it shows), the points band (added when the points summary has
// been answered, with zeros after a failure), and four swipeable pages under a segmented
// strip: rewards, point records, levels and rules, made by class name. The pages live as long as
// the overview; only the page in view scrolls to the top on a status-bar tap.
#include "points/LumoIntergralHeaderView.h"
#include "points/LumoIntergralInfo.h"

#include "api/LumoTransferKeeper.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/controls/IndicatorSegmentedControl.h"

#include <memory>
#include <string>
#include <vector>

class LumoIntegralMainViewController : public kit::ViewController,
                                       public foundation::Object,
                                       public kit::ScrollViewDelegate {
    LUMO_OBJECT(LumoIntegralMainViewController)
public:
    static constexpr double kBarsHeight = 64;
    static constexpr double kSegmentedTop = 180;
    static constexpr double kSegmentedHeight = 48;
    static constexpr double kPagerTop = 228;
    static constexpr const char* kBackImageName = "form_back";

    // Stores the four page configurations.
    LumoIntegralMainViewController();
    ~LumoIntegralMainViewController() override;

    // {Name, ClassName, PageCode} of the four pages, in order.
    static foundation::Json pageConfigs();

    const foundation::Json& viewControllerConfigs() const { return viewControllerConfigs_; }
    void setViewControllerConfigs(foundation::Json configs) { viewControllerConfigs_ = std::move(configs); }
    const std::vector<std::shared_ptr<kit::ViewController>>& viewControllers() const { return viewControllers_; }
    const std::vector<std::string>& segmentedItems() const { return segmentedItems_; }
    const std::vector<std::string>& pageCodes() const { return pageCodes_; }
    const std::shared_ptr<kit::ViewController>& currentViewController() const { return currentViewController_; }
    // The summary of the last successful header request; null until then.
    const std::shared_ptr<LumoIntergralInfo>& intergralInfo() const { return intergralInfo_; }
    const std::shared_ptr<LumoIntergralHeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<kit::IndicatorSegmentedControl>& segmentedControl() const { return segmentedControl_; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<kit::Button>& backButton() const { return backButton_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void createBackButton();
    void createTitle();
    // The points summary (page 1 of the point records), asked for after viewDidLoad has ended.
    void requestIntegralData();
    void handleJson(const foundation::Json& json);
    void createHeaderView(const std::shared_ptr<LumoIntergralInfo>& info);
    // Makes the pages of the configurations, in order; a name that gives no screen is left out.
    void addViewControllers();
    // Shows the page of the control's selected segment.
    void clickSegmentrdControl(kit::IndicatorSegmentedControl& control);
    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;
    // The pager back to its start, then this screen popped.
    void goBack(kit::Control& button);

private:
    void createSegmentedControl();
    void createPager();

    foundation::Json viewControllerConfigs_;
    std::vector<std::shared_ptr<kit::ViewController>> viewControllers_;
    std::vector<std::string> segmentedItems_;
    std::vector<std::string> pageCodes_;
    std::shared_ptr<kit::ViewController> currentViewController_;
    std::shared_ptr<LumoIntergralInfo> intergralInfo_;
    std::shared_ptr<LumoIntergralHeaderView> headerView_;
    std::shared_ptr<kit::IndicatorSegmentedControl> segmentedControl_;
    std::shared_ptr<kit::ScrollView> scrollView_;
    std::shared_ptr<kit::Button> backButton_;
    std::shared_ptr<kit::Label> titleLabel_;
    LumoTransferKeeper transfers_;
};
