#pragma once

// The login tab container: the organisation's login ways (LumoLoginWays) as at most two pages
// side by side, switched by a two-segment control in the navigation bar; with one page, a plain
// title instead. Only the control moves between the pages (the scroll view cannot be dragged
// sideways).
//
// What it guarantees:
// - The pages are made once, when the view loads, from the first page of that moment. A login
//   page gets an updateSelectIndex callback that shows again the page the control selects.
// - In a build that carries its own organisation code the container cannot be left: no back
//   item and no swipe back.
#include "login/LumoLoginWays.h"

#include "ui/controls/LumoBarButtonItem.h"
#include "ui/screens/LumoBaseNavigationController.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/controls/SegmentedControl.h"

#include <memory>
#include <string>
#include <vector>

class LumoBaseLoginSegmentedPageViewController : public kit::ViewController,
                                                 public foundation::Object,
                                                 public kit::ScrollViewDelegate,
                                                 public LumoNavigationDelegate,
                                                 public LumoBarButtonItemDelegate {
    LUMO_OBJECT(LumoBaseLoginSegmentedPageViewController)
public:
    static constexpr kit::Size kSegmentedControlSize{175, 27};

    LumoBaseLoginSegmentedPageViewController() { ways_.viewControllers.reserve(2); }

    void viewDidLoad() override;
    // Makes the pages and places page i at (i x screen width, 0).
    void addViewControllers();
    // A new page for the entry; null when its class name names no screen class.
    std::shared_ptr<kit::ViewController> getViewControllerWithSegmentedSelectIndex(long index);
    // Shows the page the control selects (the first without a control), animated.
    void selectSegmentedIndex(kit::SegmentedControl* control);
    void viewResignFirstResponder();
    // Swipe back only in a build without an organisation code of its own.
    bool gestureRecognizerShouldBegin() override;

    const foundation::Json& viewControllerConfigs() const { return ways_.viewControllerConfigs; }
    const std::vector<std::string>& segmentedItems() const { return ways_.segmentedItems; }
    const std::vector<std::string>& viewControllers() const { return ways_.viewControllers; }
    const std::shared_ptr<kit::SegmentedControl>& segmentedControl() const { return segmentedControl_; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
    long selectedIndex() const { return selectedIndex_; }
    // The pages made, in page order (a class that gives no screen leaves its place empty).
    const std::vector<std::shared_ptr<kit::ViewController>>& pages() const { return pages_; }

private:
    LumoLoginWays ways_;
    std::shared_ptr<kit::SegmentedControl> segmentedControl_;
    std::shared_ptr<kit::ScrollView> scrollView_;
    long selectedIndex_ = 0;
    std::vector<std::shared_ptr<kit::ViewController>> pages_;
};

// The container as the enterprise ID screen pushes it: no swipe back while it shows, and its
// back item pops it.
class LumoStandardLoginSegmentedPageViewController : public LumoBaseLoginSegmentedPageViewController {
    LUMO_OBJECT_WITH_BASE(LumoStandardLoginSegmentedPageViewController, "LumoStandardLoginSegmentedPageViewController",
        LumoBaseLoginSegmentedPageViewController)
public:
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void clickBackBarButtonItem(kit::Button& item) override;
    bool answersClickBackBarButtonItem() const override { return true; }
};
