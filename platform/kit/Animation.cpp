/*
 * Records block animations and reports when their time is over, without drawing intermediate
 * values. Animator::animate opens a Capture, runs the changes at once, and lets record add to the
 * innermost open Capture; the result becomes a Group that waits on a main run loop timer. View
 * transitions use the same groups for their completion. Everything shares one State that has no
 * lock, so calls must not come from several threads at the same time.
 */
#include "platform/kit/Animation.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/Timer.h"
#include "platform/foundation/process/Clock.h"
#include "platform/kit/View.h"

#include <algorithm>
#include <cmath>

namespace kit {
namespace {

// How many recorded animations the history keeps (at least).
constexpr std::size_t kHistoryLength = 1000;

// The animations of one block, from the block until its completion.
struct Group {
    std::vector<PropertyAnimation> animations;
    std::function<void(bool)> completion;
    // The running list owns the group and the group holds its timer, so the timer's callback keeps
    // only a weak pointer; a strong one could form a cycle.
    std::shared_ptr<foundation::Timer> timer;
    bool cancelled = false;
};

// An open animation block collecting changes.
struct Capture {
    double duration;
    double delay;
    AnimationOptions options;
    std::vector<PropertyAnimation> animations;
};

struct State {
    bool enabled = true;
    int suppressed = 0; // depth of performWithoutAnimation
    // Points at Capture objects on the stack of animate, innermost last; an entry is valid only
    // while its block runs.
    std::vector<Capture*> captures;
    std::vector<std::shared_ptr<Group>> running;
    std::vector<PropertyAnimation> history;
    std::vector<ViewTransition> transitions;
};

State& state()
{
    static State s;
    return s;
}

// The caller must hold its own reference to the group, since erasing it from the running list may
// drop the only other one. The completion comes last, when the group is no longer listed, so it
// can start new animations or query the running ones.
void complete(const std::shared_ptr<Group>& group, bool finished)
{
    auto& running = state().running;
    std::erase(running, group);
    if (group->timer)
        group->timer->invalidate();
    if (auto completion = std::move(group->completion))
        completion(finished);
}

// Posting instead of calling lets the caller return before the completion runs, even when there is
// nothing to wait for. An empty completion posts nothing.
void postCompletion(std::function<void(bool)> completion, bool finished)
{
    if (completion)
        foundation::RunLoop::main().post([completion = std::move(completion), finished] { completion(finished); });
}

// A cubic Bézier timing curve through (0, 0), (x1, y1), (x2, y2), (1, 1).
double bezier(double x1, double y1, double x2, double y2, double t)
{
    auto coord = [](double p1, double p2, double s) {
        const double u = 1 - s;
        return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
    };
    auto slope = [](double p1, double p2, double s) {
        const double u = 1 - s;
        return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
    };
    // Newton's method finds the curve parameter s whose x equals the time t; the progress is the y
    // at that s. For ease-in-out at t = 0.5 the first guess already fits, and the result is 0.5.
    double s = t;
    for (int i = 0; i < 8; ++i) {
        const double dx = slope(x1, x2, s);
        // A flat slope would divide by almost zero. Ease-out at t = 0 is such a case: the loop
        // stops with s = 0 and the curve gives 0.
        if (std::abs(dx) < 1e-9)
            break;
        s = std::clamp(s - (coord(x1, x2, s) - t) / dx, 0.0, 1.0);
    }
    return coord(y1, y2, s);
}

} // namespace

AnimationCurve curveOf(AnimationOptions options)
{
    // CurveEaseOut is 2 << 16, so masking and shifting gives 2. A curve number from 4 to 15 also
    // passes the mask and falls to the default.
    switch ((options & AnimationOption::CurveMask) >> 16) {
    case 1:
        return AnimationCurve::EaseIn;
    case 2:
        return AnimationCurve::EaseOut;
    case 3:
        return AnimationCurve::Linear;
    default:
        return AnimationCurve::EaseInOut;
    }
}

double applyCurve(AnimationCurve curve, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    switch (curve) {
    case AnimationCurve::Linear:
        return t;
    case AnimationCurve::EaseIn:
        return bezier(0.42, 0, 1, 1, t);
    case AnimationCurve::EaseOut:
        return bezier(0, 0, 0.58, 1, t);
    case AnimationCurve::EaseInOut:
        return bezier(0.42, 0, 0.58, 1, t);
    }
    return t;
}

double LayerAnimation::totalDuration() const
{
    // A repeat count of 0 means one run. With beginTime 1, duration 0.5, two repeats and
    // autoreverse, the total is 1 + 0.5 * 2 * 2 = 3.
    const double repeats = repeatCount > 0 ? double(repeatCount) : 1.0;
    if (repeats >= 1e9)
        return std::numeric_limits<double>::infinity();
    return beginTime + duration * repeats * (autoreverses ? 2 : 1);
}

void Animator::animate(double duration, double delay, AnimationOptions options,
    const std::function<void()>& animations, std::function<void(bool)> completion)
{
    auto& s = state();
    // The changes must still be applied when animations are off; record then drops them by the
    // same test.
    if (!s.enabled || s.suppressed > 0) {
        if (animations)
            animations();
        postCompletion(std::move(completion), true);
        return;
    }
    Capture capture{std::max(duration, 0.0), std::max(delay, 0.0), options, {}};
    // In nested blocks the inner Capture is on top, so its changes take the inner duration and
    // options, and the outer block resumes collecting after the pop.
    s.captures.push_back(&capture);
    if (animations)
        animations();
    s.captures.pop_back();

    const double total = capture.duration + capture.delay;
    for (const auto& animation : capture.animations)
        s.history.push_back(animation);
    // Trimming waits until the list passes 2000 and then cuts it to the latest 1000, so the costly
    // erase at the front happens rarely.
    if (s.history.size() > 2 * kHistoryLength)
        s.history.erase(s.history.begin(), s.history.end() - kHistoryLength);
    // Only the sum counts: a zero duration with a delay of 0.5 still waits on the timer. A block
    // that recorded nothing waits too, since its completion is timed all the same.
    if (total <= 0) {
        postCompletion(std::move(completion), true);
        return;
    }
    auto group = std::make_shared<Group>();
    group->animations = std::move(capture.animations);
    group->completion = std::move(completion);
    std::weak_ptr<Group> weak = group;
    // After a reset the group is gone and the lock fails. The cancelled flag is read when the
    // timer fires, so a group that lost only part of its animations still reports false.
    group->timer = foundation::RunLoop::main().postAfter(total, [weak] {
        if (auto g = weak.lock())
            complete(g, !g->cancelled);
    });
    s.running.push_back(std::move(group));
}

void Animator::setEnabled(bool enabled) { state().enabled = enabled; }
bool Animator::isEnabled() { return state().enabled; }

void Animator::performWithoutAnimation(const std::function<void()>& changes)
{
    auto& s = state();
    // A depth, not a flag, so that a nested call does not switch recording back on for the outer
    // one. Restore lowers it even if the changes throw.
    ++s.suppressed;
    struct Restore {
        ~Restore() { --state().suppressed; }
    } restore;
    changes();
}

void Animator::record(View& view, const char* property, const AnimatableValue& from, const AnimatableValue& to)
{
    auto& s = state();
    if (s.captures.empty() || s.suppressed > 0 || !s.enabled)
        return;
    auto weak = view.weak_from_this();
    if (weak.expired())
        return; // a view still being made is not animated
    Capture& capture = *s.captures.back();
    // A second change of one property in the same block keeps the first start value: alpha going 1
    // to 0.5 and then to 0 is recorded once, from 1 to 0.
    for (auto& animation : capture.animations) {
        if (animation.property == property && animation.view.lock().get() == &view) {
            animation.to = to;
            return;
        }
    }
    capture.animations.push_back(PropertyAnimation{std::move(weak), property, from, to, capture.duration, capture.delay,
        capture.options, foundation::Clock::monotonic()});
}

std::vector<PropertyAnimation> Animator::running()
{
    std::vector<PropertyAnimation> result;
    for (const auto& group : state().running)
        for (const auto& animation : group->animations)
            result.push_back(animation);
    return result;
}

const std::vector<PropertyAnimation>& Animator::history() { return state().history; }

const std::vector<ViewTransition>& Animator::transitions() { return state().transitions; }

// Lives here, beside the animation state it records into. The swap happens at once; only the
// completion waits for the duration (a running transition is a group without property
// animations, so reset forgets it and cancelAnimations leaves it alone). Transitions are recorded
// even with animations switched off, which only make the completion come on the next loop turn.
void View::transitionFromView(const std::shared_ptr<View>& from, const std::shared_ptr<View>& to, double duration,
    AnimationOptions options, std::function<void(bool)> completion)
{
    auto& s = state();
    if (from && to && from != to) {
        if (View* parent = from->superview()) {
            auto keep = from; // the superview lets go of it below
            // insertSubview allows for `to` leaving an earlier place under the same superview.
            const std::size_t index = parent->indexOfSubview(from.get());
            from->removeFromSuperview();
            parent->insertSubview(to, index);
        }
    }
    // Recorded even when no swap took place, for example when one of the views is null.
    s.transitions.push_back(ViewTransition{from, to, std::max(duration, 0.0), options, foundation::Clock::monotonic()});
    if (s.transitions.size() > 2 * kHistoryLength)
        s.transitions.erase(s.transitions.begin(), s.transitions.end() - kHistoryLength);

    if (!s.enabled || s.suppressed > 0 || duration <= 0) {
        postCompletion(std::move(completion), true);
        return;
    }
    auto group = std::make_shared<Group>();
    group->completion = std::move(completion);
    std::weak_ptr<Group> weak = group;
    group->timer = foundation::RunLoop::main().postAfter(duration, [weak] {
        if (auto g = weak.lock())
            complete(g, !g->cancelled);
    });
    s.running.push_back(std::move(group));
}

void Animator::cancelAnimations(const View& view)
{
    // Iterates over a copy because complete erases from the running list; the copy also keeps each
    // group alive through that call.
    for (const auto& group : std::vector(state().running)) {
        const auto before = group->animations.size();
        std::erase_if(group->animations, [&](const PropertyAnimation& a) {
            auto v = a.view.lock();
            // Records of views that no longer exist go too; left in, they would keep a group from
            // becoming empty.
            return !v || v.get() == &view;
        });
        if (group->animations.size() == before)
            continue;
        // If other views still have animations in the group, it runs on to its timer and then
        // reports false.
        group->cancelled = true;
        if (group->animations.empty()) {
            // Taken out before complete, which then only unlists the group and stops the timer.
            // The callback goes through the loop, so it cannot run inside this call.
            auto completion = std::move(group->completion);
            complete(group, false);
            postCompletion(std::move(completion), false);
        }
    }
}

void Animator::reset()
{
    auto& s = state();
    // Timers are stopped before the state is replaced. The new State also switches animations back
    // on and sets the suppression depth to 0.
    for (const auto& group : s.running)
        if (group->timer)
            group->timer->invalidate();
    s = State{};
}

} // namespace kit
