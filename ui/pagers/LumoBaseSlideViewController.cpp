/*
 * Builds a horizontally paged screen from JSON records, with a strip of titles that stays in step
 * with the pager. Loading the view makes the pages, then the strip, then the pager sized from the
 * strip's bottom edge, and finally lays the pages side by side. Taps, swipes and gotoPageIndex all
 * meet in clickSegmentrdControl, which reads the strip's selected index, so that index has to be
 * set before the call. Until the view has loaded there is no strip or pager, and the calls that
 * move the header or choose a page do nothing.
 */
#include "ui/pagers/LumoBaseSlideViewController.h"

#include "ui/pagers/LumoPageFactory.h"
#include "ui/pagers/internal/Pager.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/View.h"

#include <cmath>

namespace {


} // namespace

LumoBaseSlideViewController::LumoBaseSlideViewController(foundation::Json configs) : configs_(std::move(configs)) {}

foundation::Json LumoBaseSlideViewController::pageConfig(
    std::string className, std::string name, foundation::Json params)
{
    // A null params leaves the Params key out altogether instead of storing a null under it.
    foundation::Json config{{"ClassName", std::move(className)}, {"Name", std::move(name)}};
    if (!params.is_null())
        config["Params"] = std::move(params);
    return config;
}

void LumoBaseSlideViewController::addViewControllers()
{
    viewControllers_.clear();
    segmentedItems_.clear();
    for (const foundation::Json& config : foundation::JsonReader(configs_).arrayValue()) {
        const foundation::JsonReader record(config);
        // Safe form: only a registered screen class gives a page, and Params entries go through
        // the page's declared properties, so an unknown key is ignored.
        auto page = LumoPageFactory::screenWithClassName(record["ClassName"].stringValue());
        if (!page)
            continue;
        // Parameters are set before viewDidLoad asks the page for its view, so the page can use
        // them while it builds its content.
        LumoPageFactory::setParams(*page, record["Params"].json());
        addChildViewController(page);
        viewControllers_.push_back(page);
        segmentedItems_.push_back(record["Name"].stringValue());
    }
}

void LumoBaseSlideViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    // The strip starts below the navigation bar, as the heights of the pages assume.
    setEdgesForExtendedLayout(kit::RectEdges::None);
    kit::View& root = *view();
    root.setBackgroundColor(graphics::Color::white());
    addViewControllers();
    // The current page is chosen before the pager exists, since letCurrentPageScrollToTop needs it
    // at the end of loading.
    if (!viewControllers_.empty())
        current_ = viewControllers_.front();

    const kit::Size screen = kit::Screen::main().size();
    segmentedControl_ = std::make_shared<kit::IndicatorSegmentedControl>(segmentedItems_);
    segmentedControl_->setFrame({0, 0, screen.width, 0});
    segmentedControl_->setSelectionIndicatorHeight(0);
    segmentedControl_->setBackgroundColor(LumoKitStyle::themeColor());
    segmentedControl_->setSelectionIndicatorColor(graphics::Color::white());
    segmentedControl_->setSelectionStyle(kit::IndicatorSegmentedControl::SelectionStyle::Box);
    const kit::IndicatorSegmentedControl::TitleAttributes white{graphics::Font::system(16), graphics::Color::white()};
    segmentedControl_->setTitleTextAttributes(white, kit::ControlStates::Normal);
    segmentedControl_->setTitleTextAttributes(white, kit::ControlStates::Selected);
    segmentedControl_->setSelectionIndicatorLocation(kit::IndicatorSegmentedControl::SelectionIndicatorLocation::None);
    segmentedControl_->setShouldAnimateUserSelection(false);
    segmentedControl_->setSelectedSegmentIndex(0);
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    // The index passed in is ignored because the handler reads the selection from the control
    // itself. The weak pointer avoids a cycle, as this controller owns the control that owns the
    // block.
    segmentedControl_->setIndexChangeBlock([weak](long) {
        if (auto self = std::static_pointer_cast<LumoBaseSlideViewController>(weak.lock()))
            self->clickSegmentrdControl(*self->segmentedControl_);
    });
    root.addSubview(segmentedControl_);

    scrollView_ = lumo::ui::internal::makePager({},
        std::static_pointer_cast<LumoBaseSlideViewController>(shared_from_this()));
    // The pager needs its frame before the loop, which takes each table's height from it.
    fitPagerBelowControl();
    for (std::size_t i = 0; i < viewControllers_.size(); ++i) {
        const auto& page = viewControllers_[i];
        // On a screen 375 points wide, pages 0, 1 and 2 start at x 0, 375 and 750.
        UIViewFrame::setOrigin(*page->view(), {double(i) * screen.width, 0});
        lumo::ui::internal::setTableHeight(*page, UIViewFrame::height(*scrollView_));
        page->didMoveToParentViewController(this);
        scrollView_->addSubview(page->view());
    }
    root.addSubview(scrollView_);
    lumo::ui::internal::letCurrentPageScrollToTop(viewControllers_, current_.get());
}

// Sizes the pager from the strip's present bottom edge, so it has to run again after the strip's
// height or position changes. With a strip 44 high at y 200 on a 667-point screen, the top is 244
// and the height 667 - 244 - 64 = 359. The content is as high as the frame, which leaves only
// sideways scrolling.
void LumoBaseSlideViewController::fitPagerBelowControl()
{
    const kit::Size screen = kit::Screen::main().size();
    const double top = UIViewFrame::bottom(*segmentedControl_);
    const double height = screen.height - top - lumo::ui::internal::kBarsHeight;
    scrollView_->setFrame({0, top, screen.width, height});
    scrollView_->setContentSize({screen.width * double(viewControllers_.size()), height});
}

// Call this after viewDidLoad: an earlier call is dropped, not remembered. A subclass that has
// just given the strip its height also needs this call, since it is what refits the pager and
// pages to the new bottom edge.
void LumoBaseSlideViewController::setHeaderHeight(double headerHeight)
{
    if (!segmentedControl_)
        return;
    UIViewFrame::setY(*segmentedControl_, headerHeight);
    fitPagerBelowControl();
    const double height = UIViewFrame::height(*scrollView_);
    for (const auto& page : viewControllers_) {
        lumo::ui::internal::setTableHeight(*page, height);
        UIViewFrame::setHeight(*page->view(), height);
    }
}

void LumoBaseSlideViewController::clickSegmentrdControl(kit::IndicatorSegmentedControl& control)
{
    lumo::ui::internal::showPage(*scrollView_, control.selectedSegmentIndex(), viewControllers_, current_);
}

void LumoBaseSlideViewController::gotoPageIndex(long index)
{
    if (!segmentedControl_)
        return;
    // The selection comes first because the handler takes the page index from the control.
    segmentedControl_->setSelectedSegmentIndex(index);
    clickSegmentrdControl(*segmentedControl_);
}

void LumoBaseSlideViewController::scrollViewDidEndDecelerating(kit::ScrollView& scrollView)
{
    // Only the pager's own offset counts here; that of another scroll view would select the wrong
    // section.
    if (&scrollView != scrollView_.get())
        return;
    // The offset is cut to a whole page: 750 / 375 gives 2, 700 / 375 gives 1, and a slight pull
    // before the start, such as -10, gives 0.
    const double width = kit::Screen::main().size().width;
    // A swipe back onto the same page selects it again as well.
    segmentedControl_->setSelectedSegmentIndex(long(std::trunc(scrollView.contentOffset().x / width)), true);
    clickSegmentrdControl(*segmentedControl_);
}

void LumoBaseSlideViewController::clickBackBarButtonItem(kit::Button&)
{
    // The pager is missing if the view never loaded. Its reset is not animated, so it is done
    // before the animated pop begins.
    if (scrollView_)
        scrollView_->setContentOffset({0, 0}, false);
    if (kit::NavigationController* navigation = navigationController())
        navigation->popViewController(true);
}
