#pragma once

// Animations on the clock.
//
// A block animation runs its changes at once: the views take their final values immediately (as
// the phone's model layer does), and the Animator records each changed property with its old and
// new value, duration, delay and options. Its completion runs on the main run loop after delay +
// duration of clock time, with finished = false when the animation was cancelled first (a view's
// layer lost its animations). With animations switched off, or a duration of zero, the completion
// runs on the next turn of the loop.
//
// Layer animations (basic, key-frame, transition) are records kept on a layer under a key; they
// do not change model values. A finite one leaves its layer when its time is over and tells its
// stop callback.
#include "platform/graphics/Color.h"
#include "platform/kit/Geometry.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kit {

class View;

// Option bits with the phone's values; the curve sits in bits 16 to 19 so that a keyboard curve
// shifted left by 16 is an option.
using AnimationOptions = std::uint32_t;
namespace AnimationOption {
constexpr AnimationOptions LayoutSubviews = 1 << 0;
constexpr AnimationOptions AllowUserInteraction = 1 << 1;
constexpr AnimationOptions BeginFromCurrentState = 1 << 2;
constexpr AnimationOptions Repeat = 1 << 3;
constexpr AnimationOptions Autoreverse = 1 << 4;
constexpr AnimationOptions CurveEaseInOut = 0 << 16;
constexpr AnimationOptions CurveEaseIn = 1 << 16;
constexpr AnimationOptions CurveEaseOut = 2 << 16;
constexpr AnimationOptions CurveLinear = 3 << 16;
constexpr AnimationOptions CurveMask = 0xF << 16;
// View transitions, bits 20 to 23.
constexpr AnimationOptions TransitionNone = 0 << 20;
constexpr AnimationOptions TransitionFlipFromLeft = 1 << 20;
constexpr AnimationOptions TransitionFlipFromRight = 2 << 20;
constexpr AnimationOptions TransitionCurlUp = 3 << 20;
constexpr AnimationOptions TransitionCurlDown = 4 << 20;
constexpr AnimationOptions TransitionCrossDissolve = 5 << 20;
constexpr AnimationOptions TransitionFlipFromTop = 6 << 20;
constexpr AnimationOptions TransitionFlipFromBottom = 7 << 20;
constexpr AnimationOptions TransitionMask = 0xF << 20;
} // namespace AnimationOption

enum class AnimationCurve { EaseInOut = 0, EaseIn = 1, EaseOut = 2, Linear = 3 };

// The curve of a set of options (the default for bits that name no curve).
AnimationCurve curveOf(AnimationOptions options);
// Progress along a curve for a time fraction t in [0, 1].
double applyCurve(AnimationCurve curve, double t);

using AnimatableValue = std::variant<double, Point, Rect, Transform, graphics::Color, EdgeInsets>;

// One animated property of one view, as a block animation recorded it.
struct PropertyAnimation {
    std::weak_ptr<View> view;
    std::string property; // "frame", "alpha", "transform", "backgroundColor", "contentInset", ...
    AnimatableValue from;
    AnimatableValue to;
    double duration = 0;
    double delay = 0;
    AnimationOptions options = 0;
    double startTime = 0; // clock monotonic time the block ran
};

// One view transition (View::transitionFromView) as it was recorded.
struct ViewTransition {
    std::weak_ptr<View> from;
    std::weak_ptr<View> to;
    double duration = 0;
    AnimationOptions options = 0;
    double startTime = 0; // clock monotonic time of the call
};

// A layer animation: basic (from/to/by), key-frame (values at key times) or transition.
struct LayerAnimation {
    enum class Kind { Basic, Keyframe, Transition };
    Kind kind = Kind::Basic;
    std::string keyPath;  // "transform.rotation.z", "transform.scale", "opacity", ...
    std::optional<double> fromValue;
    std::optional<double> toValue;
    std::optional<double> byValue;
    std::vector<double> values;   // key-frame values
    std::vector<double> keyTimes; // key-frame times in [0, 1]
    std::string calculationMode = "linear";
    std::string timingFunction = "default"; // "linear", "easeIn", "easeOut", "easeInEaseOut"
    std::string transitionType;             // "fade", "push", "moveIn", "reveal"
    std::string transitionSubtype;          // "fromLeft", "fromRight", "fromTop", "fromBottom"
    double duration = 0.25;
    double beginTime = 0;
    float repeatCount = 0;
    bool autoreverses = false;
    bool cumulative = false;
    bool removedOnCompletion = true;
    std::string fillMode = "removed";
    // Called when the animation leaves its layer: finished is false when it was removed or replaced.
    std::function<void(bool finished)> didStop;

    // Total run time; infinite for a repeat count too large to end.
    double totalDuration() const;
};

class Animator {
public:
    static void animate(double duration, double delay, AnimationOptions options, const std::function<void()>& animations,
        std::function<void(bool)> completion);

    static void setEnabled(bool enabled);
    static bool isEnabled();
    static void performWithoutAnimation(const std::function<void()>& changes);

    // Called by views' setters; records the change when a block is open.
    static void record(View& view, const char* property, const AnimatableValue& from, const AnimatableValue& to);

    // Block animations whose time is not over.
    static std::vector<PropertyAnimation> running();
    // The property animations recorded since the last reset, oldest first (the latest thousand
    // at least).
    static const std::vector<PropertyAnimation>& history();
    // The view transitions since the last reset, oldest first (also those made while animations
    // are switched off).
    static const std::vector<ViewTransition>& transitions();
    // Cancels the running block animations of a view: their completions get finished = false.
    static void cancelAnimations(const View& view);
    // Forgets history and running animations without calling completions (between tests).
    static void reset();
};

} // namespace kit
