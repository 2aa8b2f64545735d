#pragma once

// The paging machinery the topic screens and a circle's detail share: pages made by class name from
// {ClassName, Name, PageCode} descriptions, a segmented control, and a horizontal pager that
// keeps the selected segment and the page shown in step (a tap scrolls the pager, a swipe
// selects the segment). Only the shown page's table scrolls to top on a status-bar tap.
#include "foundations/circles/LumoPostSubjectView.h"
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

class LumoCirclesTopicPager : public kit::ViewController,
                              public foundation::Object,
                              public kit::ScrollViewDelegate,
                              public LumoBarButtonItemDelegate {
    LUMO_OBJECT(LumoCirclesTopicPager)
public:
    static constexpr double kBarsHeight = 64;
    static constexpr double kTabBarHeight = 49;
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(229, 229, 229);

    ~LumoCirclesTopicPager() override;

    const foundation::Json& viewControllerConfigs() const { return viewControllerConfigs_; }
    const std::vector<std::shared_ptr<kit::ViewController>>& viewControllers() const { return viewControllers_; }
    const std::vector<std::string>& segmentedItems() const { return segmentedItems_; }
    const std::vector<std::string>& pageCodes() const { return pageCodes_; }
    const std::shared_ptr<kit::ViewController>& currentViewController() const { return currentViewController_; }
    const std::shared_ptr<LumoPlatSegmentedControl>& segmentedControl() const { return segmentedControl_; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }

    // Set before the view loads.
    bool showsBackArrow = false;
    std::optional<graphics::Font> selectedTextFont;
    std::optional<graphics::Font> unselectedTextFont;

    // Makes the page screens of the descriptions and adds them as children.
    void addViewControllers();
    // Shows the page of the control's selected segment.
    virtual void clickSegmentrdControl(LumoPlatSegmentedControl& control);
    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;
    void gotoPageIndex(long index);
    void clickBackBarButtonItem(kit::Button& item) override;

protected:
    LumoCirclesTopicPager() = default;

    void setViewControllerConfigs(foundation::Json configs) { viewControllerConfigs_ = std::move(configs); }
    // The common set-up of the view: no bars extended under, opaque bar, white and clipping.
    void prepareView();
    // The segmented control of the titles and codes, selected at 0, the value-changed action set.
    void makeSegmentedControl(bool hideBottomLine);
    // The pager at the top offset with the height, the pages placed in it.
    void makePager(double top, double height);
    void addBackArrowIfAsked();
    // Shows the post-type pop-up over the key window (else the first window), its choice handed
    // to the delegate.
    void showPostPopUp(const std::shared_ptr<LumoPostSubjectViewDelegate>& delegate);

private:
    foundation::Json viewControllerConfigs_ = foundation::Json::array();
    std::vector<std::shared_ptr<kit::ViewController>> viewControllers_;
    std::vector<std::string> segmentedItems_;
    std::vector<std::string> pageCodes_;
    std::shared_ptr<kit::ViewController> currentViewController_;
    std::shared_ptr<LumoPlatSegmentedControl> segmentedControl_;
    std::shared_ptr<kit::ScrollView> scrollView_;
};
