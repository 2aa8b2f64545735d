/*
 * Draws a tree of path layers, cutting each stroke to the fraction of the path's length that
 * should show. The cutting rests on one walker that follows a path until a length budget is spent:
 * an unlimited budget measures the path, and a share of that measure then trims it. While drawing,
 * a layer takes the stroke fraction from its newest stroke animation or from its own value, trims
 * the path, strokes it, and passes the context on to its sublayers. Superlayers own their
 * sublayers through shared pointers, while the pointer back up is raw and has to be cleared
 * whenever the link ends.
 */
#include "platform/kit/ShapeLayer.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/process/Clock.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kit {
namespace {

// Pieces a cubic curve is flattened into for lengths and trimming.
constexpr int kCurvePieces = 32;

double distanceBetween(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

Point pointBetween(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Weights the four points by the cubic Bernstein terms, which add up to 1. At t = 0.5 the weights
// are 1/8, 3/8, 3/8 and 1/8; at 0 and 1 the result is p0 and p3 themselves, so flattened pieces
// meet the curve's ends.
Point curvePoint(Point p0, Point p1, Point p2, Point p3, double t)
{
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

// The signed angle an arc turns through, as the drawing library reads its angles: clockwise
// runs towards increasing angles, counter-clockwise towards decreasing ones, each at most a full
// turn when the end lies on the other side of the start.
double arcSweep(const graphics::Path::Arc& arc)
{
    constexpr double turn = 2 * std::numbers::pi;
    double sweep = arc.endAngle - arc.startAngle;
    if (arc.clockwise && sweep < 0) {
        // fmod keeps the sign of the sweep, so one added turn makes it positive. Clockwise from
        // 3π/2 to 0 starts as -3π/2 and becomes π/2; a difference of exactly one turn the wrong
        // way becomes 0.
        sweep = std::fmod(sweep, turn);
        if (sweep < 0)
            sweep += turn;
    } else if (!arc.clockwise && sweep > 0) {
        sweep = std::fmod(sweep, turn);
        if (sweep > 0)
            sweep -= turn;
    }
    return sweep;
}

AnimationCurve curveNamed(const std::string& name)
{
    if (name == "easeIn")
        return AnimationCurve::EaseIn;
    if (name == "easeOut")
        return AnimationCurve::EaseOut;
    if (name == "easeInEaseOut")
        return AnimationCurve::EaseInOut;
    // Any name not matched above, including an empty one, runs linearly.
    return AnimationCurve::Linear;
}

// Walks a path piece by piece, up to a length budget, writing what it covers. Lines, arcs and
// closings are cut exactly; curves are cut along their flattened form.
class PathWalker {
public:
    explicit PathWalker(double budget) : budget_(budget) {}

    double walk(const graphics::Path& path)
    {
        for (const auto& element : path.elements()) {
            if (done_)
                break;
            std::visit([this](const auto& e) { step(e); }, element);
        }
        return walked_;
    }

    graphics::Path& result() { return out_; }

private:
    // The share (0..1) of a piece of the given length that fits in what is left.
    double take(double length)
    {
        // With an infinite budget `left` stays infinite, so nothing is cut and `walked_` ends as
        // the path's length.
        const double left = budget_ - walked_;
        if (length <= left) {
            walked_ += length;
            return 1;
        }
        walked_ = budget_;
        // Set only when a piece overshoots. A piece that ends exactly on the budget leaves the
        // walk open, and the next piece of some length closes it with a share of 0.
        done_ = true;
        // The test on `length` also turns a not-a-number length into a share of 0.
        return length > 0 ? std::max(left, 0.0) / length : 0;
    }

    void step(const graphics::Path::MoveTo& e)
    {
        out_.moveTo(e.point);
        current_ = start_ = e.point;
        hasCurrent_ = true;
    }

    void step(const graphics::Path::LineTo& e)
    {
        // A line with no point before it has nowhere to start from, so it only sets the starting
        // point.
        if (!hasCurrent_)
            return step(graphics::Path::MoveTo{e.point});
        const double share = take(distanceBetween(current_, e.point));
        // A whole piece uses the given end point rather than an interpolated one, which could be
        // off by rounding.
        out_.lineTo(share >= 1 ? e.point : pointBetween(current_, e.point, share));
        current_ = e.point;
    }

    void step(const graphics::Path::CurveTo& e)
    {
        // Without a current point the curve starts at its first control point.
        const Point from = hasCurrent_ ? current_ : e.control1;
        if (!hasCurrent_)
            step(graphics::Path::MoveTo{from});
        Point pieces[kCurvePieces + 1];
        double length = 0;
        for (int i = 0; i <= kCurvePieces; ++i) {
            pieces[i] = curvePoint(from, e.control1, e.control2, e.point, double(i) / kCurvePieces);
            if (i > 0)
                length += distanceBetween(pieces[i - 1], pieces[i]);
        }
        // A curve that fits is passed on as a real curve; only the one in which the budget runs
        // out is replaced by short lines.
        if (walked_ + length <= budget_) {
            walked_ += length;
            out_.curveTo(e.control1, e.control2, e.point);
            current_ = e.point;
            return;
        }
        for (int i = 1; i <= kCurvePieces && !done_; ++i) {
            const double share = take(distanceBetween(pieces[i - 1], pieces[i]));
            out_.lineTo(share >= 1 ? pieces[i] : pointBetween(pieces[i - 1], pieces[i], share));
        }
        current_ = e.point;
    }

    void step(const graphics::Path::Arc& e)
    {
        const double sweep = arcSweep(e);
        const double share = take(std::abs(sweep) * e.radius);
        // A quarter arc of radius 10 is about 15.7 long; with 7.85 left the share is 0.5, and the
        // arc ends π/4 after its start.
        const double end = share >= 1 ? e.endAngle : e.startAngle + sweep * share;
        out_.addArc(e.center, e.radius, e.startAngle, end, e.clockwise);
        current_ = {e.center.x + e.radius * std::cos(end), e.center.y + e.radius * std::sin(end)};
        hasCurrent_ = true;
    }

    void step(const graphics::Path::Close&)
    {
        if (!hasCurrent_)
            return;
        const double share = take(distanceBetween(current_, start_));
        // A full closing is written as a close, so the outline is joined at its start; a partial
        // one can only be an open line towards it.
        if (share >= 1)
            out_.close();
        else
            out_.lineTo(pointBetween(current_, start_, share));
        current_ = start_;
    }

    double budget_;
    double walked_ = 0;
    bool done_ = false;
    bool hasCurrent_ = false;
    Point current_;
    Point start_;
    graphics::Path out_;
};

} // namespace

double pathLength(const graphics::Path& path)
{
    return PathWalker(std::numeric_limits<double>::infinity()).walk(path);
}

graphics::Path trimmedPath(const graphics::Path& path, double fraction)
{
    // Written as a negation so that not-a-number also gives an empty path.
    if (!(fraction > 0))
        return {};
    if (fraction >= 1)
        return path;
    // Measuring and cutting use the same walker and so the same flattening, which keeps the budget
    // in step with the cut. Lines of 30 and 10 at a fraction of 0.5 give a budget of 20: the first
    // line stops at 20 and the second is dropped.
    PathWalker walker(pathLength(path) * fraction);
    walker.walk(path);
    return std::move(walker.result());
}

ShapeLayer::~ShapeLayer()
{
    // Sublayers may be held elsewhere and outlive this layer, so their raw pointers back to it are
    // cleared.
    for (const auto& layer : sublayers_)
        layer->superlayer_ = nullptr;
}

void ShapeLayer::setFrame(const Rect& frame)
{
    const bool resized = frame.size != frame_.size;
    frame_ = frame;
    // Runs after the new frame is stored, so an override reads the new bounds. A mere move does
    // not call it.
    if (resized)
        layoutSublayers();
}

void ShapeLayer::addSublayer(const std::shared_ptr<ShapeLayer>& layer)
{
    if (!layer || layer.get() == this)
        return;
    // `layer` may refer to an entry of the very list that the removal erases from; the copy keeps
    // both the pointer and the object alive.
    const auto keep = layer;
    keep->removeFromSuperlayer();
    keep->superlayer_ = this;
    sublayers_.push_back(keep);
}

void ShapeLayer::removeFromSuperlayer()
{
    ShapeLayer* parent = superlayer_;
    if (!parent)
        return;
    superlayer_ = nullptr;
    auto& list = parent->sublayers_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& layer) { return layer.get() == this; });
    if (it == list.end())
        return;
    // The superlayer may have held the last reference: this layer ends with `keep`.
    const auto keep = *it;
    list.erase(it);
}

void ShapeLayer::addAnimation(LayerAnimation animation, std::string key)
{
    // presentationStrokeEnd divides by the duration, so a zero or negative one must not get
    // through.
    if (animation.duration <= 0)
        animation.duration = kDefaultAnimationDuration;
    animations_.add(std::move(animation), std::move(key));
}

const LayerAnimation* ShapeLayer::animationForKey(const std::string& key) const { return animations_.forKey(key); }

std::vector<std::string> ShapeLayer::animationKeys() const { return animations_.keys(); }

void ShapeLayer::removeAnimation(const std::string& key) { animations_.remove(key); }

void ShapeLayer::removeAllAnimations() { animations_.removeAll(); }

double ShapeLayer::presentationStrokeEnd() const
{
    const LayerAnimations::Running* latest = nullptr;
    for (const auto& [key, running] : animations_.running()) {
        const auto& a = running.animation;
        // Several keys may animate the stroke end at once; the one with the highest serial wins.
        if (a.kind == LayerAnimation::Kind::Basic && a.keyPath == "strokeEnd"
            && (!latest || running.serial > latest->serial))
            latest = &running;
    }
    if (!latest)
        return strokeEnd_;
    const LayerAnimation& a = latest->animation;
    const double from = a.fromValue.value_or(strokeEnd_);
    // An explicit end value goes before a relative one: from 0.2 by 0.5 ends at 0.7. With neither,
    // the animation runs to the model value.
    const double to = a.toValue ? *a.toValue : a.byValue ? from + *a.byValue : strokeEnd_;
    const double elapsed = foundation::Clock::monotonic() - latest->startTime - a.beginTime;
    if (elapsed < 0)
        return strokeEnd_;
    const double cycle = a.duration * (a.autoreverses ? 2 : 1);
    double t;
    // `elapsed` already leaves out the begin time, so it is taken off the total as well.
    if (elapsed >= a.totalDuration() - a.beginTime) {
        // Over but kept (not removed on completion): held at its end only when it fills forwards.
        if (a.fillMode != "forwards" && a.fillMode != "both")
            return strokeEnd_;
        // An autoreversing animation finishes back where it began.
        t = a.autoreverses ? 0 : 1;
    } else {
        const double within = std::fmod(elapsed, cycle);
        // The second half of an autoreversing cycle runs backwards: with a duration of 2 and 3
        // seconds elapsed, t is 2 - 3/2 = 0.5.
        t = within <= a.duration ? within / a.duration : 2 - within / a.duration;
    }
    return from + (to - from) * applyCurve(curveNamed(a.timingFunction), t);
}

void ShapeLayer::draw(graphics::Context& context) const
{
    if (hidden_)
        return;
    // The guard spans the sublayers too, so offsets add up: a sublayer at (5, 5) in a layer at
    // (10, 20) draws at (15, 25).
    graphics::Context::StateGuard guard(context);
    context.translate(frame_.x(), frame_.y());
    if (backgroundColor_.alpha > 0) {
        context.setFillColor(backgroundColor_);
        context.fillRect(bounds());
    }
    if (!path_.isEmpty()) {
        if (fillColor_.alpha > 0) {
            context.setFillColor(fillColor_);
            // The fill takes the whole path; only the stroke is trimmed.
            context.fill(path_);
        }
        const double end = presentationStrokeEnd();
        if (strokeColor_.alpha > 0 && lineWidth_ > 0 && end > 0) {
            context.setStrokeColor(strokeColor_);
            context.setLineWidth(lineWidth_);
            context.setLineCap(lineCap_);
            context.setLineJoin(lineJoin_);
            context.stroke(trimmedPath(path_, end));
        }
    }
    for (const auto& layer : sublayers_)
        layer->draw(context);
}

} // namespace kit
