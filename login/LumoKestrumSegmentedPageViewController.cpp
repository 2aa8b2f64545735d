/*
 * Builds a login screen of side-by-side pages from segment codes. setSegments turns the codes into
 * parallel lists of titles and page class names, viewDidLoad turns those lists into a control in
 * the navigation bar and a row of child pages, and selectSegmentedIndex scrolls to the page of the
 * chosen segment. The codes must be set before the view loads, because the control and the pages
 * are built from the lists at that moment. The concrete subclass sets them in its constructor,
 * then adds the back item and keeps the swipe back off while it shows.
 */
#include "login/LumoKestrumSegmentedPageViewController.h"

#include "login/LumoBaseEntranceViewController.h"
#include "login/LumoBaseLoginViewController.h"

#include "app/helpers/LumoLocalizedString.h"
#include "ui/pagers/LumoPageFactory.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/PanGestureRecognizer.h"
#include "platform/kit/Screen.h"

namespace {

constexpr kit::Size kSegmentedControlSize{175, 27};

// The comma expression makes registration a side effect of initialising this constant, so it needs
// no call from elsewhere; the value itself is just true.
const bool lumoKestrumSegmentedPageViewControllerRegistered = (foundation::registerClasses<LumoBaseKestrumSegmentedPageViewController,
                             LumoKestrumSegmentedPageViewController>(),
    true);

} // namespace

// Clears both lists first, so a later call replaces an earlier one. They are filled in step, so
// one index names the same page in both: codes {2, 7, 1} give the code page at 0 and the password
// page at 1. A repeated code gives a repeated page.
void LumoBaseKestrumSegmentedPageViewController::setSegments(const std::vector<long>& codes)
{
    segments_.clear();
    viewControllers_.clear();
    for (long code : codes) {
        if (code == 1) {
            segments_.push_back(LumoLocalizedString::localized("账号登录"));
            viewControllers_.emplace_back(kPasswordPage);
        } else if (code == 2) {
            segments_.push_back(LumoLocalizedString::localized("验证码登录"));
            viewControllers_.emplace_back(kCodePage);
        }
    }
}

void LumoBaseKestrumSegmentedPageViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());

    // Made before the two attribute setters below, which pass the attributes on only when the
    // control exists.
    segmentedControl_ = std::make_shared<kit::SegmentedControl>(segments_);
    segmentedControl_->setFrame({{0, 0}, kSegmentedControlSize});
    setAttributeNormal(kit::SegmentedControl::TitleAttributes{graphics::Font::system(14), graphics::Color::white()});
    setAttributePressed(kit::SegmentedControl::TitleAttributes{
        graphics::Font::system(14), LumoBaseEntranceViewController::localThemeColor()});
    // Loading starts on the first page, whatever index setSelect stored earlier.
    segmentedControl_->setSelectedSegmentIndex(0);
    selectIndex_ = 0;
    segmentedControl_->setTintColor(graphics::Color::white());
    // The control belongs to this screen and keeps the action, so a strong pointer here would form
    // a cycle and neither would be freed.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    segmentedControl_->addAction(kit::ControlEvent::ValueChanged, [weak](kit::Control& control) {
        if (auto self = std::dynamic_pointer_cast<LumoBaseKestrumSegmentedPageViewController>(weak.lock()))
            self->selectSegmentedIndex(dynamic_cast<kit::SegmentedControl*>(&control));
    });
    navigationItem().setTitleView(segmentedControl_);

    const double width = kit::Screen::main().size().width;
    scrollView_ = std::make_shared<kit::ScrollView>(view()->bounds());
    scrollView_->setPagingEnabled(true);
    scrollView_->setDelegate(std::dynamic_pointer_cast<kit::ScrollViewDelegate>(shared_from_this()));
    scrollView_->setClipsToBounds(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setBounces(false);
    scrollView_->setScrollsToTop(false);
    scrollView_->setContentOffset({0, 0});
    // One screen wide: only the control moves between the pages.
    scrollView_->setContentSize({width, 0});
    view()->addSubview(scrollView_);

    // Gets one entry per class name, with a null for a page the factory could not make, so an
    // index into pages_ stays equal to the segment index.
    pages_.clear();
    for (std::size_t i = 0; i < viewControllers_.size(); ++i) {
        auto page = getViewControllerWithSegmentedSelectIndex(static_cast<long>(i));
        pages_.push_back(page);
        if (!page)
            continue;
        scrollView_->addSubview(page->view());
        addChildViewController(page);
        // Only the origin is changed, the page keeps its own size. On a screen 375 points wide,
        // page 0 starts at x 0 and page 1 at x 375, the offsets selectSegmentedIndex scrolls to.
        kit::Rect frame = page->view()->frame();
        frame.origin = {double(i) * width, 0};
        page->view()->setFrame(frame);
    }
}

// Asks the factory on every call and does not look in pages_. A negative index or one past the
// last class name gives null: with two names, 1 is valid and 2 is not.
std::shared_ptr<kit::ViewController> LumoBaseKestrumSegmentedPageViewController::getViewControllerWithSegmentedSelectIndex(
    long index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= viewControllers_.size())
        return nullptr;
    auto page = LumoPageFactory::screenWithClassName(viewControllers_[static_cast<std::size_t>(index)]);
    if (auto* login = dynamic_cast<LumoBaseLoginViewController*>(page.get())) {
        // Must come before the page's view is first asked for, since the password page picks its
        // layout once, in its viewDidLoad.
        if (isKestrum_)
            login->initKestrum();
        std::weak_ptr<kit::ViewController> weak = weak_from_this();
        // The index the page passes is ignored; the control's current selection decides. The page
        // is owned by this container, hence the weak pointer.
        login->setUpdateSelectIndex([weak](long) {
            if (auto self = std::dynamic_pointer_cast<LumoBaseKestrumSegmentedPageViewController>(weak.lock()))
                self->selectSegmentedIndex(self->segmentedControl_.get());
        });
    }
    return page;
}

// A null control counts as segment 0. Needs the scroll view, so it may run only after viewDidLoad.
void LumoBaseKestrumSegmentedPageViewController::selectSegmentedIndex(kit::SegmentedControl* control)
{
    selectIndex_ = control ? control->selectedSegmentIndex() : 0;
    scrollView_->setContentOffset({kit::Screen::main().size().width * double(selectIndex_), 0}, true);
    // Closes the keyboard, which would otherwise stay up for a field on the page being left.
    view()->endEditing(true);
}

// Moves the control's selection but does not scroll by itself; the page change is the work of
// selectSegmentedIndex.
void LumoBaseKestrumSegmentedPageViewController::setSelect(long index)
{
    selectIndex_ = index;
    if (segmentedControl_)
        segmentedControl_->setSelectedSegmentIndex(index);
}

void LumoBaseKestrumSegmentedPageViewController::setAttributeNormal(
    const std::optional<kit::SegmentedControl::TitleAttributes>& attributes)
{
    if (!attributes)
        return;
    // Kept even without a control, but viewDidLoad calls this setter with its own values and so
    // replaces whatever was set before loading.
    attributeNormal_ = attributes;
    if (segmentedControl_)
        segmentedControl_->setTitleTextAttributes(*attributes, kit::ControlStates::Normal);
}

void LumoBaseKestrumSegmentedPageViewController::setAttributePressed(
    const std::optional<kit::SegmentedControl::TitleAttributes>& attributes)
{
    if (!attributes)
        return;
    attributePressed_ = attributes;
    if (segmentedControl_)
        segmentedControl_->setTitleTextAttributes(*attributes, kit::ControlStates::Highlighted);
}

void LumoBaseKestrumSegmentedPageViewController::setTintColor(std::optional<graphics::Color> color)
{
    if (!color)
        return;
    tintColor_ = color;
    // The control stays white whatever is asked.
    if (segmentedControl_)
        segmentedControl_->setTintColor(graphics::Color::white());
}

void LumoBaseKestrumSegmentedPageViewController::setUpBarItem()
{
    // The 1 is the item type that clickBarButtonItem tests for before going back.
    navigationItem().setLeftBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes(
        {1}, std::dynamic_pointer_cast<LumoBaseKestrumSegmentedPageViewController>(shared_from_this())));
}

void LumoKestrumSegmentedPageViewController::viewDidLoad()
{
    LumoBaseKestrumSegmentedPageViewController::viewDidLoad();
    setUpBarItem();
}

// Paired with viewWillDisappear, which undoes this setting; change the two together.
void LumoKestrumSegmentedPageViewController::viewDidAppear(bool animated)
{
    LumoBaseKestrumSegmentedPageViewController::viewDidAppear(animated);
    LumoBaseLoginViewController::setSwipeBackEnabled(*this, false);
}

void LumoKestrumSegmentedPageViewController::viewWillDisappear(bool animated)
{
    LumoBaseKestrumSegmentedPageViewController::viewWillDisappear(animated);
    LumoBaseLoginViewController::setSwipeBackEnabled(*this, true);
}

void LumoKestrumSegmentedPageViewController::clickBackBarButtonItem(kit::Button&)
{
    goBack();
}

void LumoKestrumSegmentedPageViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type == 1)
        goBack();
}

void LumoKestrumSegmentedPageViewController::goBack()
{
    kit::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    // The bar is hidden before the unanimated pop, so it is already gone when the root screen
    // comes up.
    if (isKestrum())
        navigation->setNavigationBarHidden(true);
    navigation->popToRootViewController(false);
}
