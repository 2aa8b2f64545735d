/*
 * Keeps a stack of screens, their views and the bar in step. Each push, pop or replacement changes
 * stack_ first and then hands the old and new top to transition(), which inserts the new view,
 * sends the appearance and delegate calls, and slides when animated. An animated change leaves its
 * closing work in pendingFinish_, so these operations call finishTransition() before they change
 * stack_. Until the view is loaded, transition() runs just the parent callbacks, and viewDidLoad()
 * later shows the top screen.
 */
#include "platform/kit/NavigationController.h"

#include "platform/kit/Animation.h"
#include "platform/kit/BarButtonItem.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/PanGestureRecognizer.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TabBar.h"
#include "platform/kit/TabBarController.h"
#include "platform/kit/View.h"

#include <algorithm>

namespace kit {
namespace {

// The swipe back: it never pops the root, and a delegate may forbid it.
class PopGestureRecognizer : public ScreenEdgePanGestureRecognizer {
public:
    explicit PopGestureRecognizer(NavigationController& navigation) : navigation_(navigation) {}

protected:
    bool canBegin() override
    {
        return navigation_.viewControllers().size() > 1 && ScreenEdgePanGestureRecognizer::canBegin();
    }

private:
    NavigationController& navigation_;
};

// A released swipe pops when it went a third of the way or was flicked.
constexpr double kPopDistance = 1.0 / 3;
constexpr double kPopVelocity = 300;

} // namespace

NavigationController::NavigationController() : bar_(std::make_shared<NavigationBar>()) {}

NavigationController::NavigationController(std::shared_ptr<ViewController> root) : NavigationController()
{
    if (!root)
        return;
    addChildViewController(root);
    stack_.push_back(std::move(root));
}

NavigationController::~NavigationController() = default;

std::shared_ptr<ViewController> NavigationController::topViewController() const
{
    return stack_.empty() ? nullptr : stack_.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const
{
    auto top = topViewController();
    if (auto presented = presentedViewController())
        return presented;
    return top;
}

NavigationBar& NavigationController::navigationBar() { return *bar_; }

const std::shared_ptr<PanGestureRecognizer>& NavigationController::interactivePopGestureRecognizer()
{
    if (!popGesture_) {
        popGesture_ = std::make_shared<PopGestureRecognizer>(*this);
        popGesture_->addTarget([this](GestureRecognizer& g) {
            if (g.state() != GestureRecognizer::State::Ended)
                return;
            auto& pan = static_cast<PanGestureRecognizer&>(g);
            const double width = isViewLoaded() ? view()->bounds().width() : Screen::main().size().width;
            // In a view 390 points wide, a drag must pass 130 points to the right; a shorter one
            // still pops when released faster than 300.
            if (pan.translationIn(nullptr).x > width * kPopDistance || pan.velocityIn(nullptr).x > kPopVelocity)
                popViewController(true);
        });
    }
    return popGesture_;
}

void NavigationController::loadView()
{
    ViewController::loadView();
    view()->setClipsToBounds(true);
}

void NavigationController::viewDidLoad()
{
    view()->addGestureRecognizer(interactivePopGestureRecognizer());
    view()->addSubview(bar_);
    if (auto root = topViewController()) {
        // Loading the root's view may push the next screen already, which then shows instead.
        const auto& rootView = root->view();
        if (topViewController() == root) {
            // Index 0 puts the screen beneath the bar added above, which must stay in front.
            view()->insertSubview(rootView, 0);
            showBarFor(root);
        }
    }
    layoutContent();
}

void NavigationController::viewDidLayoutSubviews() { layoutContent(); }

std::vector<ViewController*> NavigationController::childrenForAppearance() const
{
    auto top = topViewController();
    if (top && top->isViewLoaded() && isViewLoaded() && top->view()->superview() == loadedView())
        return {top.get()};
    return {};
}

// --- Layout -----------------------------------------------------------------------------------

Rect NavigationController::contentFrame(const ViewController& controller) const
{
    // With a 20-point status bar, a 44-point bar and a 49-point tab bar, both opaque, a
    // 480-point-high view gives top 64, bottom 431 and height 367. A screen that extends under
    // both gets all 480.
    const Rect bounds = loadedView()->bounds();
    double top = 0;
    double bottom = bounds.height();
    const RectEdge edges = controller.edgesForExtendedLayout();
    if (!barHidden_) {
        const bool under = (edges & RectEdges::Top) && (bar_->isTranslucent() || controller.extendedLayoutIncludesOpaqueBars());
        if (!under)
            top = bar_->frame().maxY();
    }
    if (TabBarController* tabs = tabBarController(); tabs && tabs->isTabBarShown()) {
        const TabBar& tabBar = tabs->tabBar();
        const bool under = (edges & RectEdges::Bottom) && (tabBar.isTranslucent() || controller.extendedLayoutIncludesOpaqueBars());
        if (!under)
            bottom -= tabBar.frame().height();
    }
    return {0, top, bounds.width(), std::max(0.0, bottom - top)};
}

void NavigationController::layoutContent()
{
    if (!isViewLoaded())
        return;
    const Rect bounds = loadedView()->bounds();
    const double statusBar = Application::shared().statusBarFrame().height();
    bar_->setFrame({0, statusBar, bounds.width(), NavigationBar::kHeight});
    bar_->setHidden(barHidden_);
    auto top = topViewController();
    // During a slide the animation owns the top view's frame; finishTransition() clears
    // pendingFinish_ before the closing work calls back here, so the final frame is set then.
    if (top && top->isViewLoaded() && top->view()->superview() == loadedView() && !pendingFinish_)
        top->view()->setFrame(contentFrame(*top));
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    if (hidden == barHidden_)
        return;
    barHidden_ = hidden;
    if (!isViewLoaded())
        return;
    if (animated)
        Animator::animate(0.2, 0, 0, [this] { layoutContent(); }, {});
    else
        layoutContent();
}

std::shared_ptr<BarButtonItem> NavigationController::backItemFor(std::size_t index)
{
    // Index 0 has nothing below it, and an index equal to the size is what showBarFor() passes for
    // a screen not in the stack.
    if (index == 0 || index >= stack_.size())
        return nullptr;
    const auto& below = stack_[index - 1];
    // The bar keeps the item and the item keeps this action, so a strong pointer here would make a
    // cycle that holds the controller alive.
    std::weak_ptr<ViewController> weak = weak_from_this();
    auto pop = [weak](BarButtonItem&) {
        if (auto self = weak.lock())
            static_cast<NavigationController&>(*self).popViewController(true);
    };
    // Only the image or title is taken from the custom item; the button made from it pops,
    // whatever action the custom item has.
    if (const auto& custom = below->navigationItem().backBarButtonItem()) {
        auto item = custom->image().isNull() ? BarButtonItem::withTitle(custom->title(), pop)
                                             : BarButtonItem::withImage(custom->image(), pop);
        return item;
    }
    const std::string& title = below->navigationItem().title().empty() ? below->title() : below->navigationItem().title();
    return BarButtonItem::withTitle(title.empty() ? "Back" : title, pop);
}

void NavigationController::showBarFor(const std::shared_ptr<ViewController>& controller)
{
    auto it = std::find(stack_.begin(), stack_.end(), controller);
    bar_->show(controller, backItemFor(std::size_t(it - stack_.begin())));
}

bool NavigationController::hidesBottomBar() const
{
    // The whole stack counts, so a screen pushed over one that hides the tab bar leaves it hidden
    // until the hiding screen is gone.
    return std::any_of(stack_.begin(), stack_.end(), [](const auto& c) { return c->hidesBottomBarWhenPushed(); });
}

void NavigationController::updateTabBar()
{
    if (TabBarController* tabs = tabBarController())
        tabs->updateTabBarVisibility();
}

// --- Transitions ------------------------------------------------------------------------------

void NavigationController::finishTransition()
{
    // Taken out and cleared before the call, so a callback that pushes or pops finds nothing
    // pending and the work cannot run twice.
    if (auto finish = std::move(pendingFinish_)) {
        pendingFinish_ = nullptr;
        finish();
    }
}

void NavigationController::transition(std::shared_ptr<ViewController> from, std::shared_ptr<ViewController> to,
    bool animated, bool forward, std::function<void()> after)
{
    if (!isViewLoaded() || from == to) {
        if (after)
            after();
        return;
    }
    // Holds the controller alive through the callbacks below, which may release its last owner.
    auto keep = shared_from_this();
    const bool onScreen = appearance() == Appearance::Appeared;
    // Off screen or with animations disabled the change is immediate, and the delegate is told the
    // value actually used.
    animated = animated && onScreen && Animator::isEnabled();
    if (auto d = delegate())
        d->willShowViewController(*this, *to, animated);
    const auto& toView = to->view();
    if (onScreen) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        to->beginAppearanceTransition(true, animated);
    }
    // Must come before contentFrame(), which subtracts the tab bar's height only while that bar is
    // shown.
    updateTabBar();
    const Rect frame = contentFrame(*to);
    const auto fromView = from && from->isViewLoaded() && from->view()->superview() == loadedView() ? from->view() : nullptr;
    // A push goes just under the bar and so covers the old view; a pop goes under the old view,
    // which uncovers it while leaving. With no old view, a pop goes to the very back.
    if (forward || !fromView)
        loadedView()->insertSubviewBelow(toView, forward ? bar_.get() : loadedView()->subviews().front().get());
    else
        loadedView()->insertSubviewBelow(toView, fromView.get());
    showBarFor(to);

    std::weak_ptr<ViewController> weakSelf = keep;
    // Stored in pendingFinish_, so it holds the controller weakly to avoid a cycle; from and to
    // are held strongly so both last until their closing calls.
    auto finish = [weakSelf, from, to, onScreen, animated, after = std::move(after)] {
        auto self = std::static_pointer_cast<NavigationController>(weakSelf.lock());
        if (from && from->isViewLoaded() && self && from->view()->superview() == self->loadedView() &&
            from != self->topViewController())
            from->view()->removeFromSuperview();
        if (self)
            self->layoutContent();
        // Uses the state recorded at the start, so each begin gets its matching end even if the
        // controller has left the screen meanwhile.
        if (onScreen) {
            if (from)
                from->endAppearanceTransition();
            to->endAppearanceTransition();
        }
        if (after)
            after();
        if (self)
            if (auto d = self->delegate())
                d->didShowViewController(*self, *to, animated);
    };
    if (!animated) {
        toView->setFrame(frame);
        finish();
        return;
    }
    // Slide: the new screen comes in from the right on push, the old one leaves to the right on pop.
    const double width = loadedView()->bounds().width();
    // At width 320 a push brings the new view from 320 to 0 and moves the old one to about -107; a
    // pop brings the new one from -107 and moves the old one to 320.
    toView->setFrame(frame.offsetBy(forward ? width : -width / 3, 0));
    pendingFinish_ = finish;
    // If slide 4 is cut short by a push that starts slide 5, the late completion of 4 sees a
    // different serial and leaves 5 running.
    const unsigned serial = ++transitionSerial_;
    Animator::animate(
        kTransitionDuration, 0, AnimationOption::CurveEaseInOut,
        [&] {
            toView->setFrame(frame);
            if (fromView)
                fromView->setFrame(fromView->frame().offsetBy(forward ? -width / 3 : width, 0));
        },
        [weakSelf, serial](bool) {
            auto self = std::static_pointer_cast<NavigationController>(weakSelf.lock());
            if (self && self->transitionSerial_ == serial)
                self->finishTransition();
        });
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller, bool animated)
{
    if (!controller || controller->parentViewController() || std::find(stack_.begin(), stack_.end(), controller) != stack_.end())
        return;
    finishTransition();
    auto from = topViewController();
    addChildViewController(controller);
    stack_.push_back(controller);
    transition(from, controller, animated, true, [this, weak = std::weak_ptr(controller)] {
        if (auto c = weak.lock(); c && c->parentViewController() == this)
            c->didMoveToParentViewController(this);
    });
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated)
{
    finishTransition();
    // Tested after finishing, since the closing callbacks may themselves change the stack.
    if (stack_.size() < 2)
        return nullptr;
    auto from = stack_.back();
    stack_.pop_back();
    // The parent link lasts until the slide is over; only the announcement comes now.
    from->willMoveToParentViewController(nullptr);
    transition(from, stack_.back(), animated, false, [from] { from->removeFromParentViewController(); });
    return from;
}

NavigationController::Stack NavigationController::popToViewController(const ViewController* controller, bool animated)
{
    finishTransition();
    auto it = std::find_if(stack_.begin(), stack_.end(), [&](const auto& c) { return c.get() == controller; });
    // An unknown target or the top itself pops nothing; past here popped has at least one entry,
    // which the loop and back() rely on.
    if (it == stack_.end() || it + 1 == stack_.end())
        return {};
    Stack popped(it + 1, stack_.end());
    // From four screens to the first: the second and third leave at once, the fourth goes through
    // transition(), and popped lists all three.
    stack_.erase(it + 1, stack_.end());
    // The screens between leave without being seen.
    for (auto p = popped.begin(); p + 1 != popped.end(); ++p) {
        (*p)->willMoveToParentViewController(nullptr);
        if ((*p)->isViewLoaded())
            (*p)->view()->removeFromSuperview();
        (*p)->removeFromParentViewController();
    }
    auto from = popped.back();
    from->willMoveToParentViewController(nullptr);
    transition(from, stack_.back(), animated, false, [from] { from->removeFromParentViewController(); });
    return popped;
}

NavigationController::Stack NavigationController::popToRootViewController(bool animated)
{
    if (stack_.empty())
        return {};
    return popToViewController(stack_.front().get(), animated);
}

void NavigationController::setViewControllers(Stack controllers, bool animated)
{
    finishTransition();
    std::erase(controllers, nullptr);
    auto from = topViewController();
    // Walks a copy, as the parent callbacks may change stack_; the old top is skipped because
    // transition() still needs its view.
    for (const auto& old : std::vector(stack_)) {
        if (std::find(controllers.begin(), controllers.end(), old) != controllers.end() || old == from)
            continue;
        old->willMoveToParentViewController(nullptr);
        if (old->isViewLoaded() && old->view()->superview() == loadedView())
            old->view()->removeFromSuperview();
        old->removeFromParentViewController();
    }
    for (const auto& c : controllers)
        if (c->parentViewController() != this)
            addChildViewController(c);
    stack_ = std::move(controllers);
    auto to = topViewController();
    // The old top may stay lower in the new stack; it then keeps its parent and is just covered.
    const bool fromLeaves = from && std::find(stack_.begin(), stack_.end(), from) == stack_.end();
    if (fromLeaves)
        from->willMoveToParentViewController(nullptr);
    // An empty list leaves no screen for transition() to show, so the old top is taken out
    // directly.
    if (!to) {
        if (from && from->isViewLoaded())
            from->view()->removeFromSuperview();
        if (fromLeaves)
            from->removeFromParentViewController();
        return;
    }
    transition(from, to, animated, true, [from, fromLeaves] {
        if (fromLeaves)
            from->removeFromParentViewController();
    });
}

} // namespace kit
