/*
 * Puts the login pages next to each other in a scroll view and moves between them by setting its
 * offset. Loading the view reads the login ways, sets up the title or the segmented control, then
 * makes the scroll view and fills it with pages. Both a change of the control and a request from a
 * login page end in selectSegmentedIndex, which takes the position from the control. The derived
 * container adds switching swipe back off and on, and popping itself.
 */
#include "login/LumoBaseLoginSegmentedPageViewController.h"

#include "foundations/login/LumoSignInEdition.h"
#include "login/LumoBaseLoginViewController.h"

#include "app/helpers/LumoLocalizedString.h"
#include "ui/pagers/LumoPageFactory.h"
#include "ui/views/LumoKitStyle.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/PanGestureRecognizer.h"
#include "platform/kit/Screen.h"

namespace {

const bool lumoBaseLoginSegmentedPageViewControllerRegistered = (foundation::registerClasses<LumoBaseLoginSegmentedPageViewController,
                             LumoStandardLoginSegmentedPageViewController>(),
    true);

} // namespace

void LumoBaseLoginSegmentedPageViewController::viewDidLoad()
{
    // With any other kind of navigation controller, or none, neither the delegate nor the bar is
    // touched.
    if (auto* navigation = dynamic_cast<LumoBaseNavigationController*>(navigationController())) {
        navigation->setNavigationDelegate(
            std::dynamic_pointer_cast<LumoBaseLoginSegmentedPageViewController>(shared_from_this()));
        navigation->setNavigationBarHidden(false);
    }
    // Must precede the title, the control and the pages, which are all built from this one
    // reading.
    ways_ = LumoLoginWays::fromFirstPage();
    kit::ViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::fromHex("ffffff"));

    // With no login way at all the title is empty and the scroll view stays without pages.
    if (ways_.viewControllers.size() < 2) {
        navigationItem().setTitle(ways_.segmentedItems.empty() ? std::string() : ways_.segmentedItems.front());
    } else {
        // Relies on segmentedItems having at least two entries whenever viewControllers has; the
        // two lists are matched by index.
        segmentedControl_ = std::make_shared<kit::SegmentedControl>(
            std::vector<std::string>{ways_.segmentedItems[0], ways_.segmentedItems[1]});
        segmentedControl_->setFrame({{0, 0}, kSegmentedControlSize});
        segmentedControl_->setTitleTextAttributes(
            {graphics::Font::system(14), graphics::Color::white()}, kit::ControlStates::Normal);
        segmentedControl_->setTitleTextAttributes(
            {graphics::Font::system(14), LumoKitStyle::themeColor()}, kit::ControlStates::Highlighted);
        segmentedControl_->setSelectedSegmentIndex(0);
        selectedIndex_ = 0;
        segmentedControl_->setTintColor(graphics::Color::white());
        // Weak, because the container owns the control and the control owns this action.
        std::weak_ptr<kit::ViewController> weak = weak_from_this();
        segmentedControl_->addAction(kit::ControlEvent::ValueChanged, [weak](kit::Control& control) {
            if (auto self = std::dynamic_pointer_cast<LumoBaseLoginSegmentedPageViewController>(weak.lock()))
                self->selectSegmentedIndex(dynamic_cast<kit::SegmentedControl*>(&control));
        });
        navigationItem().setTitleView(segmentedControl_);
    }

    scrollView_ = std::make_shared<kit::ScrollView>(view()->bounds());
    scrollView_->setPagingEnabled(true);
    scrollView_->setDelegate(std::dynamic_pointer_cast<kit::ScrollViewDelegate>(shared_from_this()));
    scrollView_->setClipsToBounds(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setBounces(false);
    scrollView_->setScrollsToTop(false);
    scrollView_->setContentOffset({0, 0});
    // One screen wide and no height, so there is nothing to drag to. The second page lies beyond
    // this size and is reached only by setting the offset in code; widening the content to fit
    // both pages would let the user swipe between them without the control following.
    scrollView_->setContentSize({kit::Screen::main().size().width, 0});
    view()->addSubview(scrollView_);

    // Needs scrollView_, since the pages are added to it.
    addViewControllers();

    // The same test as in gestureRecognizerShouldBegin, so the back item and the swipe are
    // withheld together.
    if (!LumoSignInEdition::hasEmptyBuiltInAppCode()) {
        navigationItem().setLeftBarButtonItems({});
        navigationItem().setHidesBackButton(true);
    }
}

std::shared_ptr<kit::ViewController>
LumoBaseLoginSegmentedPageViewController::getViewControllerWithSegmentedSelectIndex(long index)
{
    // Out of range gives null, as does a class name that yields no screen; addViewControllers
    // copes with both.
    if (index < 0 || static_cast<std::size_t>(index) >= ways_.viewControllers.size())
        return nullptr;
    return LumoPageFactory::screenWithClassName(ways_.viewControllers[static_cast<std::size_t>(index)]);
}

void LumoBaseLoginSegmentedPageViewController::addViewControllers()
{
    const double width = kit::Screen::main().size().width;
    pages_.clear();
    for (std::size_t i = 0; i < ways_.viewControllers.size(); ++i) {
        auto page = getViewControllerWithSegmentedSelectIndex(static_cast<long>(i));
        // Stored even when null, so that a page's position in pages_ stays equal to its segment
        // index.
        pages_.push_back(page);
        if (!page)
            continue;
        if (auto* login = dynamic_cast<LumoBaseLoginViewController*>(page.get())) {
            // Weak, because the container keeps the page and the page keeps this callback. It is
            // set before the page's view is first asked for here.
            std::weak_ptr<kit::ViewController> weak = weak_from_this();
            // The number the page passes is not used: the control's own selection is shown again.
            login->setUpdateSelectIndex([weak](long) {
                if (auto self = std::dynamic_pointer_cast<LumoBaseLoginSegmentedPageViewController>(weak.lock()))
                    self->selectSegmentedIndex(self->segmentedControl_.get());
            });
        }
        scrollView_->addSubview(page->view());
        addChildViewController(page);
        // Only the origin changes; the page keeps its own size. On a screen 375 wide page 0 sits
        // at x = 0 and page 1 at x = 375.
        kit::Rect frame = page->view()->frame();
        frame.origin = {double(i) * width, 0};
        page->view()->setFrame(frame);
    }
}

void LumoBaseLoginSegmentedPageViewController::selectSegmentedIndex(kit::SegmentedControl* control)
{
    // Without a control, as with a single page, this is page 0. With segment 1 selected on a
    // screen 375 wide the offset becomes 375, exactly where addViewControllers put that page.
    selectedIndex_ = control ? control->selectedSegmentIndex() : 0;
    scrollView_->setContentOffset({kit::Screen::main().size().width * double(selectedIndex_), 0}, true);
    // Ends editing on the whole container, so the keyboard does not stay up for a field on the
    // page just left.
    viewResignFirstResponder();
}

void LumoBaseLoginSegmentedPageViewController::viewResignFirstResponder() { view()->endEditing(true); }

bool LumoBaseLoginSegmentedPageViewController::gestureRecognizerShouldBegin()
{
    return LumoSignInEdition::hasEmptyBuiltInAppCode();
}

void LumoStandardLoginSegmentedPageViewController::viewDidAppear(bool animated)
{
    LumoBaseLoginSegmentedPageViewController::viewDidAppear(animated);
    // Paired with the call in viewWillDisappear. Appearing again after a screen pushed on top has
    // gone runs this once more and turns the swipe off again.
    LumoBaseLoginViewController::setSwipeBackEnabled(*this, false);
}

void LumoStandardLoginSegmentedPageViewController::viewWillDisappear(bool animated)
{
    LumoBaseLoginSegmentedPageViewController::viewWillDisappear(animated);
    // Gives swipe back to whatever screen comes next; without it the setting made on appearing
    // would remain.
    LumoBaseLoginViewController::setSwipeBackEnabled(*this, true);
}

// Does nothing outside a navigation controller.
void LumoStandardLoginSegmentedPageViewController::clickBackBarButtonItem(kit::Button&)
{
    if (kit::NavigationController* navigation = navigationController())
        navigation->popViewController(true);
}
