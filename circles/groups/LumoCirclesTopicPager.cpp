/*
 * Builds a row of child screens side by side in a paging scroll view and ties it to a segmented
 * control. One index runs through everything: the page, title and code lists, the segment number,
 * and the page's offset divided by the screen width. addViewControllers fills those lists, so it
 * has to run before makeSegmentedControl and makePager, which read them. Taps, settled swipes and
 * gotoPageIndex all end in clickSegmentrdControl, which scrolls the pager and records the current
 * page.
 */
#include "circles/groups/LumoCirclesTopicPager.h"

#include "shell/LumoViewControllerSwitch.h"
#include "ui/pagers/LumoPageFactory.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/Application.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"

#include <cmath>

// Drops whatever was registered under this object's address, so the notification centre cannot
// call into a destroyed pager.
LumoCirclesTopicPager::~LumoCirclesTopicPager()
{
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
}

void LumoCirclesTopicPager::addViewControllers()
{
    // A description whose class name yields no screen is skipped whole, title and code included,
    // which keeps the lists aligned: if the second of three fails, the third becomes segment 1.
    // The lists are appended to, so a second call would add every page again.
    for (const foundation::Json& config : viewControllerConfigs_) {
        const foundation::JsonReader record(config);
        auto page = LumoPageFactory::screenWithClassName(record["ClassName"].stringValue());
        if (!page)
            continue;
        addChildViewController(page);
        viewControllers_.push_back(page);
        segmentedItems_.push_back(record["Name"].stringValue());
        pageCodes_.push_back(record["PageCode"].stringValue());
    }
}

void LumoCirclesTopicPager::prepareView()
{
    setEdgesForExtendedLayout(kit::RectEdges::None);
    if (kit::NavigationController* navigation = navigationController())
        navigation->navigationBar().setTranslucent(false);
    view()->setBackgroundColor(graphics::Color::white());
    // The scroll view made in makePager does not clip its own content, so this view is what cuts
    // off the neighbouring pages.
    view()->setClipsToBounds(true);
}

// Creates and configures the control but neither positions it nor adds it to the view, which is
// left to the caller.
void LumoCirclesTopicPager::makeSegmentedControl(bool hideBottomLine)
{
    segmentedControl_ = LumoPlatSegmentedControl::initWithItems(segmentedItems_, pageCodes_);
    segmentedControl_->setHiddenBottomLine(hideBottomLine);
    if (selectedTextFont)
        segmentedControl_->setSelectedTextFont(*selectedTextFont);
    if (unselectedTextFont)
        segmentedControl_->setUnselectedTextFont(*unselectedTextFont);
    // The pager owns the control and the control owns this action, so a strong pointer here would
    // form a cycle and neither would be freed.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    segmentedControl_->addAction(kit::ControlEvent::ValueChanged, [weak](kit::Control& control) {
        if (auto self = std::dynamic_pointer_cast<LumoCirclesTopicPager>(weak.lock()))
            self->clickSegmentrdControl(static_cast<LumoPlatSegmentedControl&>(control));
    });
    // Matches makePager, which starts at offset 0 with the first page as the current one.
    segmentedControl_->setSelectedSegmentIndex(0);
}

void LumoCirclesTopicPager::makePager(double top, double height)
{
    // Page width is the screen's, not the view's. The tap and swipe handlers divide and multiply
    // by the same value, so all of them must keep using one source.
    const double width = kit::Screen::main().bounds().width();
    scrollView_ = std::make_shared<kit::ScrollView>(kit::Rect{0, top, width, height});
    scrollView_->setPagingEnabled(true);
    scrollView_->setBounces(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setClipsToBounds(false);
    scrollView_->setScrollsToTop(false);
    // shared_from_this needs the pager to be held by a shared_ptr already, so this cannot be
    // called from a constructor.
    scrollView_->setDelegate(std::dynamic_pointer_cast<kit::ScrollViewDelegate>(shared_from_this()));
    view()->addSubview(scrollView_);
    for (std::size_t i = 0; i < viewControllers_.size(); ++i) {
        const auto& page = viewControllers_[i];
        kit::View& pageView = *page->view();
        // On a screen 375 wide, page 2 starts at x = 750, and three pages give a content width of
        // 1125.
        pageView.setFrame({double(i) * width, 0, width, height});
        if (kit::TableView* table = LumoPageFactory::tableViewOf(*page)) {
            kit::Rect frame = table->frame();
            // Only the height is changed, so a table keeps the position and width its own screen
            // chose. Pages without a table are left as they are.
            frame.size.height = height;
            table->setFrame(frame);
        }
        scrollView_->addSubview(page->view());
        // Completes the containment begun by addChildViewController, once the page's view is in
        // the hierarchy.
        page->didMoveToParentViewController(this);
    }
    scrollView_->setContentSize({width * double(viewControllers_.size()), height});
    if (!viewControllers_.empty())
        currentViewController_ = viewControllers_.front();
}

void LumoCirclesTopicPager::addBackArrowIfAsked()
{
    if (showsBackArrow)
        navigationItem().setLeftBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes(
            {1}, std::dynamic_pointer_cast<LumoBarButtonItemDelegate>(shared_from_this())));
}

void LumoCirclesTopicPager::clickSegmentrdControl(LumoPlatSegmentedControl& control)
{
    const long index = control.selectedSegmentIndex();
    const double width = kit::Screen::main().bounds().width();
    // The control can report a selection before makePager has run, when there is nothing to scroll
    // yet.
    if (scrollView_)
        scrollView_->scrollRectToVisible(
            {double(index) * width, 0, scrollView_->frame().width(), scrollView_->frame().height()}, true);
    // An index with no page behind it, such as a negative one for no selection, leaves the current
    // page and the tables' settings unchanged.
    if (index < 0 || std::size_t(index) >= viewControllers_.size())
        return;
    currentViewController_ = viewControllers_[std::size_t(index)];
    for (const auto& page : viewControllers_)
        if (kit::TableView* table = LumoPageFactory::tableViewOf(*page))
            table->setScrollsToTop(page == currentViewController_);
}

void LumoCirclesTopicPager::scrollViewDidEndDecelerating(kit::ScrollView& scrollView)
{
    // Ignores any other scroll view that reports to this delegate, and swipes while there is no
    // control to update.
    if (&scrollView != scrollView_.get() || !segmentedControl_)
        return;
    // Paging comes to rest on multiples of the width: offset 750 on a 375-wide screen gives page
    // 2.
    const long page = long(std::floor(scrollView.contentOffset().x / kit::Screen::main().bounds().width()));
    segmentedControl_->setSelectedSegmentIndex(page);
    // Called directly so that the current page and the tables follow the swipe. The pager already
    // shows that page, so the scroll it asks for has no distance to cover.
    clickSegmentrdControl(*segmentedControl_);
}

void LumoCirclesTopicPager::gotoPageIndex(long index)
{
    // Does nothing until makeSegmentedControl has run. The index is not checked here;
    // clickSegmentrdControl checks what the control then reports.
    if (!segmentedControl_)
        return;
    segmentedControl_->setSelectedSegmentIndex(index);
    clickSegmentrdControl(*segmentedControl_);
}

void LumoCirclesTopicPager::clickBackBarButtonItem(kit::Button&)
{
    if (scrollView_)
        scrollView_->setContentOffset({0, 0});
    if (kit::NavigationController* navigation = navigationController())
        navigation->popViewController(true);
}

void LumoCirclesTopicPager::showPostPopUp(const std::shared_ptr<LumoPostSubjectViewDelegate>& delegate)
{
    // The cast yields null if the delegate does not also implement LumoMadeViewDelegate.
    auto popUp = LumoViewControllerSwitch::postViewWithConfig(
        foundation::Json(), {view()}, std::dynamic_pointer_cast<LumoMadeViewDelegate>(delegate));
    if (!popUp)
        return;
    const kit::Application& application = kit::Application::shared();
    auto window = application.keyWindow();
    // With no key window the first window serves, and with no window at all the pop-up is dropped.
    if (!window) {
        const auto windows = application.windows();
        if (windows.empty())
            return;
        window = windows.front();
    }
    window->addSubview(popUp);
}
