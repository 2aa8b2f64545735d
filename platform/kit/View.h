#pragma once

// A rectangle on the screen and the base of every visible thing: geometry, visual state, the
// view tree, layout, drawing, hit testing, gestures and coordinate conversion. Views belong to
// the main thread.
//
// A view owns its subviews; the superview is a plain back pointer that the superview clears when
// it lets the subview go, so it is never left dangling. Geometry is kept as the phone keeps it:
// centre, bounds and transform, with the frame derived from them. A change of size lays out the
// subviews by their autoresizing masks at once and asks for a layout pass; the pass runs on the
// main run loop (or at once through layoutIfNeeded), applying constraints and calling
// layoutSubviews. Setters of animatable properties inside an animation block are recorded by the
// Animator and take their final values at once.
#include "platform/foundation/loop/WeakBind.h"
#include "platform/graphics/Color.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/Layer.h"
#include "platform/kit/LayoutConstraint.h"
#include "platform/kit/Responder.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace graphics {
class Context;
}

namespace kit {

class GestureRecognizer;
class ViewController;
class Window;

using Color = graphics::Color;

enum class ContentMode {
    ScaleToFill = 0,
    ScaleAspectFit = 1,
    ScaleAspectFill = 2,
    Redraw,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

// Autoresizing mask bits, with the phone's values.
using AutoresizingMask = unsigned;
namespace Autoresizing {
constexpr AutoresizingMask None = 0;
constexpr AutoresizingMask FlexibleLeftMargin = 1 << 0;
constexpr AutoresizingMask FlexibleWidth = 1 << 1;
constexpr AutoresizingMask FlexibleRightMargin = 1 << 2;
constexpr AutoresizingMask FlexibleTopMargin = 1 << 3;
constexpr AutoresizingMask FlexibleHeight = 1 << 4;
constexpr AutoresizingMask FlexibleBottomMargin = 1 << 5;
} // namespace Autoresizing

// The size a view reports when it has no natural size on an axis.
constexpr double kNoIntrinsicMetric = -1;

class View : public Responder, public std::enable_shared_from_this<View> {
public:
    View();
    explicit View(const Rect& frame);
    ~View() override;

    // The demangled class name, for dumps and searches ("kit::Label", "LumoFooCell").
    std::string className() const;

    // Geometry. The frame setter is the one every piecewise setter of a subclass should call.
    Rect frame() const;
    virtual void setFrame(const Rect& frame);
    Rect bounds() const { return bounds_; }
    virtual void setBounds(const Rect& bounds);
    Point center() const { return center_; }
    void setCenter(Point center);
    Transform transform() const { return transform_; }
    void setTransform(const Transform& transform);

    // Visual state.
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool isHidden() const { return hidden_; }
    virtual void setHidden(bool hidden);
    Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color color);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips);
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode);
    // The colour controls tint with; inherited from the superview when unset.
    Color tintColor() const;
    void setTintColor(std::optional<Color> color);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // An identifier for tests and accessibility; absent until set (an empty text is a value).
    const std::optional<std::string>& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(std::optional<std::string> identifier) { accessibilityIdentifier_ = std::move(identifier); }
    Layer& layer() { return layer_; }
    const Layer& layer() const { return layer_; }

    // The view tree.
    View* superview() const { return superview_; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    // The window this view is in, or null.
    Window* window() const;
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
    void insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling);
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    void removeFromSuperview();
    bool isDescendantOf(const View* view) const;
    // Depth first, this view first; null when none has the tag.
    View* viewWithTag(int tag);
    // The controller whose view this is, or null.
    ViewController* viewController() const { return viewController_; }

    // Hooks around moves in the tree (null means leaving).
    virtual void willMoveToSuperview(View*) {}
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(Window*) {}
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(View*) {}
    virtual void willRemoveSubview(View*) {}

    // Layout.
    AutoresizingMask autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(AutoresizingMask mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool on) { autoresizesSubviews_ = on; }
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Runs the pending layout of this view and its subtree now.
    void layoutIfNeeded();
    // Places the subviews; the base applies the subviews' constraints. Overrides call it first.
    virtual void layoutSubviews();

    // Constraints on this view, applied by the superview's layout. make adds (again on each call),
    // remake replaces them all.
    void makeConstraints(const std::function<void(ConstraintMaker&)>& build);
    void remakeConstraints(const std::function<void(ConstraintMaker&)>& build);
    const std::vector<LayoutConstraint>& constraints() const { return constraints_; }
    void addConstraint(const LayoutConstraint& constraint);
    void removeAllConstraints();

    // Sizing.
    virtual Size sizeThatFits(Size size) const;
    void sizeToFit();
    // The height this view's subviews' constraints give it at a width: laid out at that width
    // with the ties to this view's bottom released, the lowest bottom of a subview tied to this
    // view's bottom (with that constraint's distance added; a subview tied to the bottom only
    // needs its own height), else the lowest bottom of any subview. A subview pinned to top and
    // bottom without a height of its own (a background) follows the view and does not count.
    // The view's frame is left as it was (its subviews are laid out again on the next pass).
    double fittingHeightForWidth(double width);
    // The natural size, kNoIntrinsicMetric on an axis without one.
    virtual Size intrinsicContentSize() const { return {kNoIntrinsicMetric, kNoIntrinsicMetric}; }
    void invalidateIntrinsicContentSize() { setNeedsLayoutOfSuperview(); }

    // Drawing. drawRect paints the view's own content in its bounds coordinates, after the
    // background; render paints the view and its subtree.
    void setNeedsDisplay() { needsDisplay_ = true; }
    bool needsDisplay() const { return needsDisplay_; }
    virtual void drawRect(graphics::Context& context, const Rect& rect);
    void render(graphics::Context& context);

    // Coordinates. A null view means the root of this view's tree (the window's coordinates).
    Point convertPointTo(Point point, const View* view) const;
    Point convertPointFrom(Point point, const View* view) const;
    Rect convertRectTo(const Rect& rect, const View* view) const;
    Rect convertRectFrom(const Rect& rect, const View* view) const;

    // Hit testing honours hidden, alpha below 0.01 and disabled interaction.
    virtual View* hitTest(Point point);
    virtual bool pointInside(Point point) const;

    // Gesture recognisers see the touches of this view and of its subviews.
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const GestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

    // Resigns the first responder inside this view; true when nothing holds it any more.
    bool endEditing(bool force);

    // Property observers: called after "frame" changes (through the centre, the size or the
    // transform) and after the keys a subclass reports ("contentOffset", "contentSize", ...).
    using ObserverToken = std::uint64_t;
    ObserverToken addObserver(std::string key, std::function<void(View&)> callback, const void* owner = nullptr);
    void removeObserver(ObserverToken token);
    void removeObservers(const void* owner);

    // The view's life: work bound to it (a subscription, an observer) ends when the view goes.
    const foundation::Lifetime& lifetime() const { return lifetime_; }

    // For the test driver: the text the view shows and its state in a word or two.
    virtual std::string displayedText() const { return {}; }
    virtual std::string stateDescription() const { return {}; }

    // Block animations (recorded, run on the clock); see Animator.
    static void animate(double duration, std::function<void()> animations, std::function<void(bool)> completion = {});
    static void animate(double duration, double delay, AnimationOptions options, std::function<void()> animations,
        std::function<void(bool)> completion = {});
    static void setAnimationsEnabled(bool enabled);
    static bool areAnimationsEnabled();
    static void performWithoutAnimation(const std::function<void()>& changes);
    // Replaces `from` by `to` in from's superview (at from's place among its siblings) at once,
    // with the transition of the options (AnimationOption::TransitionFlipFromLeft, ...) recorded
    // on the clock; the completion runs when its duration is over (see Animator::transitions).
    static void transitionFromView(const std::shared_ptr<View>& from, const std::shared_ptr<View>& to, double duration,
        AnimationOptions options, std::function<void(bool)> completion = {});

    // Responder. A view that types text says so to raise the keyboard when it takes the focus;
    // a control says whether it takes single taps before its ancestors' tap recognisers.
    virtual bool usesKeyboard() const { return false; }
    virtual bool takesTapsBeforeAncestors() const { return false; }
    Responder* nextResponder() const override;
    bool isFirstResponder() const override;

protected:
    // Puts `replacement` in a slot that holds a subview: the view there leaves, the new one comes
    // in at `index` (on top without one).
    void exchangeSubview(std::shared_ptr<View>& slot, std::shared_ptr<View> replacement,
        std::optional<std::size_t> index = std::nullopt);
    // The position of a subview, or the end.
    std::size_t indexOfSubview(const View* view) const;
    // Called by setters of subclasses after an observable property changed.
    void notifyObservers(const std::string& key);
    // Records an animatable change when an animation block is open.
    void recordChange(const char* property, const AnimatableValue& from, const AnimatableValue& to);
    // Called when the bounds size changed (after autoresizing the subviews).
    virtual void boundsSizeDidChange(Size) {}
    // Called when the bounds origin changed (scrolling).
    virtual void boundsOriginDidChange() {}
    // Focus hooks of a view that takes the focus, called by its window, which alone keeps who
    // holds the focus: whether the view may take (give up) the focus now, and the news that it
    // took (gave up) the focus, once the window's first responder already says so.
    virtual bool focusShouldBegin() { return true; }
    virtual bool focusShouldEnd() { return true; }
    virtual void focusBegan() {}
    virtual void focusEnded() {}

private:
    friend class Layer;
    friend class ViewController;
    friend class Window;

    void detachFromSuperview();
    void propagateWindowChange(Window* from, Window* to, bool before);
    void autoresizeSubviews(Size oldSize);
    void geometryChanged(const Rect& oldFrame, const Rect& oldBounds);
    void setNeedsLayoutOfSuperview();
    void markDescendantNeedsLayout();
    Point pointToSuperview(Point p) const;
    Point pointFromSuperview(Point p) const;
    Point pointToScreen(Point p) const;
    Point pointFromScreen(Point p) const;
    const View* root() const;

    View* superview_ = nullptr;
    std::vector<std::shared_ptr<View>> subviews_;
    ViewController* viewController_ = nullptr;

    Point center_;
    Rect bounds_;
    Transform transform_;
    double alpha_ = 1;
    Color backgroundColor_ = Color::clear();
    std::optional<Color> tintColor_;
    std::optional<std::string> accessibilityIdentifier_;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    AutoresizingMask autoresizingMask_ = Autoresizing::None;
    int tag_ = 0;
    bool hidden_ = false;
    bool opaque_ = true;
    bool clipsToBounds_ = false;
    bool userInteractionEnabled_ = true;
    bool multipleTouchEnabled_ = false;
    bool exclusiveTouch_ = false;
    bool autoresizesSubviews_ = true;
    bool needsLayout_ = true;
    bool descendantNeedsLayout_ = false;
    bool isWindow_ = false;
    bool needsDisplay_ = true;

    Layer layer_;
    std::vector<LayoutConstraint> constraints_;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;

    struct Observer;
    std::vector<Observer> observers_;
    ObserverToken nextObserverToken_ = 1;
    // Last, so it ends first, while the rest of the view is still whole.
    foundation::Lifetime lifetime_;
};

} // namespace kit
