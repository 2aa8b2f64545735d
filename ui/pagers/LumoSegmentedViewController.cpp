/*
 * Builds child pages from the stored configurations and keeps the selected segment, the pager's
 * offset and the current page in step. Loading has a fixed order: pages first, then the strip made
 * from their names and codes, then the pager that holds their views. Afterwards strip taps,
 * finished swipes and gotoPageIndex meet in clickSegmentrdControl, which passes the strip's
 * selected index to the shared showPage helper; that helper scrolls and updates current_.
 */
#include "ui/pagers/LumoSegmentedViewController.h"

#include "ui/pagers/LumoPageFactory.h"
#include "ui/pagers/internal/Pager.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/LayoutConstraint.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/View.h"

#include <cmath>

namespace {


} // namespace

void LumoSegmentedViewController::addViewControllers()
{
    // The three lists share one index: entry i of each describes page i. Emptying them first lets
    // another call refill them instead of appending.
    viewControllers_.clear();
    segmentedItems_.clear();
    pageCodes_.clear();
    for (const foundation::Json& config : foundation::JsonReader(configs_).arrayValue()) {
        // Safe form: the configurations come from the server; an entry that names no registered
        // screen class, or has no Name or PageCode, is left out.
        auto page = LumoPageFactory::screenWithPageConfig(config);
        // Skipping before the first push keeps the three lists equally long.
        if (!page)
            continue;
        const foundation::JsonReader record(config);
        addChildViewController(page);
        viewControllers_.push_back(page);
        segmentedItems_.push_back(record["Name"].stringValue());
        pageCodes_.push_back(record["PageCode"].stringValue());
    }
    current_ = viewControllers_.empty() ? nullptr : viewControllers_.front();
}

void LumoSegmentedViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    setEdgesForExtendedLayout(kit::RectEdges::None);
    setExtendedLayoutIncludesOpaqueBars(false);
    setModalPresentationCapturesStatusBarAppearance(false);
    if (kit::NavigationController* navigation = navigationController())
        navigation->navigationBar().setTranslucent(false);
    kit::View& root = *view();
    root.setBackgroundColor(graphics::Color::white());
    addViewControllers();

    const kit::Size screen = kit::Screen::main().size();
    segmentedControl_ = LumoPlatSegmentedControl::initWithItems(segmentedItems_, pageCodes_);
    segmentedControl_->setFrame({0, 0, screen.width, kControlHeight});
    if (selectedTextFont_)
        segmentedControl_->setSelectedTextFont(*selectedTextFont_);
    if (unselectedTextFont_)
        segmentedControl_->setUnselectedTextFont(*unselectedTextFont_);
    // This controller owns the strip, so a strong pointer held by the strip's action would form a
    // cycle and keep both alive.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    segmentedControl_->addAction(kit::ControlEvent::ValueChanged, [weak](kit::Control& control) {
        if (auto self = std::static_pointer_cast<LumoSegmentedViewController>(weak.lock()))
            self->clickSegmentrdControl(static_cast<LumoPlatSegmentedControl&>(control));
    });
    segmentedControl_->setSelectedSegmentIndex(0);
    root.addSubview(segmentedControl_);
    segmentedControl_->makeConstraints([&root](kit::ConstraintMaker& make) {
        make.top().equalTo(root);
        make.left().equalTo(root).offset(0);
        make.right().equalTo(root);
        make.height().equalTo(kControlHeight);
    });

    // A screen 667 points high leaves 667 - 64 - 44 = 559 points for the pages.
    const double height = screen.height - lumo::ui::internal::kBarsHeight - kControlHeight;
    // shared_from_this throws unless a shared_ptr already owns the controller.
    scrollView_ = lumo::ui::internal::makePager({0, kControlHeight, screen.width, height},
        std::static_pointer_cast<LumoSegmentedViewController>(shared_from_this()));
    root.addSubview(scrollView_);
    for (std::size_t i = 0; i < viewControllers_.size(); ++i) {
        const auto& page = viewControllers_[i];
        UIViewFrame::setOrigin(*page->view(), {double(i) * screen.width, 0});
        lumo::ui::internal::setTableHeight(*page, height);
        page->didMoveToParentViewController(this);
        scrollView_->addSubview(page->view());
    }
    scrollView_->setContentSize({screen.width * double(viewControllers_.size()), height});

    // Runs the normal selection path once for segment 0, so that the first page's table takes over
    // the status-bar tap.
    clickSegmentrdControl(*segmentedControl_);
}

void LumoSegmentedViewController::clickSegmentrdControl(LumoPlatSegmentedControl& control)
{
    // An index that names no page, as when the list is empty, leaves current_ unchanged.
    lumo::ui::internal::showPage(*scrollView_, control.selectedSegmentIndex(), viewControllers_, current_);
}

void LumoSegmentedViewController::gotoPageIndex(long index)
{
    // Before the view loads there is no strip, so the request is dropped, not remembered.
    if (!segmentedControl_)
        return;
    segmentedControl_->setSelectedSegmentIndex(index);
    clickSegmentrdControl(*segmentedControl_);
}

void LumoSegmentedViewController::scrollViewDidEndDecelerating(kit::ScrollView& scrollView)
{
    if (&scrollView != scrollView_.get())
        return;
    // With a width of 375, an offset of 750 gives 750 / 375 = 2, the third page.
    const double width = kit::Screen::main().size().width;
    // A swipe back onto the same page selects it again as well.
    segmentedControl_->setSelectedSegmentIndex(long(std::trunc(scrollView.contentOffset().x / width)));
    clickSegmentrdControl(*segmentedControl_);
}

void LumoSegmentedViewController::clickBackBarButtonItem(kit::Button&)
{
    // The pager exists only once viewDidLoad has run.
    if (scrollView_)
        scrollView_->setContentOffset({0, 0}, false);
    if (kit::NavigationController* navigation = navigationController())
        navigation->popViewController(true);
}
