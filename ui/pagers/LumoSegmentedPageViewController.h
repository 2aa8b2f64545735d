#pragma once

// The base of every screen that shows sibling pages under a segmented bar in the navigation
// bar: the module screens built from the server's module configuration and many fixed page
// lists. A subclass fills viewControllerConfigs with {ClassName, Name, PageCode} dictionaries
// (LumoPageFactory::pageConfig) and the optional fields before the view loads; everything is
// built once, in viewDidLoad.
//
// One page per usable configuration: a configuration that names no registered screen class or
// has no Name or PageCode is left out (LumoPageFactory). The pages lie side by side in a
// horizontal pager (page i at i × screen width), as high as the screen less the bars (64) and,
// unless hidesTabbar or the screen is pushed with the tab bar hidden, the tab bar (49); a
// workbench search page makes the pager 64 points
// shorter than the screen in any case. The bar is a LumoPlatSegmentedControl of
// segmentedControlWidth (70 by default) per page and 40 high; with a single page the
// navigation title shows the page's Name instead.
//
// Opening a page (at load, by a tap, a finished swipe or in code) makes it current, lets only
// its table scroll to the top on a status-bar tap and clears its red point: when its segment
// shows one, the push records of its page code are deleted and NotificationRemoveSegmentVCRedPoint
// and then NotificationRemoveRedPoint are posted once, each with {objType, objId} of the first
// such record. Subclasses add their own reaction by overriding scrollviewdidScrollToPageIndex
// and calling the base.
#include "ui/controls/LumoBarButtonItem.h"
#include "ui/pagers/LumoPlatSegmentedControl.h"
#include "ui/pagers/LumoWorkbenchSearchPage.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/graphics/Font.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LumoSegmentedPageViewController : public kit::ViewController,
                                        public foundation::Object,
                                        public kit::ScrollViewDelegate,
                                        public LumoBarButtonItemDelegate,
                                        public LumoBaseWorkbenchSearchViewControllerDelegate {
    LUMO_OBJECT(LumoSegmentedPageViewController)
public:
    static constexpr long kDefaultSegmentWidth = 70;
    static constexpr double kControlHeight = 40;

    using PassData = std::function<void(kit::Button* button, const foundation::Json& data)>;
    using TextSignal = std::function<void(const std::string& text, const foundation::Json& extra)>;
    using DidClickSegmentedControl = std::function<void(LumoPlatSegmentedControl& control)>;

    LumoSegmentedPageViewController() = default;

    void viewDidLoad() override;
    // Makes the pages of the configurations, in order (see above).
    virtual void addViewControllers();
    // The bar's value-changed target: scrolls to the selected page and opens it, then calls
    // didClickSegmentrdControl. An index past the last page only scrolls.
    virtual void clickSegmentrdControl(LumoPlatSegmentedControl& control);
    // Opens the page (see above).
    virtual void scrollviewdidScrollToPageIndex(long index, LumoPlatSegmentedControl& control);
    // Selects the segment and switches as a tap would.
    void gotoPageIndex(long index);
    void setSelectedSegmentedControlIndex(long index);
    long selectedSegmentedControlIndex() const { return selectedSegmentedControlIndex_; }

    // A swipe that ends on another page selects its segment and opens it.
    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;
    // Back: the pager to the first page at once, then this screen popped.
    void clickBackBarButtonItem(kit::Button& item) override;
    bool answersClickBackBarButtonItem() const override { return true; }

    // What workbench search pages pass up: editing ends, then passData / textSignal hear it.
    void selectButton(kit::Button* button, const foundation::Json& data) override;
    bool answersSelectButton() const override { return true; }
    void textSignalForText(const std::string& text) override;
    bool answersTextSignal() const override { return true; }

    // Set before the view loads.
    const foundation::Json& viewControllerConfigs() const { return configs_; }
    void setViewControllerConfigs(foundation::Json configs) { configs_ = std::move(configs); }
    long segmentedControlWidth() const { return segmentedControlWidth_; }
    // 0 means kDefaultSegmentWidth.
    void setSegmentedControlWidth(long width) { segmentedControlWidth_ = width; }
    const std::optional<graphics::Font>& selectedTextFont() const { return selectedTextFont_; }
    void setSelectedTextFont(std::optional<graphics::Font> font) { selectedTextFont_ = std::move(font); }
    const std::optional<graphics::Font>& unselectedTextFont() const { return unselectedTextFont_; }
    void setUnselectedTextFont(std::optional<graphics::Font> font) { unselectedTextFont_ = std::move(font); }
    double segmentPadding() const { return segmentPadding_; }
    // Given to the bar when greater than 0.
    void setSegmentPadding(double padding) { segmentPadding_ = padding; }
    bool hidesTabbar() const { return hidesTabbar_; }
    void setHidesTabbar(bool hides) { hidesTabbar_ = hides; }
    // Given to every workbench search page.
    const foundation::Json& segmentedControllerDictionary() const { return segmentedControllerDictionary_; }
    void setSegmentedControllerDictionary(foundation::Json dictionary)
    {
        segmentedControllerDictionary_ = std::move(dictionary);
    }

    void setPassData(PassData block) { passData_ = std::move(block); }
    void setTextSignal(TextSignal block) { textSignal_ = std::move(block); }
    // Called after a segment tap has switched the page (not after swipes).
    void setDidClickSegmentrdControl(DidClickSegmentedControl block) { didClickSegmentrdControl_ = std::move(block); }

    // Built when the view loads.
    const std::vector<std::shared_ptr<kit::ViewController>>& viewControllers() const { return viewControllers_; }
    const std::vector<std::string>& segmentedItems() const { return segmentedItems_; }
    const std::vector<std::string>& pageCodes() const { return pageCodes_; }
    const std::shared_ptr<kit::ViewController>& currentViewController() const { return current_; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<LumoPlatSegmentedControl>& segmentedControl() const { return segmentedControl_; }

private:
    void clearRedPoint(long index, LumoPlatSegmentedControl& control);

    foundation::Json configs_ = foundation::Json::array();
    long segmentedControlWidth_ = 0;
    std::optional<graphics::Font> selectedTextFont_;
    std::optional<graphics::Font> unselectedTextFont_;
    double segmentPadding_ = 0;
    bool hidesTabbar_ = false;
    foundation::Json segmentedControllerDictionary_;
    long selectedSegmentedControlIndex_ = 0;
    PassData passData_;
    TextSignal textSignal_;
    DidClickSegmentedControl didClickSegmentrdControl_;

    std::vector<std::shared_ptr<kit::ViewController>> viewControllers_;
    std::vector<std::string> segmentedItems_;
    std::vector<std::string> pageCodes_;
    std::shared_ptr<kit::ViewController> current_;
    std::shared_ptr<kit::ScrollView> scrollView_;
    std::shared_ptr<LumoPlatSegmentedControl> segmentedControl_;
};
