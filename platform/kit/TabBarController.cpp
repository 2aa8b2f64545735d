/*
 * Keeps a list of child controllers and shows the view of one at a time beneath a tab bar. Taps
 * and selection from code both end in show, which records the index, swaps the views and, when on
 * screen, brackets the swap with appearance transitions. A selection made before the view is
 * loaded is only recorded, and viewDidLoad shows it later. The bar points at tab items reached
 * through the children, so the children must outlive the bar's list of them.
 */
#include "platform/kit/TabBarController.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/TabBar.h"
#include "platform/kit/TabBarItem.h"
#include "platform/kit/View.h"

#include <algorithm>
#include <utility>

namespace kit {

TabBarController::TabBarController() : tabBar_(std::make_shared<TabBar>())
{
    // The callback holds a plain pointer to this controller, and the destructor takes it back
    // because the bar is shared and may live longer.
    tabBar_->setOnTap([this](std::size_t index) { tapped(index); });
}

TabBarController::~TabBarController()
{
    tabBar_->setItems({});
    tabBar_->setOnTap({});
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const
{
    // The range check matters while setViewControllers has swapped the list but not yet reset the
    // index.
    return selected_ && *selected_ < controllers_.size() ? controllers_[*selected_] : nullptr;
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers)
{
    // Nulls are dropped first, since everything below dereferences the entries.
    std::erase(controllers, nullptr);
    auto old = selectedViewController();
    if (old && old->isViewLoaded() && isViewLoaded() && old->view()->superview() == loadedView()) {
        if (appearance() == Appearance::Appeared)
            old->beginAppearanceTransition(false, false);
        old->view()->removeFromSuperview();
        old->endAppearanceTransition();
    }
    // The old children are all detached before the new ones are added, so a controller in both
    // lists is released and then taken in again.
    for (const auto& c : controllers_) {
        c->willMoveToParentViewController(nullptr);
        c->removeFromParentViewController();
    }
    // The bar still points at the old screens' items: they live until it has taken the new ones.
    const auto previous = std::exchange(controllers_, std::move(controllers));
    std::vector<TabBarItem*> items;
    for (const auto& c : controllers_) {
        addChildViewController(c);
        c->didMoveToParentViewController(this);
        items.push_back(&c->tabBarItem());
    }
    tabBar_->setItems(std::move(items));
    // Reset before show, which would otherwise take the new controller at the old index for the
    // one that is leaving.
    selected_.reset();
    if (!controllers_.empty())
        show(0);
}

void TabBarController::setSelectedIndex(std::size_t index)
{
    // Choosing the current tab again does nothing here, and the delegate is not asked or told
    // about a selection from code.
    if (index >= controllers_.size() || selected_ == index)
        return;
    show(index);
}

void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& controller)
{
    auto it = std::find(controllers_.begin(), controllers_.end(), controller);
    if (it != controllers_.end())
        setSelectedIndex(std::size_t(it - controllers_.begin()));
}

void TabBarController::tapped(std::size_t index)
{
    if (index >= controllers_.size())
        return;
    // A copy, so the controller stays alive even if a callback replaces the list.
    auto controller = controllers_[index];
    if (auto d = delegate(); d && !d->shouldSelectViewController(*this, *controller))
        return;
    // The callbacks below may drop the last outside reference to this tab controller. This needs
    // it to be owned by a shared pointer.
    auto keep = shared_from_this();
    // A tap on the tab already selected skips the swap but is still reported.
    if (selected_ != index)
        show(index);
    tabBarDidSelectItem(*tabBar_, controller->tabBarItem());
    if (auto d = delegate())
        d->didSelectViewController(*this, *controller);
}

// Expects an index within the list; the callers see to that.
void TabBarController::show(std::size_t index)
{
    auto from = selectedViewController();
    auto to = controllers_[index];
    // Happens when viewDidLoad shows the recorded selection: the controller must not be told to
    // disappear and appear at once.
    if (from == to)
        from = nullptr;
    selected_ = index;
    tabBar_->setSelectedIndex(index);
    if (!isViewLoaded())
        return;
    // Read once, so that each transition begun below is also ended, even if the state changes in
    // between.
    const bool onScreen = appearance() == Appearance::Appeared;
    to->loadViewIfNeeded();
    if (onScreen) {
        if (from)
            from->beginAppearanceTransition(false, false);
        to->beginAppearanceTransition(true, false);
    }
    if (from && from->isViewLoaded() && from->view()->superview() == loadedView())
        from->view()->removeFromSuperview();
    // Comes before childFrame, which depends on whether the bar is shown.
    updateTabBarVisibility();
    to->view()->setFrame(childFrame(*to));
    // Placed below the bar, which must stay on top of content that reaches under it.
    loadedView()->insertSubviewBelow(to->view(), tabBar_.get());
    if (onScreen) {
        if (from)
            from->endAppearanceTransition();
        to->endAppearanceTransition();
    }
}

bool TabBarController::isTabBarShown() const { return !tabBar_->isHidden(); }

void TabBarController::updateTabBarVisibility()
{
    auto selected = selectedViewController();
    auto* nav = dynamic_cast<NavigationController*>(selected.get());
    // Only a navigation controller can hide the bar; with any other selection, or none, it is
    // shown.
    tabBar_->setHidden(nav && nav->hidesBottomBar());
}

Rect TabBarController::childFrame(const ViewController& controller) const
{
    const Rect bounds = loadedView()->bounds();
    // A navigation controller gets the full bounds even with the bar showing.
    if (dynamic_cast<const NavigationController*>(&controller) || !isTabBarShown())
        return bounds;
    const bool under = (controller.edgesForExtendedLayout() & RectEdges::Bottom) &&
        (tabBar_->isTranslucent() || controller.extendedLayoutIncludesOpaqueBars());
    // In a view 568 high with a bar of 49, a child that does not reach under the bar is 519 high.
    return under ? bounds : Rect{0, 0, bounds.width(), bounds.height() - tabBar_->frame().height()};
}

void TabBarController::layoutContent()
{
    if (!isViewLoaded())
        return;
    const Rect bounds = loadedView()->bounds();
    // The bar is placed first because childFrame reads its height.
    tabBar_->setFrame({0, bounds.height() - TabBar::kHeight, bounds.width(), TabBar::kHeight});
    if (auto selected = selectedViewController(); selected && selected->isViewLoaded())
        selected->view()->setFrame(childFrame(*selected));
}

void TabBarController::viewDidLoad()
{
    // The bar has to be in the view before show, which inserts the child's view below it.
    loadedView()->addSubview(tabBar_);
    layoutContent();
    if (selected_)
        show(*selected_);
}

void TabBarController::viewDidLayoutSubviews() { layoutContent(); }

std::vector<ViewController*> TabBarController::childrenForAppearance() const
{
    auto selected = selectedViewController();
    // A selected child counts only once its view is really inside this one, which it is not yet
    // partway through show.
    if (selected && selected->isViewLoaded() && isViewLoaded() && selected->view()->superview() == loadedView())
        return {selected.get()};
    return {};
}

} // namespace kit
