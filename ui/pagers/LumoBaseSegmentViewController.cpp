/*
 * Builds a screen with a segmented control in a fixed strip and one page below it. As the view
 * loads, the records become two parallel lists, pages and titles, so a segment's index is also its
 * page's index. A change of segment runs from the control through clickSegmentrdControl to
 * showPage, which swaps the page views and then updates current_. The lists have to be filled
 * before the page heights are set and the control is made.
 */
#include "ui/pagers/LumoBaseSegmentViewController.h"

#include "ui/pagers/internal/Pager.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/View.h"

namespace {

constexpr graphics::Color kHairlineColor = graphics::Color::rgb(220, 220, 220);

} // namespace

LumoBaseSegmentViewController::LumoBaseSegmentViewController(std::vector<LumoViewControllerConfig> configs)
    : configs_(std::move(configs))
{
}

void LumoBaseSegmentViewController::addViewControllers()
{
    viewControllers_.clear();
    segmentedItems_.clear();
    for (const LumoViewControllerConfig& config : configs_) {
        // Skipping the whole record keeps both lists in step: records A, one without a screen, and
        // C give segments 0 and 1 for A and C.
        if (!config.viewController)
            continue;
        addChildViewController(config.viewController);
        viewControllers_.push_back(config.viewController);
        segmentedItems_.push_back(config.title);
    }
}

void LumoBaseSegmentViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    // The strip starts below the navigation bar, as the heights of the pages assume.
    setEdgesForExtendedLayout(kit::RectEdges::None);
    kit::View& root = *view();
    root.setBackgroundColor(graphics::Color::white());
    addViewControllers();

    const kit::Size screen = kit::Screen::main().size();
    // A tab root shows the tab bar below its pages.
    const kit::NavigationController* navigation = navigationController();
    const bool tabRoot = navigation && navigation->viewControllers().size() == 1;
    pageHeight_ = screen.height - lumo::ui::internal::kBarsHeight - kHeaderHeight - (tabRoot ? lumo::ui::internal::kTabBarHeight : 0);
    for (const auto& page : viewControllers_) {
        kit::View& pageView = *page->view();
        lumo::ui::internal::setTableHeight(*page, pageHeight_);
        UIViewFrame::setHeight(pageView, pageHeight_);
    }

    segmentedControl_ = std::make_shared<kit::SegmentedControl>(segmentedItems_);
    // The width follows the titles kept, so three give 3 × 88 = 264 points; centred at y 28, the
    // control spans y 12 to 44.
    UIViewFrame::setSize(*segmentedControl_, {kSegmentWidth * double(segmentedItems_.size()), kControlHeight});
    segmentedControl_->setCenter({root.bounds().midX(), kHeaderHeight / 2});
    segmentedControl_->setTintColor(LumoKitStyle::themeColor());
    // This controller owns the control, so the action holds it weakly; a shared pointer here would
    // form a cycle that keeps both alive.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    segmentedControl_->addAction(kit::ControlEvent::ValueChanged, [weak](kit::Control& control) {
        if (auto self = std::static_pointer_cast<LumoBaseSegmentViewController>(weak.lock()))
            self->clickSegmentrdControl(static_cast<kit::SegmentedControl&>(control));
    });
    segmentedControl_->setSelectedSegmentIndex(0);
    root.addSubview(segmentedControl_);

    auto line = LumoLineView::initWithSize({root.bounds().width(), 0.5}, kHairlineColor);
    // Anchored at its bottom left, the hairline covers y 55.5 to 56, inside the strip and clear of
    // the page.
    UIViewFrame::setPosition(*line, {0, kHeaderHeight}, {0, 1});
    root.addSubview(line);

    // The first page is a child once already (addViewControllers); it is only shown here.
    if (!viewControllers_.empty())
        showPage(viewControllers_.front());
}

void LumoBaseSegmentViewController::clickSegmentrdControl(kit::SegmentedControl& control)
{
    const long index = control.selectedSegmentIndex();
    if (index < 0 || std::size_t(index) >= viewControllers_.size())
        return;
    showPage(viewControllers_[std::size_t(index)]);
}

void LumoBaseSegmentViewController::showPage(const std::shared_ptr<kit::ViewController>& page)
{
    // Showing the page already shown would take it from this container.
    if (page == current_)
        return;
    // The page may have been removed from its parent when it was last replaced, so it is added
    // again before its view goes in.
    addChildViewController(page);
    if (current_ && current_->isViewLoaded())
        current_->view()->removeFromSuperview();
    UIViewFrame::setOrigin(*page->view(), {0, kHeaderHeight});
    view()->addSubview(page->view());
    page->didMoveToParentViewController(this);
    if (current_)
        current_->removeFromParentViewController();
    // Updated last, because the steps above still need the old page in order to remove it.
    current_ = page;
}
