#pragma once

// A screen: it owns a view, loaded on first use, and receives the life cycle of that view
// (viewDidLoad once; will / did appear and disappear each time it comes on or goes off screen).
//
// Appearance follows the view on screen (in a visible window): a controller whose view enters a
// visible window appears, one whose view leaves disappears. Containers (navigation, tab bar,
// presentation) run the transitions themselves, in the phone's order: the old screen's
// viewWillDisappear, the new one's viewWillAppear, then after the animation the old one's
// viewDidDisappear and the new one's viewDidAppear. A container forwards its own appearance to
// the children on screen (childrenForAppearance).
//
// Modal presentation puts the presented controller's view over the window of the presenting
// one; the presenter is the root of the caller's containment chain (its topmost parent), and a
// presenter shows one controller at a time (a second request is ignored, as on the phone).
// The parent is a back pointer the parent clears when it lets the child go; the presenting
// controller is a weak reference.
#include "platform/foundation/loop/WeakBind.h"
#include "platform/kit/Application.h"
#include "platform/kit/Responder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {

class NavigationController;
class NavigationItem;
class TabBarController;
class TabBarItem;
class View;

enum class ModalPresentationStyle { FullScreen = 0, PageSheet = 1, FormSheet = 2, CurrentContext = 3, Custom = 4,
    OverFullScreen = 5, OverCurrentContext = 6, Popover = 7 };
enum class ModalTransitionStyle { CoverVertical = 0, FlipHorizontal = 1, CrossDissolve = 2, PartialCurl = 3 };

// Edges of a screen that may extend under translucent bars.
using RectEdge = unsigned;
namespace RectEdges {
constexpr RectEdge None = 0;
constexpr RectEdge Top = 1 << 0;
constexpr RectEdge Left = 1 << 1;
constexpr RectEdge Bottom = 1 << 2;
constexpr RectEdge Right = 1 << 3;
constexpr RectEdge All = Top | Left | Bottom | Right;
} // namespace RectEdges

class ViewController : public Responder, public std::enable_shared_from_this<ViewController> {
public:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    // Duration of animated presentations and dismissals.
    static constexpr double kTransitionDuration = 0.35;

    ViewController();
    ~ViewController() override;

    // The view, loaded (loadView, then viewDidLoad) on first use.
    const std::shared_ptr<View>& view();
    bool isViewLoaded() const { return view_ != nullptr; }
    void loadViewIfNeeded() { view(); }
    void setView(std::shared_ptr<View> view);

    // Life cycle, for subclasses.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    virtual void didReceiveMemoryWarning() {}
    Appearance appearance() const { return appearance_; }

    // The title; the navigation item shows it unless it has its own. Kept to a shown text's
    // length (foundation::shownText).
    const std::string& title() const { return title_; }
    virtual void setTitle(std::string title);
    NavigationItem& navigationItem();
    TabBarItem& tabBarItem();

    // Containment.
    ViewController* parentViewController() const { return parent_; }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    // Adds a child (calling its willMoveToParentViewController); the caller places its view and
    // then calls the child's didMoveToParentViewController.
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    // Leaves the parent (calling didMoveToParentViewController(nullptr)).
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController* /*parent*/) {}
    virtual void didMoveToParentViewController(ViewController* /*parent*/) {}
    // The nearest navigation / tab bar controller among the ancestors.
    NavigationController* navigationController() const;
    TabBarController* tabBarController() const;

    // Modal presentation.
    void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
        std::function<void()> completion = {});
    // Dismisses what this controller (or its containment root) presents, or else the
    // presentation it belongs to; the completion runs once the screen is gone.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    std::shared_ptr<ViewController> presentedViewController() const;
    std::shared_ptr<ViewController> presentingViewController() const;
    ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle style) { presentationStyle_ = style; }
    ModalTransitionStyle modalTransitionStyle() const { return transitionStyle_; }
    void setModalTransitionStyle(ModalTransitionStyle style) { transitionStyle_ = style; }

    // Bars.
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }
    RectEdge edgesForExtendedLayout() const { return edgesForExtendedLayout_; }
    void setEdgesForExtendedLayout(RectEdge edges) { edgesForExtendedLayout_ = edges; }
    bool extendedLayoutIncludesOpaqueBars() const { return extendedLayoutIncludesOpaqueBars_; }
    void setExtendedLayoutIncludesOpaqueBars(bool includes) { extendedLayoutIncludesOpaqueBars_ = includes; }
    bool automaticallyAdjustsScrollViewInsets() const { return adjustsScrollViewInsets_; }
    void setAutomaticallyAdjustsScrollViewInsets(bool adjusts) { adjustsScrollViewInsets_ = adjusts; }
    bool modalPresentationCapturesStatusBarAppearance() const { return capturesStatusBar_; }
    void setModalPresentationCapturesStatusBarAppearance(bool captures) { capturesStatusBar_ = captures; }

    // Rotation and status bar answers. A container answers rotation as its shown child does.
    virtual bool shouldAutorotate() const;
    virtual InterfaceOrientationMask supportedInterfaceOrientations() const;
    // Called when the window turns, with the screen and the window already at the new size:
    // the window's root first, then the children on screen and what is presented.
    virtual void willAnimateRotationToInterfaceOrientation(InterfaceOrientation /*orientation*/, double /*duration*/) {}
    // The controller that decides the window's rotation: the topmost one presented, else itself.
    const ViewController& rotationDecider() const;
    virtual bool prefersStatusBarHidden() const { return false; }
    // The status bar's style while this screen is on show. By default the marks that stand out on
    // what lies under the bar: the navigation bar showing this screen, else the screen's own
    // opaque background; else the application's style as it stands.
    virtual StatusBarStyle preferredStatusBarStyle() const;
    // How the bar shows or hides on an update: a fade unless the controller answers otherwise.
    virtual StatusBarAnimation preferredStatusBarUpdateAnimation() const { return StatusBarAnimation::Fade; }
    // Applies the status-bar answers of this controller to the application.
    void setNeedsStatusBarAppearanceUpdate();

    // Appearance transitions, for containers.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    Responder* nextResponder() const override;

    // The screen's life: work bound to it (a subscription, an observer) ends when the screen goes.
    const foundation::Lifetime& lifetime() const { return lifetime_; }

protected:
    // The child that answers rotation for a container, or null.
    virtual ViewController* childForAutorotation() const { return nullptr; }
    // The view when loaded, without loading it.
    View* loadedView() const { return view_.get(); }
    // The children that share this controller's appearance: by default those whose views are
    // inside this controller's view.
    virtual std::vector<ViewController*> childrenForAppearance() const;

private:
    friend class View;
    friend class Window;
    // The view entered or left a window, or its window was shown or hidden.
    void viewDidMoveToWindow();
    ViewController* containmentRoot();
    // Tells this controller, the children on screen and the presented one of a rotation.
    void rotationWillAnimate(InterfaceOrientation orientation, double duration);
    void dismissPresented(bool animated, std::function<void()> completion);
    // The screen came on show under the status bar: the bar takes its style (as on the phone,
    // the style follows the screen on show; the innermost screen appears last and so decides).
    void applyStatusBarStyleOnShow();

    std::shared_ptr<View> view_;
    std::string title_;
    std::unique_ptr<NavigationItem> navigationItem_;
    std::unique_ptr<TabBarItem> tabBarItem_;
    ViewController* parent_ = nullptr; // cleared by the parent when it lets go
    std::vector<std::shared_ptr<ViewController>> children_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    // Set from the start of a dismissal until its end.
    bool dismissing_ = false;
    // Where this view stood among the window's views when a full-screen presentation took it
    // away: the dismissal puts it back there, under what floated above it.
    std::size_t windowIndex_ = 0;
    Appearance appearance_ = Appearance::Disappeared;
    bool appearanceAnimated_ = false;
    ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::FullScreen;
    ModalTransitionStyle transitionStyle_ = ModalTransitionStyle::CoverVertical;
    RectEdge edgesForExtendedLayout_ = RectEdges::All;
    bool extendedLayoutIncludesOpaqueBars_ = false;
    bool adjustsScrollViewInsets_ = true;
    bool capturesStatusBar_ = false;
    bool hidesBottomBarWhenPushed_ = false;
    // Last, so it ends first, while the rest of the screen is still whole.
    foundation::Lifetime lifetime_;
};

} // namespace kit
