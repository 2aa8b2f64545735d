/*
 * Runs a screen's controller through its life: its view is made on first use, children are nested
 * under it, appearance hooks fire in begin and end pairs, and modal screens are put into and taken
 * out of the window. A presentation is kept on the root of the containment tree, which owns the
 * presented controller, while the presented one points back weakly. Presenting and dismissing both
 * begin the appearance changes, move the views, and leave the ends to a finishing step that runs
 * after the animation. A small state machine drops repeated or unmatched appearance calls, so
 * window moves and transitions can overlap. The end also picks the status bar style from what is
 * drawn beneath the bar.
 */
#include "platform/kit/ViewController.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/text/Strings.h"
#include "platform/kit/Animation.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/StatusBar.h"
#include "platform/kit/TabBarController.h"
#include "platform/kit/TabBarItem.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cassert>
#include <optional>

namespace kit {
namespace {

// Any style but the three named here hides the presenter entirely, so its view leaves the window
// once the transition ends and it gets disappearance calls. Under the three named styles the
// presenter stays in the window and its appearance state does not change.
bool coversScreen(ModalPresentationStyle style)
{
    return style != ModalPresentationStyle::OverFullScreen && style != ModalPresentationStyle::OverCurrentContext &&
        style != ModalPresentationStyle::Custom;
}

// Runs `finish` after a transition: at once when not animated, else after the transition
// animation `animations` on the clock.
void runTransition(bool animated, const std::function<void()>& animations, std::function<void()> finish)
{
    // With animations off, the changes in the animations block are skipped altogether, so callers
    // must already have the views in their final state or settle them in the finishing step.
    if (!animated || !Animator::isEnabled()) {
        finish();
        return;
    }
    // The callers' animation blocks capture locals by reference and so must run during this call.
    // The finishing step is moved into the completion because it outlives the call.
    Animator::animate(ViewController::kTransitionDuration, 0, AnimationOption::CurveEaseInOut, animations,
        [finish = std::move(finish)](bool) { finish(); });
}

} // namespace

ViewController::ViewController() { assert(foundation::RunLoop::isMainThread()); }

// Children and the view are shared and may outlive the controller, so their plain back pointers
// are cleared here.
ViewController::~ViewController()
{
    for (auto& child : children_)
        child->parent_ = nullptr;
    // The view may have been handed to another controller since; its link is cleared only if it
    // still points here.
    if (view_ && view_->viewController_ == this)
        view_->viewController_ = nullptr;
}

// Loads on first use. A view assigned earlier through setView counts as loaded, so neither
// loadView nor viewDidLoad runs for it.
const std::shared_ptr<View>& ViewController::view()
{
    if (!view_) {
        loadView();
        // An override of loadView may leave no view; a plain screen-sized one stands in, so
        // callers get a non-null view.
        if (!view_)
            setView(std::make_shared<View>(Screen::main().bounds()));
        // Runs after the view is stored, so a hook that calls view() gets it back instead of
        // starting the load again.
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(std::shared_ptr<View> view)
{
    // The old view is unlinked before it is released, since others may still hold it.
    if (view_ && view_->viewController_ == this)
        view_->viewController_ = nullptr;
    view_ = std::move(view);
    if (view_)
        view_->viewController_ = this;
}

// Stores through setView; asking view() here would find no view yet and load again without end.
void ViewController::loadView() { setView(std::make_shared<View>(Screen::main().bounds())); }

void ViewController::setTitle(std::string title)
{
    // Titles often come from the service: a bar shows a line, never a page of text.
    title_ = foundation::shownText(title);
    // An item with its own title is unaffected by the controller's title, so only an untitled one
    // is told of the change.
    if (navigationItem_ && navigationItem_->title().empty())
        navigationItem_->changed();
    if (tabBarItem_ && tabBarItem_->title().empty())
        tabBarItem_->setTitle(title_);
}

// Created on first request; setTitle tests the pointer instead of calling this, so setting a title
// does not create an item.
NavigationItem& ViewController::navigationItem()
{
    if (!navigationItem_)
        navigationItem_ = std::make_unique<NavigationItem>();
    return *navigationItem_;
}

TabBarItem& ViewController::tabBarItem()
{
    if (!tabBarItem_) {
        tabBarItem_ = std::make_unique<TabBarItem>();
        // setTitle updates only an item that exists, so a title given earlier is copied in here.
        tabBarItem_->setTitle(title_);
    }
    return *tabBarItem_;
}

// --- Containment ------------------------------------------------------------------------------

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child)
{
    if (!child || child.get() == this)
        return;
    if (child->parent_ == this)
        return;
    // Leaving the old parent first keeps a child in one list at a time. The old parent's removal
    // reports didMove with null before the willMove for the new parent. The didMove for the new
    // parent is not sent from here.
    child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    child->parent_ = this;
    children_.push_back(child);
}

void ViewController::removeFromParentViewController()
{
    ViewController* parent = parent_;
    if (!parent)
        return;
    // The parent's list may hold the last reference, so this one keeps the controller alive
    // through the erase and the hook after it.
    auto keep = shared_from_this();
    parent_ = nullptr;
    std::erase_if(parent->children_, [&](const auto& c) { return c.get() == this; });
    didMoveToParentViewController(nullptr);
}

// Searches strictly above this controller and returns the nearest match; a navigation controller
// asking for its own gets an enclosing one or null.
NavigationController* ViewController::navigationController() const
{
    for (ViewController* p = parent_; p; p = p->parent_)
        if (auto* nav = dynamic_cast<NavigationController*>(p))
            return nav;
    return nullptr;
}

TabBarController* ViewController::tabBarController() const
{
    for (ViewController* p = parent_; p; p = p->parent_)
        if (auto* tabs = dynamic_cast<TabBarController*>(p))
            return tabs;
    return nullptr;
}

// The topmost parent, or this controller when it has none. Presentations are recorded there, so
// children of one screen share a single modal slot.
ViewController* ViewController::containmentRoot()
{
    ViewController* root = this;
    while (root->parent_)
        root = root->parent_;
    return root;
}

// --- Appearance -------------------------------------------------------------------------------

std::vector<ViewController*> ViewController::childrenForAppearance() const
{
    std::vector<ViewController*> result;
    // Takes children whose loaded view sits inside this view, which leaves out, for example, tabs
    // or pages not currently in place. It reads the pointers directly and so loads no view.
    for (const auto& child : children_)
        if (child->isViewLoaded() && view_ && child->view_->isDescendantOf(view_.get()))
            result.push_back(child.get());
    return result;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    // A hook may drop the last reference to this controller. Locking the weak pointer gives null,
    // not an exception, when no shared pointer owns it.
    auto keep = weak_from_this().lock();
    if (appearing) {
        // A repeated begin in the same direction does nothing, but the opposite direction is
        // accepted midway: Disappearing can turn to Appearing without an end between, as when a
        // dismissal interrupts a presentation.
        if (appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared)
            return;
        loadViewIfNeeded();
        // The state is set before the hook, so a nested begin in the same direction returns early.
        appearance_ = Appearance::Appearing;
        appearanceAnimated_ = animated;
        viewWillAppear(animated);
    } else {
        if (appearance_ == Appearance::Disappearing || appearance_ == Appearance::Disappeared)
            return;
        appearance_ = Appearance::Disappearing;
        appearanceAnimated_ = animated;
        viewWillDisappear(animated);
    }
    // Gathered after the hook, so children that it adds or removes in the view are taken into
    // account.
    for (ViewController* child : childrenForAppearance())
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition()
{
    auto keep = weak_from_this().lock();
    // Completes whichever direction was begun last. Without an open transition it returns before
    // reaching the children.
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        // Set before viewDidAppear, so a style chosen in that hook is the one that stays.
        applyStatusBarStyleOnShow();
        viewDidAppear(appearanceAnimated_);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(appearanceAnimated_);
    } else {
        return;
    }
    for (ViewController* child : childrenForAppearance())
        child->endAppearanceTransition();
}

// Brings the state in line with the window for views added or removed outside a transition. It
// acts only from the two settled states: presentation and dismissal begin their transition before
// moving the view, so the move does not fire the hooks twice.
void ViewController::viewDidMoveToWindow()
{
    Window* window = view_ ? view_->window() : nullptr;
    const bool onScreen = window && !window->isHidden();
    if (onScreen && appearance_ == Appearance::Disappeared) {
        beginAppearanceTransition(true, false);
        endAppearanceTransition();
    } else if (!onScreen && appearance_ == Appearance::Appeared) {
        beginAppearanceTransition(false, false);
        endAppearanceTransition();
    }
}

// --- Presentation -----------------------------------------------------------------------------

std::shared_ptr<ViewController> ViewController::presentedViewController() const
{
    // The presented controller is stored on the root, so a nested child has to walk up to find it.
    for (const ViewController* c = this; c; c = c->parent_)
        if (c->presented_)
            return c->presented_;
    return nullptr;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const
{
    for (const ViewController* c = this; c; c = c->parent_)
        if (auto presenting = c->presenting_.lock())
            return presenting;
    return nullptr;
}

void ViewController::presentViewController(
    const std::shared_ptr<ViewController>& controller, bool animated, std::function<void()> completion)
{
    // Refuses a controller that is contained in a parent or already presented. Refused calls here
    // and just below return without running the completion.
    if (!controller || controller->parentViewController() || controller->presenting_.lock())
        return;
    ViewController* presenter = containmentRoot();
    if (presenter->presented_ || !presenter->isViewLoaded())
        return;
    // The presented view is added directly to the presenter's window, so a presenter that is not
    // in one cannot present.
    Window* window = presenter->view_->window();
    if (!window)
        return;
    auto keepPresenter = presenter->shared_from_this();
    presenter->presented_ = controller;
    controller->presenting_ = keepPresenter;

    const bool covers = coversScreen(controller->presentationStyle_);
    const auto& view = controller->view();
    const Rect bounds = window->bounds();
    view->setFrame(bounds);
    view->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    if (covers)
        presenter->beginAppearanceTransition(false, animated);
    // Begun before the view enters the window, so viewWillAppear runs first and the move finds the
    // state already Appearing.
    controller->beginAppearanceTransition(true, animated);
    window->addSubview(view);

    const bool slides = controller->transitionStyle_ == ModalTransitionStyle::CoverVertical;
    // The view is put at the animation's start: in a window 480 high, a slide starts at y 480 and
    // ends at 0, while other styles fade from alpha 0 to 1. Without animation it keeps the final
    // frame set above.
    if (animated && Animator::isEnabled()) {
        if (slides)
            view->setFrame(bounds.offsetBy(0, bounds.height()));
        else
            view->setAlpha(0);
    }
    std::weak_ptr<ViewController> weakPresenter = keepPresenter;
    std::weak_ptr<ViewController> weakPresented = controller;
    runTransition(
        animated, [&] { slides ? view->setFrame(bounds) : view->setAlpha(1); },
        [weakPresenter, weakPresented, covers, completion = std::move(completion)] {
            // Weak references let either controller go during the animation; the completion still
            // runs.
            auto from = weakPresenter.lock();
            auto presented = weakPresented.lock();
            // A dismissal begun meanwhile has put the presenter back and ends the transitions.
            if (from && presented && from->presented_ == presented && !presented->dismissing_) {
                if (covers) {
                    if (auto* shown = from->view_->window()) {
                        const auto& views = shown->subviews();
                        const auto at = std::find(views.begin(), views.end(), from->view_);
                        // Remembers the depth among the window's subviews, so that dismissal can
                        // put the view back there. It must be read before the removal below.
                        from->windowIndex_ = static_cast<std::size_t>(at - views.begin());
                    }
                    from->view_->removeFromSuperview();
                    from->endAppearanceTransition();
                }
                presented->endAppearanceTransition();
            }
            if (completion)
                completion();
        });
}

// Works from either side: a root that presents something dismisses that, otherwise it asks its own
// presenter to dismiss it. With neither, nothing happens and the completion is not run.
void ViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    ViewController* root = containmentRoot();
    if (root->presented_) {
        root->dismissPresented(animated, std::move(completion));
        return;
    }
    if (auto presenter = root->presenting_.lock())
        presenter->dismissPresented(animated, std::move(completion));
}

void ViewController::dismissPresented(bool animated, std::function<void()> completion)
{
    // A local reference, also captured by the finishing step, keeps the presented controller alive
    // after the presenter lets go of it.
    auto presented = presented_;
    if (!presented) {
        if (completion)
            completion();
        return;
    }
    // Whatever the presented screen presents goes first, at once.
    if (presented->presented_)
        presented->dismissPresented(false, {});
    auto keep = shared_from_this();
    const bool covers = coversScreen(presented->presentationStyle_);
    const auto& view = presented->view();
    Window* window = view->window();
    // Set before anything moves, so the finishing step of a presentation still under way skips its
    // view removal and appearance ends.
    presented->dismissing_ = true;
    presented->beginAppearanceTransition(false, animated);
    if (covers && view_ && window) {
        beginAppearanceTransition(true, animated);
        // The window may have changed size while this view was out of it.
        view_->setFrame(window->bounds());
        // Still in the window when the presentation has not ended yet.
        const auto& views = window->subviews();
        if (std::find(views.begin(), views.end(), view_) == views.end()) {
            const auto presentedAt = static_cast<std::size_t>(std::find(views.begin(), views.end(), view) - views.begin());
            // Goes back at its old depth but no higher than just beneath the presented view. With
            // subviews A and presented, a saved index 1 gives min(1, 1) = 1, between them; if A
            // has gone, min(1, 0) = 0 still lands beneath.
            window->insertSubview(view_, std::min(windowIndex_, presentedAt));
        }
    }
    const bool slides = presented->transitionStyle_ == ModalTransitionStyle::CoverVertical;
    const Rect frame = view->frame();
    std::weak_ptr<ViewController> weakSelf = keep;
    runTransition(
        animated, [&] { slides ? view->setFrame(frame.offsetBy(0, frame.height())) : view->setAlpha(0); },
        [weakSelf, presented, covers, completion = std::move(completion)] {
            // The view leaves while the state is still Disappearing, so the window move adds no
            // second pair of hooks; the end then reports viewDidDisappear. Clearing the presenter
            // link lets the controller be presented again.
            presented->view_->removeFromSuperview();
            presented->endAppearanceTransition();
            presented->presenting_.reset();
            presented->dismissing_ = false;
            if (auto self = weakSelf.lock()) {
                // Another dismissal may have finished first and emptied the slot, so it is cleared
                // only if it still holds this controller.
                if (self->presented_ == presented)
                    self->presented_.reset();
                if (covers)
                    self->endAppearanceTransition();
            }
            if (completion)
                completion();
        });
}

// A container hands the question to the child it names, which may pass it further down; without
// one the answer is yes.
bool ViewController::shouldAutorotate() const
{
    const ViewController* child = childForAutorotation();
    return child ? child->shouldAutorotate() : true;
}

InterfaceOrientationMask ViewController::supportedInterfaceOrientations() const
{
    const ViewController* child = childForAutorotation();
    return child ? child->supportedInterfaceOrientations() : OrientationMask::AllButUpsideDown;
}

// Follows the presentations from this controller to the topmost one. Children are not searched
// here, since the rotation questions pass down to them on their own.
const ViewController& ViewController::rotationDecider() const
{
    const ViewController* decider = this;
    while (decider->presented_)
        decider = decider->presented_.get();
    return *decider;
}

void ViewController::rotationWillAnimate(InterfaceOrientation orientation, double duration)
{
    const auto keep = shared_from_this();
    willAnimateRotationToInterfaceOrientation(orientation, duration);
    // The parent hears first, then its visible children, then the presented screen, which is not
    // in the list of children and needs its own call.
    for (ViewController* child : childrenForAppearance())
        child->rotationWillAnimate(orientation, duration);
    if (const auto presented = presented_)
        presented->rotationWillAnimate(orientation, duration);
}

void ViewController::setNeedsStatusBarAppearanceUpdate()
{
    auto& app = Application::shared();
    app.setStatusBarHidden(prefersStatusBarHidden(), preferredStatusBarUpdateAnimation());
    app.setStatusBarStyle(preferredStatusBarStyle());
}

namespace {

// The colour the view's tree draws last under a point of the view (a picture's pixel there, or an
// opaque background), when one is known.
std::optional<Color> colorDrawnAt(const View& view, Point point)
{
    // A hidden or translucent view gives no answer for its whole subtree, and a subview is not
    // asked about points outside its parent's bounds.
    if (view.isHidden() || view.alpha() < 1 || !view.bounds().contains(point))
        return std::nullopt;
    std::optional<Color> drawn;
    if (view.backgroundColor().alpha >= 1)
        drawn = view.backgroundColor();
    if (const auto* imageView = dynamic_cast<const ImageView*>(&view)) {
        const auto& image = imageView->currentImage();
        const Rect placed = image.isNull() ? Rect{} : ImageView::placeContent(view.contentMode(), image.size(), view.bounds());
        if (!placed.isEmpty() && placed.contains(point)) {
            // Maps the point to a pixel by its share of the placed width: at x 60 in a picture
            // placed at 10, 100 wide and 200 pixels across, 50 / 100 * 200 gives pixel 100. The
            // far edge would give 200, which the clamp brings to 199.
            const int x = std::clamp(int((point.x - placed.x()) / placed.width() * image.pixelWidth()), 0, image.pixelWidth() - 1);
            const int y = std::clamp(int((point.y - placed.y()) / placed.height() * image.pixelHeight()), 0, image.pixelHeight() - 1);
            // A pixel that is not fully opaque is passed over, leaving the background colour as
            // the answer.
            if (const Color pixel = image.pixelAt(x, y); pixel.alpha >= 1)
                drawn = pixel;
        }
    }
    // Later subviews draw on top, so the last one with a known colour wins; one without an answer
    // leaves the earlier colour standing.
    for (const auto& subview : view.subviews())
        if (auto above = colorDrawnAt(*subview, view.convertPointTo(point, subview.get())))
            drawn = above;
    return drawn;
}

} // namespace

StatusBarStyle ViewController::preferredStatusBarStyle() const
{
    // This controller may itself be the navigation controller, which navigationController() would
    // miss because it starts at the parent. A visible navigation bar settles the style before the
    // screen's content is looked at.
    auto* navigation = dynamic_cast<NavigationController*>(const_cast<ViewController*>(this));
    if (!navigation)
        navigation = navigationController();
    if (navigation && !navigation->isNavigationBarHidden())
        return StatusBar::styleOver(navigation->navigationBar().colorBehindStatusBar());
    // What the screen itself draws under the middle of the bar (the time).
    auto& app = Application::shared();
    if (view_ && view_->window()) {
        const Rect bar = app.statusBarFrame();
        // The status bar's frame is treated as window coordinates, while the colour search expects
        // a point in the view's own.
        const Point middle = view_->window()->convertPointTo({bar.midX(), bar.midY()}, view_.get());
        if (const auto drawn = colorDrawnAt(*view_, middle))
            return StatusBar::styleOver(*drawn);
    } else if (view_ && view_->backgroundColor().alpha >= 1) {
        return StatusBar::styleOver(view_->backgroundColor());
    }
    // With no known colour the current style is returned, so applying the result changes nothing.
    return app.statusBarStyle();
}

void ViewController::applyStatusBarStyleOnShow()
{
    if (!view_ || !view_->window())
        return;
    // Only a screen the status bar lies over: its view reaches the top of the window, or the
    // navigation bar above it does. A page inside another screen leaves the bar to that screen.
    const Window* window = view_->window();
    // The bounds are converted, not the frame, because the frame is in the superview's
    // coordinates.
    const double top = view_->convertRectTo(view_->bounds(), window).y();
    const NavigationController* navigation = navigationController();
    const bool underNavigationBar = navigation && navigation->topViewController().get() == this;
    auto& app = Application::shared();
    // With a bar ending at y 20, a view starting at 0 or 20 sets the style and one starting at 100
    // does not, unless it is the top page of a navigation controller, whose bar may push it down.
    if (top > app.statusBarFrame().maxY() && !underNavigationBar)
        return;
    app.setStatusBarStyle(preferredStatusBarStyle());
}

// Events pass on to the view's superview, skipping the view itself; an unloaded view ends the
// chain and is not loaded for this.
Responder* ViewController::nextResponder() const { return view_ ? view_->superview() : nullptr; }

} // namespace kit
