#pragma once

// A pager below a header of adjustable height, with a strip of section titles: the base of the
// famous-teacher detail screens. Pages come from {ClassName, Params, Name} records: the page is
// made from the class registry (LumoPageFactory), a record whose class gives no screen is left
// out, and the entries of Params are set on the new page through its class's properties (keys
// it has no property for are ignored).
//
// The strip (an IndicatorSegmentedControl in the theme colour with white titles and a box over
// the selected title) starts 0 high at the top: the subclass gives it its height after the base
// has built it, and moves it down with setHeaderHeight. The pager fills the screen from the
// strip's bottom to 64 points above the screen's bottom; page i lies at i × screen width. A
// segment tap, a finished swipe (even back onto the same page) and gotoPageIndex all show the
// page of the selected section. Pages live as long as the container. No usable page gives an
// empty pager and no current page.
#include "ui/controls/LumoBarButtonItem.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/controls/IndicatorSegmentedControl.h"

#include <memory>
#include <string>
#include <vector>

class LumoBaseSlideViewController : public kit::ViewController,
                                    public foundation::Object,
                                    public kit::ScrollViewDelegate,
                                    public LumoBarButtonItemDelegate {
    LUMO_OBJECT(LumoBaseSlideViewController)
public:
    LumoBaseSlideViewController() = default;
    // A list of {ClassName, Params, Name} dictionaries.
    explicit LumoBaseSlideViewController(foundation::Json configs);
    static std::shared_ptr<LumoBaseSlideViewController> initWithConfigs(foundation::Json configs)
    {
        return std::make_shared<LumoBaseSlideViewController>(std::move(configs));
    }
    // One record: {ClassName, Name} and Params when given.
    static foundation::Json pageConfig(std::string className, std::string name, foundation::Json params = nullptr);

    void viewDidLoad() override;
    // Makes the pages of the records, in order (see above).
    virtual void addViewControllers();
    // Scrolls to the page of the control's selected section, which becomes current.
    virtual void clickSegmentrdControl(kit::IndicatorSegmentedControl& control);
    // Selects the section and shows its page.
    void gotoPageIndex(long index);
    // Puts the strip at y and fits the pager and the pages below it; the value is not kept.
    void setHeaderHeight(double headerHeight);

    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;
    // Back: the pager to its start at once, then this screen popped.
    void clickBackBarButtonItem(kit::Button& item) override;
    bool answersClickBackBarButtonItem() const override { return true; }

    const foundation::Json& viewControllerConfigs() const { return configs_; }
    // Read once, when the view loads.
    void setViewControllerConfigs(foundation::Json configs) { configs_ = std::move(configs); }
    const std::vector<std::shared_ptr<kit::ViewController>>& viewControllers() const { return viewControllers_; }
    const std::vector<std::string>& segmentedItems() const { return segmentedItems_; }
    const std::shared_ptr<kit::ViewController>& currentViewController() const { return current_; }
    const std::shared_ptr<kit::IndicatorSegmentedControl>& segmentedControl() const { return segmentedControl_; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }

private:
    void fitPagerBelowControl();

    foundation::Json configs_ = foundation::Json::array();
    std::vector<std::shared_ptr<kit::ViewController>> viewControllers_;
    std::vector<std::string> segmentedItems_;
    std::shared_ptr<kit::ViewController> current_;
    std::shared_ptr<kit::IndicatorSegmentedControl> segmentedControl_;
    std::shared_ptr<kit::ScrollView> scrollView_;
};
