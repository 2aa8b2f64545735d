/*
 * Hosts the download pages as child controllers and swaps them under a segmented bar. The pages
 * are created by class name, so their classes must be registered before viewDidLoad runs, and this
 * code needs none of their headers. A tap on the bar and a call to gotoPageIndex both end in
 * showPage, the one place that changes the current page. A segment's index is also its page's
 * index in viewControllers_.
 */
#include "foundations/course/download/LumoDownloadMainViewController.h"

#include "app/common/LumoScreenMakers.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"

#include "platform/foundation/values/Class.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/controls/SegmentedControl.h"

#include <utility>

namespace {

// Set during static initialisation for the sake of its side effects: the comma expression
// registers the class and its maker, then yields true.
const bool lumoDownloadMainViewControllerRegistered = (foundation::registerClasses<LumoDownloadMainViewController>(),
    LumoScreenMakers::setScreenMaker("LumoDownloadMainViewController",
        [](const foundation::Json&) -> std::shared_ptr<kit::ViewController> {
            return std::make_shared<LumoDownloadMainViewController>();
        }),
    true);

// The pages, in order: class name and title.
constexpr std::pair<const char*, const char*> kPages[] = {
    {"LumoDownloadedViewController", "已下载"},
    {"LumoDownloadingViewController", "下载中"},
};

} // namespace

void LumoDownloadMainViewController::viewDidLoad()
{
    (void)lumoDownloadMainViewControllerRegistered;
    kit::ViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
    setTitle("离线下载");
    navigationItem().setLeftBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes(
        {1}, std::dynamic_pointer_cast<LumoDownloadMainViewController>(shared_from_this())));
    addViewControllers();
    showPage(0);

    const double W = view()->frame().width();
    auto line = LumoLineView::initWithSize({W, 1}, graphics::Color::rgb(220, 220, 220));
    line->setFrame({0, kPageTop - 1, W, 1});
    view()->addSubview(line);

    segmentedControl_ = std::make_shared<kit::SegmentedControl>(segmentedItems_);
    // Scales with the screen: 180 wide on a screen of 320, 225 on one of 400.
    const double width = kit::Screen::main().size().width * 180 / 320;
    segmentedControl_->setFrame({W / 2 - width / 2, kBarCentreY - kBarHeight / 2, width, kBarHeight});
    segmentedControl_->setTintColor(LumoKitStyle::themeColor());
    segmentedControl_->setSelectedSegmentIndex(0);
    segmentedControl_->addTarget(std::dynamic_pointer_cast<LumoDownloadMainViewController>(shared_from_this()),
        &LumoDownloadMainViewController::clickSegmentrdControl, kit::ControlEvent::ValueChanged);
    view()->addSubview(segmentedControl_);
}

void LumoDownloadMainViewController::addViewControllers()
{
    viewControllers_.clear();
    segmentedItems_.clear();
    for (const auto& [className, title] : kPages) {
        const foundation::Class* cls = foundation::Class::named(className);
        auto page = cls ? std::dynamic_pointer_cast<kit::ViewController>(cls->create()) : nullptr;
        // A class that is not registered or is no view controller gets neither a page nor a
        // segment. Adding to both lists or to neither keeps their indexes equal.
        if (!page)
            continue;
        viewControllers_.push_back(std::move(page));
        segmentedItems_.emplace_back(title);
    }
}

void LumoDownloadMainViewController::clickSegmentrdControl(kit::Control& control)
{
    // The cast relies on the segmented bar being the only control given this handler.
    showPage(static_cast<kit::SegmentedControl&>(control).selectedSegmentIndex());
}

void LumoDownloadMainViewController::gotoPageIndex(long index)
{
    if (index < 0 || index >= static_cast<long>(viewControllers_.size()))
        return;
    // Before viewDidLoad has made the bar it is skipped. Should the bar report this change itself,
    // the second showPage finds the page already current and returns.
    if (segmentedControl_)
        segmentedControl_->setSelectedSegmentIndex(index);
    showPage(index);
}

void LumoDownloadMainViewController::showPage(long index)
{
    if (index < 0 || index >= static_cast<long>(viewControllers_.size()))
        return;
    auto page = viewControllers_[static_cast<std::size_t>(index)];
    if (page == currentViewController_)
        return;
    // The order follows the container rules of view controllers: the new page becomes a child
    // before its view goes in and hears didMove afterwards, while the old page's view goes out
    // before the page stops being a child.
    addChildViewController(page);
    auto old = std::exchange(currentViewController_, page);
    if (old)
        old->view()->removeFromSuperview();
    const kit::Rect bounds = view()->bounds();
    page->view()->setFrame({0, kPageTop, bounds.width(), bounds.height() - kPageTop});
    // Index 0 puts the page beneath the hairline and the bar, which would otherwise be covered
    // after the first switch.
    view()->insertSubview(page->view(), 0);
    page->didMoveToParentViewController(this);
    if (old)
        old->removeFromParentViewController();
}
