/*
 * Turns a list of page configurations into child view controllers laid side by side in a
 * horizontal pager, with a segmented control as the navigation title view. Pages, titles and page
 * codes are filled in one pass and share one index, which is also the segment index. Taps and
 * selections in code go through clickSegmentrdControl, finished swipes through
 * scrollViewDidEndDecelerating; both paths meet in scrollviewdidScrollToPageIndex, which sets the
 * current page and clears its red point. The control and the pager exist only after viewDidLoad,
 * so the entry points that can run earlier test for them.
 */
#include "ui/pagers/LumoSegmentedPageViewController.h"

#include "ui/controls/LumoRedPointNotifications.h"
#include "ui/pagers/LumoPageFactory.h"
#include "ui/pagers/internal/Pager.h"
#include "ui/views/UIViewFrame.h"

#include "storage/LumoCacheDatabase.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/View.h"

#include <cmath>

namespace {


} // namespace

void LumoSegmentedPageViewController::addViewControllers()
{
    segmentedItems_.clear();
    viewControllers_.clear();
    pageCodes_.clear();
    for (const foundation::Json& config : foundation::JsonReader(configs_).arrayValue()) {
        // Safe form: the configurations come from the server; an entry that names no registered
        // screen class, or has no Name or PageCode, is left out.
        auto page = LumoPageFactory::screenWithPageConfig(config);
        // Skipped entries move the later ones up: if the second of three is unusable, the third
        // becomes page 1. Indexes elsewhere therefore count built pages, not configurations.
        if (!page)
            continue;
        if (LumoPageFactory::isKindOfClassNamed(*page, LumoWorkbenchSearchPage::kClassName))
            if (auto* search = dynamic_cast<LumoWorkbenchSearchPage*>(page.get()))
                search->setBaseSegmentedControllerDictionary(segmentedControllerDictionary_);
        const foundation::JsonReader record(config);
        addChildViewController(page);
        viewControllers_.push_back(page);
        segmentedItems_.push_back(record["Name"].stringValue());
        pageCodes_.push_back(record["PageCode"].stringValue());
    }
}

void LumoSegmentedPageViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    setEdgesForExtendedLayout(kit::RectEdges::None);
    setExtendedLayoutIncludesOpaqueBars(false);
    setModalPresentationCapturesStatusBarAppearance(false);
    if (kit::NavigationController* navigation = navigationController())
        navigation->navigationBar().setTranslucent(false);
    kit::View& root = *view();
    root.setBackgroundColor(graphics::Color::white());
    root.setClipsToBounds(true);

    addViewControllers();
    if (!viewControllers_.empty())
        current_ = viewControllers_.front();
    if (segmentedControlWidth_ == 0)
        segmentedControlWidth_ = kDefaultSegmentWidth;

    const kit::Size screen = kit::Screen::main().size();
    segmentedControl_ = LumoPlatSegmentedControl::initWithItems(segmentedItems_, pageCodes_);
    // The padding has to be set before the size, because the buttons are laid out with the padding
    // known at that moment.
    if (segmentPadding_ > 0)
        segmentedControl_->setSegmentPadding(segmentPadding_);
    // The width counts segments only, so padding comes out of them: four pages at 70 give 280, and
    // a padding of 4 leaves (280 - 12) / 4 = 67 points for each. Sizing the buttons also makes
    // them read the stored push records, so red points can already be present when page 0 is
    // opened below.
    UIViewFrame::setSize(
        *segmentedControl_, {double(segmentedControlWidth_) * double(segmentedItems_.size()), kControlHeight});
    // The anchor {0.5, 1} places the bottom centre: with bars of 64 and a height of 40, the
    // control spans y 24 to 64.
    UIViewFrame::setPosition(*segmentedControl_, {screen.width / 2, lumo::ui::internal::kBarsHeight}, {0.5, 1});
    if (selectedTextFont_)
        segmentedControl_->setSelectedTextFont(*selectedTextFont_);
    if (unselectedTextFont_)
        segmentedControl_->setUnselectedTextFont(*unselectedTextFont_);
    // setTextColor does not restyle. The setTintColor call after it does, and so applies the fonts
    // and the text colour set before it.
    segmentedControl_->setTextColor(graphics::Color::white());
    segmentedControl_->setTintColor(graphics::Color::white());
    // This screen owns the control and the control keeps the action, so a strong capture would
    // form a cycle that releases neither.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    segmentedControl_->addAction(kit::ControlEvent::ValueChanged, [weak](kit::Control& control) {
        if (auto self = std::static_pointer_cast<LumoSegmentedPageViewController>(weak.lock()))
            self->clickSegmentrdControl(static_cast<LumoPlatSegmentedControl&>(control));
    });
    segmentedControl_->setSelectedSegmentIndex(0);
    navigationItem().setTitleView(segmentedControl_);

    auto self = std::static_pointer_cast<LumoSegmentedPageViewController>(shared_from_this());
    // A screen pushed with the tab bar hidden has no tab bar below it either.
    const kit::NavigationController* navigation = navigationController();
    const bool noTabBar = hidesTabbar_ || hidesBottomBarWhenPushed() || (navigation && navigation->hidesBottomBar());
    // On a screen 667 points high this gives 667 - 64 - 49 = 554 with a tab bar and 603 without
    // one.
    double height = screen.height - lumo::ui::internal::kBarsHeight - (noTabBar ? 0 : lumo::ui::internal::kTabBarHeight);
    // The pager must exist before the first page is opened further down, since
    // clickSegmentrdControl scrolls it directly.
    scrollView_ = lumo::ui::internal::makePager({0, 0, screen.width, height}, self);
    root.addSubview(scrollView_);
    for (std::size_t i = 0; i < viewControllers_.size(); ++i) {
        const auto& page = viewControllers_[i];
        UIViewFrame::setOrigin(*page->view(), {double(i) * screen.width, 0});
        lumo::ui::internal::setTableHeight(*page, height);
        if (LumoPageFactory::isKindOfClassNamed(*page, LumoWorkbenchSearchPage::kClassName)) {
            // A workbench search page sits above the tab bar's place whatever hidesTabbar says.
            height = screen.height - lumo::ui::internal::kBarsHeight;
            // The taller height stays in the variable, so the content size set after the loop uses
            // it as well.
            UIViewFrame::setHeight(*scrollView_, height);
            if (auto* search = dynamic_cast<LumoWorkbenchSearchPage*>(page.get())) {
                search->setDelegate(self);
                search->setTableViewHeight(height);
            }
        }
        scrollView_->addSubview(page->view());
        // Completes the containment begun by addChildViewController, once the page's view is in
        // the pager.
        page->didMoveToParentViewController(this);
    }
    scrollView_->setContentSize({screen.width * double(viewControllers_.size()), height});

    // Opens page 0 as a tap would, clearing its red point at once.
    clickSegmentrdControl(*segmentedControl_);

    // Only the title view is replaced; the member still holds the control, so selection and
    // red-point handling keep working for a single page.
    if (viewControllers_.size() == 1) {
        navigationItem().setTitleView(nullptr);
        navigationItem().setTitle(segmentedItems_.front());
    }
}

void LumoSegmentedPageViewController::clickSegmentrdControl(LumoPlatSegmentedControl& control)
{
    const long index = control.selectedSegmentIndex();
    const double width = kit::Screen::main().size().width;
    // Page 2 on a screen 375 wide starts at x 750. The scroll is animated, yet the page below
    // becomes current without waiting for it to finish.
    scrollView_->scrollRectToVisible({double(index) * width, 0, UIViewFrame::width(*scrollView_),
                                         UIViewFrame::height(*scrollView_)},
        true);
    if (index < 0 || std::size_t(index) >= viewControllers_.size())
        return;
    // The page is opened before the callback runs, so the callback already sees the new
    // currentViewController.
    scrollviewdidScrollToPageIndex(index, control);
    if (didClickSegmentrdControl_)
        didClickSegmentrdControl_(control);
}

void LumoSegmentedPageViewController::scrollViewDidEndDecelerating(kit::ScrollView& scrollView)
{
    if (&scrollView != scrollView_.get() || !segmentedControl_)
        return;
    // Truncation counts whole pages passed: at a width of 375, an offset of 750 gives 2 and 740
    // gives 1.
    const long page = long(std::trunc(scrollView.contentOffset().x / kit::Screen::main().size().width));
    // A swipe that settles back on the selected page must not open it a second time.
    if (page == segmentedControl_->selectedSegmentIndex())
        return;
    // Setting the index runs no value-changed action, so the page is opened explicitly on the next
    // line. The pager is already in place and needs no scroll.
    segmentedControl_->setSelectedSegmentIndex(page);
    scrollviewdidScrollToPageIndex(page, *segmentedControl_);
}

void LumoSegmentedPageViewController::scrollviewdidScrollToPageIndex(long index, LumoPlatSegmentedControl& control)
{
    // The swipe path does no range check of its own and relies on this one.
    if (index < 0 || std::size_t(index) >= viewControllers_.size())
        return;
    current_ = viewControllers_[std::size_t(index)];
    lumo::ui::internal::letCurrentPageScrollToTop(viewControllers_, current_.get());
    clearRedPoint(index, control);
}

void LumoSegmentedPageViewController::clearRedPoint(long index, LumoPlatSegmentedControl& control)
{
    const auto& buttons = control.platButtons();
    // Without a visible point the database is not touched, so any stored records of this page
    // stay.
    if (std::size_t(index) >= buttons.size() || !buttons[std::size_t(index)]->redPointView())
        return;
    const std::string& pageCode = buttons[std::size_t(index)]->pageCode();
    LumoCacheDatabase& database = LumoCacheDatabase::shareInstance();
    const auto records = database.queryCacheDBAllData();
    if (!records)
        return;
    for (const LumoPushRecord& record : *records) {
        if (record.objType.str() != pageCode)
            continue;
        // Deletes every record of the code in one call, which is why the loop returns after its
        // first match: three records lead to one deletion and one pair of notifications. Deletion
        // comes before the posts so that an observer reading the database again no longer finds
        // them.
        database.deleteAllKindRowWithKey(record.objType);
        const foundation::Json message{{"objType", record.objType.str()}, {"objId", record.objId}};
        auto& center = foundation::NotificationCenter::defaultCenter();
        // The bar's own point is dropped through this notification, which the segmented control
        // observes, not by a direct call.
        center.post(LumoRedPointNotifications::NotificationRemoveSegmentVCRedPoint, message);
        center.post(LumoRedPointNotifications::NotificationRemoveRedPoint, message);
        return;
    }
}

void LumoSegmentedPageViewController::gotoPageIndex(long index)
{
    if (!segmentedControl_)
        return;
    // A selection made in code tells no target, so the switch has to be started by hand on the
    // next line.
    segmentedControl_->setSelectedSegmentIndex(index);
    clickSegmentrdControl(*segmentedControl_);
}

void LumoSegmentedPageViewController::setSelectedSegmentedControlIndex(long index)
{
    // Holds the last index requested through this setter; taps, swipes and gotoPageIndex do not
    // update it.
    selectedSegmentedControlIndex_ = index;
    gotoPageIndex(index);
}

void LumoSegmentedPageViewController::clickBackBarButtonItem(kit::Button&)
{
    // The pager is null until the view has loaded. Only x is reset; the vertical offset is kept.
    if (scrollView_)
        scrollView_->setContentOffset({0, scrollView_->contentOffset().y}, false);
    if (kit::NavigationController* navigation = navigationController())
        navigation->popViewController(true);
}

void LumoSegmentedPageViewController::selectButton(kit::Button* button, const foundation::Json& data)
{
    // The test avoids asking for the view, and so possibly loading it, just to end editing.
    if (isViewLoaded())
        view()->endEditing(true);
    if (passData_)
        passData_(button, data);
}

void LumoSegmentedPageViewController::textSignalForText(const std::string& text)
{
    // The incoming call carries only text, so the extra argument is null. Editing is left running,
    // unlike in selectButton.
    if (textSignal_)
        textSignal_(text, nullptr);
}
