/*
 * Implements the tree of views and what runs over it: geometry, window changes, layout, drawing,
 * hit testing, focus and observers. Position lives in center_, bounds_ and transform_, and the
 * frame is computed from them; their setters pass through geometryChanged, which records the
 * animation, resizes subviews, asks for layout and tells observers. setNeedsLayout leaves marks up
 * to the root so that layoutIfNeeded can go down only into branches that need it. A view owns its
 * subviews through shared pointers while superview_ is a plain pointer, so each path that takes a
 * view out must clear it.
 */
#include "platform/kit/View.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/graphics/Context.h"
#include "platform/kit/GestureRecognizer.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace kit {

// The token identifies one registration for removal; the owner is only compared by address, so
// that one call can drop everything an object registered.
struct View::Observer {
    ObserverToken token;
    std::string key;
    std::function<void(View&)> callback;
    const void* owner;
};

namespace {

const Color kDefaultTint = Color::rgb(0, 122, 255);

// Quarter-turn rotations come out of sin and cos with tiny residues; drop them so that rotated
// frames stay on whole points.
Transform snapped(Transform t)
{
    for (double* v : {&t.a, &t.b, &t.c, &t.d})
        if (std::abs(*v) < 1e-12)
            *v = 0;
    return t;
}

// Shares a size change among the flexible parts of one axis (margin, size, margin), in
// proportion to their current lengths, as the phone does.
void resizeAxis(double& origin, double& length, double before, double after, double delta, bool flexBefore,
    bool flexLength, bool flexAfter)
{
    // Take margins of 10 and 10 around a width of 80, growing by 90. With the left margin and the
    // width flexible the parts are 10, 80 and 0, so the origin moves by 10 and the width grows by
    // 80. Negative lengths count as 0.
    double parts[3] = {flexBefore ? std::max(before, 0.0) : 0, flexLength ? std::max(length, 0.0) : 0,
        flexAfter ? std::max(after, 0.0) : 0};
    const int flexible = int(flexBefore) + int(flexLength) + int(flexAfter);
    if (flexible == 0)
        return;
    double total = parts[0] + parts[1] + parts[2];
    auto share = [&](int i, bool flex) {
        if (!flex)
            return 0.0;
        // When the flexible parts are all zero long there is no proportion to follow, so the
        // change is split evenly: a delta of 30 over two parts gives 15 each.
        return total > 0 ? delta * parts[i] / total : delta / flexible;
    };
    origin += share(0, flexBefore);
    length += share(1, flexLength);
}

} // namespace

View::View() : layer_(*this) { assert(foundation::RunLoop::isMainThread()); }

View::View(const Rect& frame) : View()
{
    bounds_ = Rect{0, 0, frame.width(), frame.height()};
    center_ = frame.center();
}

View::~View()
{
    // A subview may be held elsewhere and outlive this view; its plain superview_ pointer would
    // then dangle.
    for (auto& view : subviews_)
        view->superview_ = nullptr;
}

std::string View::className() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : mangled;
    std::free(name);
    return result;
}

// --- Geometry -------------------------------------------------------------------------------

Rect View::frame() const
{
    // With a transform the frame is the box around the transformed bounds, taken about the centre.
    // The bounds origin plays no part, so moving it leaves the frame alone.
    const Size s = bounds_.size;
    if (transform_.isIdentity())
        return {center_.x - s.width / 2, center_.y - s.height / 2, s.width, s.height};
    return transform_.apply(Rect{-s.width / 2, -s.height / 2, s.width, s.height}).offsetBy(center_.x, center_.y);
}

void View::setFrame(const Rect& frame)
{
    Size size = frame.size;
    Point center = frame.center();
    if (!transform_.isIdentity()) {
        // The bounds whose transformed box is the frame: |a|w + |c|h = W, |b|w + |d|h = H.
        const double a = std::abs(transform_.a), b = std::abs(transform_.b);
        const double c = std::abs(transform_.c), d = std::abs(transform_.d);
        // A quarter turn makes a and d 0 and b and c 1, so det is -1 and a 100 by 40 frame gives
        // bounds of 40 by 100. At 45 degrees det is 0, no single answer exists and the current
        // size is kept.
        const double det = a * d - c * b;
        if (std::abs(det) > 1e-9)
            size = {std::max(0.0, (frame.width() * d - c * frame.height()) / det),
                std::max(0.0, (a * frame.height() - b * frame.width()) / det)};
        else
            size = bounds_.size;
        // frame() adds the translation on top of the centre, so it is taken off here; otherwise
        // setting a frame and reading it back would differ by tx and ty.
        center = {center.x - transform_.tx, center.y - transform_.ty};
    }
    const Rect oldFrame = this->frame();
    const Rect oldBounds = bounds_;
    center_ = center;
    bounds_.size = size;
    geometryChanged(oldFrame, oldBounds);
}

void View::setBounds(const Rect& bounds)
{
    if (bounds == bounds_)
        return;
    const Rect oldFrame = frame();
    const Rect oldBounds = bounds_;
    bounds_ = bounds;
    geometryChanged(oldFrame, oldBounds);
}

void View::setCenter(Point center)
{
    if (center == center_)
        return;
    const Rect oldFrame = frame();
    center_ = center;
    geometryChanged(oldFrame, bounds_);
}

void View::setTransform(const Transform& transform)
{
    const Transform t = snapped(transform);
    if (t == transform_)
        return;
    const Rect oldFrame = frame();
    recordChange("transform", transform_, t);
    transform_ = t;
    geometryChanged(oldFrame, bounds_);
}

// Runs after the fields have changed. The order matters: subviews are autoresized from the old
// size before this view's own layout is requested, and frame observers come last, when the hooks
// have run. A change of bounds origin alone asks for layout but reports no frame change.
void View::geometryChanged(const Rect& oldFrame, const Rect& oldBounds)
{
    const Rect newFrame = frame();
    if (newFrame != oldFrame)
        recordChange("frame", oldFrame, newFrame);
    if (bounds_.size != oldBounds.size) {
        if (autoresizesSubviews_)
            autoresizeSubviews(oldBounds.size);
        setNeedsLayout();
        setNeedsDisplay();
        boundsSizeDidChange(oldBounds.size);
    }
    if (bounds_.origin != oldBounds.origin) {
        setNeedsLayout();
        boundsOriginDidChange();
    }
    if (newFrame != oldFrame)
        notifyObservers("frame");
}

void View::autoresizeSubviews(Size oldSize)
{
    const double dw = bounds_.width() - oldSize.width;
    const double dh = bounds_.height() - oldSize.height;
    for (const auto& view : std::vector(subviews_)) {
        const AutoresizingMask mask = view->autoresizingMask_;
        if (mask == Autoresizing::None)
            continue;
        Rect f = view->frame();
        double x = f.origin.x, w = f.width(), y = f.origin.y, h = f.height();
        using namespace Autoresizing;
        resizeAxis(x, w, f.minX(), oldSize.width - f.maxX(), dw, mask & FlexibleLeftMargin, mask & FlexibleWidth,
            mask & FlexibleRightMargin);
        resizeAxis(y, h, f.minY(), oldSize.height - f.maxY(), dh, mask & FlexibleTopMargin, mask & FlexibleHeight,
            mask & FlexibleBottomMargin);
        view->setFrame({x, y, std::max(w, 0.0), std::max(h, 0.0)});
    }
}

// --- Visual state ---------------------------------------------------------------------------

void View::setAlpha(double alpha)
{
    // Clamped first, so that setting 2 on an opaque view equals its current 1 and records nothing.
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha == alpha_)
        return;
    recordChange("alpha", alpha_, alpha);
    alpha_ = alpha;
}

void View::setHidden(bool hidden)
{
    if (hidden == hidden_)
        return;
    hidden_ = hidden;
    // Focus inside a hidden branch is given up; showing the view again does not bring it back.
    if (hidden)
        if (Window* w = window())
            w->resignFirstResponderInside(*this);
}

void View::setBackgroundColor(Color color)
{
    if (color == backgroundColor_)
        return;
    recordChange("backgroundColor", backgroundColor_, color);
    backgroundColor_ = color;
    setNeedsDisplay();
}

void View::setClipsToBounds(bool clips) { clipsToBounds_ = clips; }

void View::setContentMode(ContentMode mode)
{
    contentMode_ = mode;
    setNeedsDisplay();
}

Color View::tintColor() const
{
    for (const View* v = this; v; v = v->superview_)
        if (v->tintColor_)
            return *v->tintColor_;
    return kDefaultTint;
}

void View::setTintColor(std::optional<Color> color)
{
    tintColor_ = color;
    setNeedsDisplay();
}

void View::recordChange(const char* property, const AnimatableValue& from, const AnimatableValue& to)
{
    Animator::record(*this, property, from, to);
}

// --- The tree ---------------------------------------------------------------------------------

const View* View::root() const
{
    const View* v = this;
    while (v->superview_)
        v = v->superview_;
    return v;
}

Window* View::window() const
{
    const View* top = root();
    return top->isWindow_ ? static_cast<Window*>(const_cast<View*>(top)) : nullptr;
}

bool View::isDescendantOf(const View* view) const
{
    for (const View* v = this; v; v = v->superview_)
        if (v == view)
            return true;
    return false;
}

void View::addSubview(const std::shared_ptr<View>& view) { insertSubview(view, subviews_.size()); }

void View::insertSubview(const std::shared_ptr<View>& newView, std::size_t index)
{
    // A copy: the argument may be an element of subviews_ itself.
    const std::shared_ptr<View> view = newView;
    if (!view || isDescendantOf(view.get()))
        return; // a view cannot hold itself or an ancestor
    if (view->superview_ == this) {
        // Moving within the same parent sends no move hooks. The index refers to the list before
        // removal: moving A from 0 to 2 in [A, B, C] becomes 1 after the erase and gives [B, A,
        // C].
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        const auto current = std::size_t(it - subviews_.begin());
        subviews_.erase(it);
        if (index > current)
            --index;
        subviews_.insert(subviews_.begin() + std::min(index, subviews_.size()), view);
        return;
    }
    // Both windows are read before the tree changes. The will hooks run while the view still has
    // its old parent, the did hooks once superview_ is set, and the window hooks run only when the
    // window really changes.
    Window* from = view->window();
    Window* to = window();
    view->willMoveToSuperview(this);
    if (from != to)
        view->propagateWindowChange(from, to, true);
    if (view->superview_)
        view->detachFromSuperview();
    // Clamped here, after the hooks, which may have changed the list since the caller chose the
    // index.
    subviews_.insert(subviews_.begin() + std::min(index, subviews_.size()), view);
    view->superview_ = this;
    if (from != to)
        view->propagateWindowChange(from, to, false);
    view->didMoveToSuperview();
    didAddSubview(view.get());
    // A new branch may carry layout marks made before it had a parent; they must be passed up, or
    // the pass from the root would not reach it.
    if (view->needsLayout_ || view->descendantNeedsLayout_) {
        descendantNeedsLayout_ = true;
        markDescendantNeedsLayout();
    }
    if (!view->constraints_.empty())
        setNeedsLayout();
}

// Swaps the view kept in a caller's slot. The old one is removed only if it is still a child of
// this view, so one that has moved elsewhere stays there; a null replacement just empties the
// slot.
void View::exchangeSubview(std::shared_ptr<View>& slot, std::shared_ptr<View> replacement, std::optional<std::size_t> index)
{
    if (slot == replacement)
        return;
    if (slot && slot->superview_ == this)
        slot->removeFromSuperview();
    slot = std::move(replacement);
    if (slot)
        insertSubview(slot, index.value_or(subviews_.size()));
    setNeedsLayout();
}

std::size_t View::indexOfSubview(const View* view) const
{
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& v) { return v.get() == view; });
    return std::size_t(it - subviews_.begin());
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling)
{
    const std::size_t index = indexOfSubview(sibling);
    // An unknown sibling puts the view in front of all others.
    insertSubview(view, index == subviews_.size() ? index : index + 1);
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling)
{
    const std::size_t index = indexOfSubview(sibling);
    // An unknown sibling puts the view behind all others.
    insertSubview(view, index == subviews_.size() ? 0 : index);
}

void View::bringSubviewToFront(const View* view)
{
    if (const std::size_t index = indexOfSubview(view); index < subviews_.size())
        insertSubview(subviews_[index], subviews_.size());
}

void View::sendSubviewToBack(const View* view)
{
    if (const std::size_t index = indexOfSubview(view); index < subviews_.size())
        insertSubview(subviews_[index], 0);
}

void View::removeFromSuperview()
{
    if (!superview_)
        return;
    // Leaving the parent's list may drop the last reference, so one is held until the hooks have
    // run.
    auto keep = shared_from_this();
    Window* from = window();
    willMoveToSuperview(nullptr);
    if (from)
        propagateWindowChange(from, nullptr, true);
    detachFromSuperview();
    if (from)
        propagateWindowChange(from, nullptr, false);
    didMoveToSuperview();
}

void View::detachFromSuperview()
{
    View* parent = superview_;
    parent->willRemoveSubview(this);
    auto it = std::find_if(
        parent->subviews_.begin(), parent->subviews_.end(), [&](auto& v) { return v.get() == this; });
    if (it != parent->subviews_.end())
        parent->subviews_.erase(it);
    superview_ = nullptr;
    // Constraints of the leaving view took part in the parent's layout, so that is worked out
    // again.
    if (!constraints_.empty())
        parent->setNeedsLayout();
}

// Called twice for each move between windows, before and after, and visits the view first and then
// its branch. Focus is given up in the first round, while the old window can still be reached.
void View::propagateWindowChange(Window* from, Window* to, bool before)
{
    if (before) {
        if (from)
            from->resignFirstResponderInside(*this);
        willMoveToWindow(to);
    } else {
        didMoveToWindow();
        if (viewController_)
            viewController_->viewDidMoveToWindow();
    }
    for (const auto& view : std::vector(subviews_))
        view->propagateWindowChange(from, to, before);
}

View* View::viewWithTag(int tag)
{
    if (tag_ == tag)
        return this;
    for (const auto& view : subviews_)
        if (View* found = view->viewWithTag(tag))
            return found;
    return nullptr;
}

// --- Layout -----------------------------------------------------------------------------------

void View::setNeedsLayout()
{
    needsLayout_ = true;
    markDescendantNeedsLayout();
}

void View::markDescendantNeedsLayout()
{
    // Stops at the first ancestor already marked, since the marks above it were set when it was.
    // The window is asked for a pass in any case.
    View* v = this;
    while (v->superview_ && !v->superview_->descendantNeedsLayout_) {
        v->superview_->descendantNeedsLayout_ = true;
        v = v->superview_;
    }
    if (Window* w = window())
        w->scheduleLayout();
}

void View::setNeedsLayoutOfSuperview()
{
    setNeedsLayout();
    if (superview_)
        superview_->setNeedsLayout();
}

void View::layoutIfNeeded()
{
    if (!needsLayout_ && !descendantNeedsLayout_)
        return;
    auto keep = weak_from_this().lock();
    if (needsLayout_) {
        // Cleared before layout runs, so a request made from inside it is kept for a later pass.
        needsLayout_ = false;
        ViewController* controller = viewController_;
        if (controller)
            controller->viewWillLayoutSubviews();
        layoutSubviews();
        // layoutSubviews may have swapped the controller, so only the one told of the start hears
        // of the end.
        if (controller && viewController_ == controller)
            controller->viewDidLayoutSubviews();
    }
    descendantNeedsLayout_ = false;
    // The copy allows views to be added or removed meanwhile; one that has left this parent is
    // skipped.
    for (const auto& view : std::vector(subviews_))
        if (view->superview_ == this)
            view->layoutIfNeeded();
}

void View::layoutSubviews() { resolveConstraints(*this); }

void View::makeConstraints(const std::function<void(ConstraintMaker&)>& build)
{
    ConstraintMaker maker(*this);
    build(maker);
    for (const auto& constraint : maker.constraints())
        constraints_.push_back(constraint);
    // Constraints are kept on the view they place but resolved by its superview, so both need
    // layout.
    setNeedsLayoutOfSuperview();
}

void View::remakeConstraints(const std::function<void(ConstraintMaker&)>& build)
{
    constraints_.clear();
    makeConstraints(build);
}

void View::addConstraint(const LayoutConstraint& constraint)
{
    constraints_.push_back(constraint);
    setNeedsLayoutOfSuperview();
}

void View::removeAllConstraints()
{
    constraints_.clear();
    setNeedsLayoutOfSuperview();
}

Size View::sizeThatFits(Size) const { return bounds_.size; }

void View::sizeToFit()
{
    const Size size = sizeThatFits(bounds_.size);
    const Rect f = frame();
    setFrame({f.origin, size});
}

// Finds the height the content needs at a given width by a trial layout: bottom ties to this view
// are taken off, since they would follow the current height, the subviews are laid out and
// measured, and the constraints and frame are put back.
double View::fittingHeightForWidth(double width)
{
    using Attr = LayoutAttribute;
    using Target = LayoutConstraint::Target;
    struct Tie {
        View* view;
        double distance; // from the subview's bottom to this view's bottom
        bool placed;     // its top is fixed by something else
    };
    auto isBottomTie = [](const LayoutConstraint& c) {
        return c.attribute == Attr::Bottom && c.target == Target::Superview && c.targetAttribute == Attr::Bottom;
    };
    auto keep = weak_from_this().lock();
    std::vector<Tie> ties;
    std::vector<View*> stretchers;
    std::vector<std::pair<View*, std::vector<LayoutConstraint>>> saved;
    for (const auto& view : subviews_) {
        auto& constraints = view->constraints_;
        if (std::none_of(constraints.begin(), constraints.end(), isBottomTie))
            continue;
        // The latest tie counts, as in the layout.
        const auto last = std::find_if(constraints.rbegin(), constraints.rend(), isBottomTie);
        // A bottom tie with constant -16 leaves 16 points under the subview, so a placed one
        // ending at 60 asks for a height of 76.
        const double distance = -last->constant;
        const bool placed = std::any_of(constraints.begin(), constraints.end(), [&](const LayoutConstraint& c) {
            return c.attribute == Attr::Top || c.attribute == Attr::CenterY;
        });
        const bool sized = view->intrinsicContentSize().height >= 0 ||
            std::any_of(constraints.begin(), constraints.end(), [&](const LayoutConstraint& c) {
                return c.attribute == Attr::Height && c.target == Target::Constant;
            });
        saved.emplace_back(view.get(), constraints);
        std::erase_if(constraints, isBottomTie);
        // Pinned at both ends with no height of its own, it follows this view (a background).
        if (placed && !sized)
            stretchers.push_back(view.get());
        else
            ties.push_back({view.get(), distance, placed});
    }

    const Rect before = frame();
    double height = 0;
    performWithoutAnimation([&] {
        setFrame({before.origin, {std::max(width, 0.0), before.height()}});
        layoutSubviews();
        for (const auto& tie : ties) {
            const Rect f = tie.view->frame();
            // A subview without a fixed top had only the bottom to hold it, so its height counts
            // and not where the trial left it: 44 high with 16 below gives 60.
            height = std::max(height, (tie.placed ? f.maxY() : f.height()) + tie.distance);
        }
        // With no usable tie the lowest bottom edge decides, leaving out stretched backgrounds,
        // whose height only mirrors the current one.
        if (ties.empty())
            for (const auto& view : subviews_)
                if (std::find(stretchers.begin(), stretchers.end(), view.get()) == stretchers.end())
                    height = std::max(height, view->frame().maxY());
        for (auto& [view, constraints] : saved)
            view->constraints_ = std::move(constraints);
        setFrame(before);
    });
    // The subviews still stand where the trial put them, so a real layout must follow.
    setNeedsLayout();
    return std::max(height, 0.0);
}

// --- Drawing ----------------------------------------------------------------------------------

void View::drawRect(graphics::Context&, const Rect&) {}

void View::render(graphics::Context& context)
{
    if (hidden_ || alpha_ <= 0)
        return;
    graphics::Context::StateGuard guard(context);
    // Into the superview's bounds space: to the centre, through the transform, back to the
    // top-left of the bounds.
    context.translate(center_.x, center_.y);
    if (!transform_.isIdentity())
        context.concat(transform_);
    context.translate(-bounds_.width() / 2, -bounds_.height() / 2);
    const Rect local{0, 0, bounds_.width(), bounds_.height()};
    const bool layered = alpha_ < 1;
    // The branch is drawn as one layer and then faded, so overlapping subviews do not show through
    // each other.
    if (layered)
        context.beginTransparencyLayer(alpha_);
    layer_.drawBackground(context, local, backgroundColor_);
    if (clipsToBounds_)
        layer_.clipToShape(context, local);
    // Contents are drawn in bounds coordinates: a bounds origin of (0, 20) shifts them up by 20,
    // while background and border stay put.
    context.translate(-bounds_.origin.x, -bounds_.origin.y);
    {
        graphics::Context::StateGuard contentGuard(context);
        drawRect(context, bounds_);
    }
    needsDisplay_ = false;
    for (const auto& view : subviews_)
        view->render(context);
    // Shifted back so the border frames the view and not its moved contents; drawn last, it lies
    // over the subviews.
    context.translate(bounds_.origin.x, bounds_.origin.y);
    layer_.drawBorder(context, local);
    if (layered)
        context.endTransparencyLayer();
}

// --- Coordinates ------------------------------------------------------------------------------

Point View::pointToSuperview(Point p) const
{
    // Measured from the middle of the bounds, as the transform turns about the centre. With bounds
    // (0, 20, 100, 50) and centre (50, 25), the point (10, 30) becomes (-40, -15) and, without a
    // transform, lands at (10, 10).
    const Point relative{p.x - bounds_.origin.x - bounds_.width() / 2, p.y - bounds_.origin.y - bounds_.height() / 2};
    const Point moved = transform_.apply(relative);
    return {center_.x + moved.x, center_.y + moved.y};
}

Point View::pointFromSuperview(Point p) const
{
    const Point relative = transform_.inverted().apply(Point{p.x - center_.x, p.y - center_.y});
    return {relative.x + bounds_.origin.x + bounds_.width() / 2, relative.y + bounds_.origin.y + bounds_.height() / 2};
}

Point View::pointToScreen(Point p) const
{
    for (const View* v = this; v; v = v->superview_)
        p = v->pointToSuperview(p);
    return p;
}

Point View::pointFromScreen(Point p) const
{
    std::vector<const View*> chain;
    for (const View* v = this; v; v = v->superview_)
        chain.push_back(v);
    // Outermost first: each step needs the point in the coordinates of the view's parent.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        p = (*it)->pointFromSuperview(p);
    return p;
}

Point View::convertPointTo(Point point, const View* view) const
{
    if (!view)
        view = root();
    if (view == this)
        return point;
    return view->pointFromScreen(pointToScreen(point));
}

Point View::convertPointFrom(Point point, const View* view) const
{
    if (!view)
        view = root();
    if (view == this)
        return point;
    return pointFromScreen(view->pointToScreen(point));
}

namespace {

// Rotation can change which corner is leftmost or topmost, so all four are converted and the
// upright box around them is returned; a quarter turn makes 100 by 40 into 40 by 100.
template <typename Convert>
Rect convertCorners(const Rect& r, Convert convert)
{
    const Point corners[] = {convert(Point{r.minX(), r.minY()}), convert(Point{r.maxX(), r.minY()}),
        convert(Point{r.minX(), r.maxY()}), convert(Point{r.maxX(), r.maxY()})};
    double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Point& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

Rect View::convertRectTo(const Rect& rect, const View* view) const
{
    return convertCorners(rect, [&](Point p) { return convertPointTo(p, view); });
}

Rect View::convertRectFrom(const Rect& rect, const View* view) const
{
    return convertCorners(rect, [&](Point p) { return convertPointFrom(p, view); });
}

// --- Hit testing and touches ------------------------------------------------------------------

View* View::hitTest(Point point)
{
    if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01)
        return nullptr;
    if (!pointInside(point))
        return nullptr;
    // The last subview is drawn in front, so the search runs backwards. A subview sticking out of
    // this view gets no touches there, as the test above has refused the point.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it)
        if (View* hit = (*it)->hitTest((*it)->pointFromSuperview(point)))
            return hit;
    return this;
}

bool View::pointInside(Point point) const { return bounds_.contains(point); }

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer)
{
    if (!recognizer || std::find(recognizers_.begin(), recognizers_.end(), recognizer) != recognizers_.end())
        return;
    if (View* old = recognizer->view())
        old->removeGestureRecognizer(recognizer.get());
    recognizers_.push_back(recognizer);
    recognizer->attach(this);
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer)
{
    auto it = std::find_if(recognizers_.begin(), recognizers_.end(), [&](auto& r) { return r.get() == recognizer; });
    if (it == recognizers_.end())
        return;
    // The list may hold the last reference, and attach still has to be called.
    auto keep = *it;
    recognizers_.erase(it);
    keep->attach(nullptr);
}

Responder* View::nextResponder() const
{
    if (viewController_)
        return viewController_;
    return superview_;
}

bool View::isFirstResponder() const
{
    Window* w = window();
    return w && w->firstResponder() == this;
}

// Returns whether focus is gone from this branch. Without force the responder may refuse, which is
// why the window is asked again at the end; with no window or no focus inside, there is nothing to
// end and the answer is true.
bool View::endEditing(bool force)
{
    Window* w = window();
    if (!w)
        return true;
    View* responder = w->firstResponder();
    if (!responder || !responder->isDescendantOf(this))
        return true;
    if (force)
        w->resignFirstResponderInside(*this);
    else
        responder->resignFirstResponder();
    return !w->firstResponder() || !w->firstResponder()->isDescendantOf(this);
}

// --- Observers --------------------------------------------------------------------------------

View::ObserverToken View::addObserver(std::string key, std::function<void(View&)> callback, const void* owner)
{
    const ObserverToken token = nextObserverToken_++;
    observers_.push_back({token, std::move(key), std::move(callback), owner});
    return token;
}

void View::removeObserver(ObserverToken token)
{
    std::erase_if(observers_, [&](const Observer& o) { return o.token == token; });
}

void View::removeObservers(const void* owner)
{
    std::erase_if(observers_, [&](const Observer& o) { return o.owner == owner; });
}

void View::notifyObservers(const std::string& key)
{
    if (observers_.empty())
        return;
    // Tokens are gathered first so that callbacks may add or remove observers; one added meanwhile
    // waits for the next notification.
    std::vector<ObserverToken> tokens;
    for (const auto& o : observers_)
        if (o.key == key)
            tokens.push_back(o.token);
    for (ObserverToken token : tokens) {
        // Looked up again: an earlier callback may have removed this one.
        auto it = std::find_if(observers_.begin(), observers_.end(), [&](const Observer& o) { return o.token == token; });
        if (it == observers_.end())
            continue;
        // A copy, because a callback that removes itself would destroy the function while it runs.
        auto callback = it->callback;
        callback(*this);
    }
}

// --- Animation entry points -------------------------------------------------------------------

void View::animate(double duration, std::function<void()> animations, std::function<void(bool)> completion)
{
    // The two zeros are the delay and the options.
    Animator::animate(duration, 0, 0, animations, std::move(completion));
}

void View::animate(double duration, double delay, AnimationOptions options, std::function<void()> animations,
    std::function<void(bool)> completion)
{
    Animator::animate(duration, delay, options, animations, std::move(completion));
}

void View::setAnimationsEnabled(bool enabled) { Animator::setEnabled(enabled); }
bool View::areAnimationsEnabled() { return Animator::isEnabled(); }
void View::performWithoutAnimation(const std::function<void()>& changes) { Animator::performWithoutAnimation(changes); }

} // namespace kit
