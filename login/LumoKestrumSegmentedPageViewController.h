#pragma once

// The Kestrum edition's login tabs: "账号登录" (password) and "验证码登录" (code) side by side,
// switched only by the segmented control in the navigation bar; the back item returns to the
// entrance at once.
//
// What it guarantees:
// - Segment codes other than 1 and 2 are skipped; both pages are made when the view loads, in
//   the Kestrum layout.
// - The control stays white whatever tint is asked for; nil attributes keep the previous ones.
// - No swipe back while the tabs show.
#include "ui/controls/LumoBarButtonItem.h"

#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/controls/SegmentedControl.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class LumoBaseKestrumSegmentedPageViewController : public kit::ViewController,
                                                   public foundation::Object,
                                                   public kit::ScrollViewDelegate,
                                                   public LumoBarButtonItemDelegate {
    LUMO_OBJECT(LumoBaseKestrumSegmentedPageViewController)
public:
    static constexpr const char* kPasswordPage = "LumoLoginViewController";
    static constexpr const char* kCodePage = "LumoVerifyCodeLoginViewController";

    LumoBaseKestrumSegmentedPageViewController() { viewControllers_.reserve(2); }

    void viewDidLoad() override;
    // Takes segment codes: 1 the password page, 2 the code page.
    void setSegments(const std::vector<long>& codes);
    std::shared_ptr<kit::ViewController> getViewControllerWithSegmentedSelectIndex(long index);
    void selectSegmentedIndex(kit::SegmentedControl* control);
    void setSelect(long index);
    void setAttributeNormal(const std::optional<kit::SegmentedControl::TitleAttributes>& attributes);
    void setAttributePressed(const std::optional<kit::SegmentedControl::TitleAttributes>& attributes);
    void setTintColor(std::optional<graphics::Color> color);
    void setUpBarItem();

    const std::vector<std::string>& segments() const { return segments_; }
    const std::vector<std::string>& viewControllers() const { return viewControllers_; }
    const std::shared_ptr<kit::SegmentedControl>& segmentedControl() const { return segmentedControl_; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
    long selectIndex() const { return selectIndex_; }
    bool isKestrum() const { return isKestrum_; }
    void setIsKestrum(bool kestrum) { isKestrum_ = kestrum; }
    const std::vector<std::shared_ptr<kit::ViewController>>& pages() const { return pages_; }

private:
    std::vector<std::string> segments_;
    std::vector<std::string> viewControllers_;
    std::shared_ptr<kit::SegmentedControl> segmentedControl_;
    std::shared_ptr<kit::ScrollView> scrollView_;
    long selectIndex_ = 0;
    std::optional<kit::SegmentedControl::TitleAttributes> attributeNormal_;
    std::optional<kit::SegmentedControl::TitleAttributes> attributePressed_;
    std::optional<graphics::Color> tintColor_;
    bool isKestrum_ = false;
    std::vector<std::shared_ptr<kit::ViewController>> pages_;
};

class LumoKestrumSegmentedPageViewController : public LumoBaseKestrumSegmentedPageViewController {
    LUMO_OBJECT_WITH_BASE(LumoKestrumSegmentedPageViewController, "LumoKestrumSegmentedPageViewController",
        LumoBaseKestrumSegmentedPageViewController)
public:
    LumoKestrumSegmentedPageViewController()
    {
        setSegments({1, 2});
        setIsKestrum(true);
    }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void clickBackBarButtonItem(kit::Button& item) override;
    bool answersClickBackBarButtonItem() const override { return true; }
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;

private:
    void goBack();
};
