#pragma once

// The base of controls: enabled, selected and highlighted state, and actions per control event.
//
// A control tracks the touch that begins on it: touch down, drags inside and outside (with 70
// points of slack around the bounds), touch up inside or outside, cancel. Actions run in the
// order they were added. A disabled control leaves its touches to the responders behind it, and
// an enabled one takes single taps before the tap recognisers of its ancestors.
#include "platform/kit/View.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace kit {

// Control states with the phone's values (combinations are or-ed).
using ControlState = unsigned;
namespace ControlStates {
constexpr ControlState Normal = 0;
constexpr ControlState Highlighted = 1 << 0;
constexpr ControlState Disabled = 1 << 1;
constexpr ControlState Selected = 1 << 2;
} // namespace ControlStates

// Control events with the phone's values.
using ControlEvents = std::uint32_t;
namespace ControlEvent {
constexpr ControlEvents TouchDown = 1 << 0;
constexpr ControlEvents TouchDownRepeat = 1 << 1;
constexpr ControlEvents TouchDragInside = 1 << 2;
constexpr ControlEvents TouchDragOutside = 1 << 3;
constexpr ControlEvents TouchDragEnter = 1 << 4;
constexpr ControlEvents TouchDragExit = 1 << 5;
constexpr ControlEvents TouchUpInside = 1 << 6;
constexpr ControlEvents TouchUpOutside = 1 << 7;
constexpr ControlEvents TouchCancel = 1 << 8;
constexpr ControlEvents ValueChanged = 1 << 12;
constexpr ControlEvents EditingDidBegin = 1 << 16;
constexpr ControlEvents EditingChanged = 1 << 17;
constexpr ControlEvents EditingDidEnd = 1 << 18;
constexpr ControlEvents EditingDidEndOnExit = 1 << 19;
constexpr ControlEvents AllTouchEvents = 0x0FFF;
constexpr ControlEvents AllEditingEvents = 0xF0000;
constexpr ControlEvents AllEvents = 0xFFFFFFFF;
} // namespace ControlEvent

enum class ContentHorizontalAlignment { Center = 0, Left = 1, Right = 2, Fill = 3 };
enum class ContentVerticalAlignment { Center = 0, Top = 1, Bottom = 2, Fill = 3 };

class Control : public View {
public:
    using Action = std::function<void(Control&)>;

    using View::View;

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    ControlState state() const;
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    ContentHorizontalAlignment contentHorizontalAlignment() const { return horizontalAlignment_; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment alignment);
    ContentVerticalAlignment contentVerticalAlignment() const { return verticalAlignment_; }
    void setContentVerticalAlignment(ContentVerticalAlignment alignment);

    // Adds an action for the events; `owner` groups actions for removal. Subclasses may
    // intercept it (a control that keeps one value-changed target).
    virtual void addAction(ControlEvents events, Action action, const void* owner = nullptr);
    // A method of a target held weakly: nothing happens once the target is gone.
    template <class T>
    void addTarget(const std::shared_ptr<T>& target, void (T::*method)(Control&), ControlEvents events)
    {
        std::weak_ptr<T> weak = target;
        addAction(
            events,
            [weak, method](Control& control) {
                if (auto t = weak.lock())
                    ((*t).*method)(control);
            },
            target.get());
    }
    void removeActions(const void* owner, ControlEvents events = ControlEvent::AllEvents);
    // The events some action listens to.
    ControlEvents allControlEvents() const;
    // Runs the actions of the events, in the order they were added.
    void sendActions(ControlEvents events);

    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;
    bool takesTapsBeforeAncestors() const override { return enabled_; }
    std::string stateDescription() const override;

protected:
    // Tracking hooks; beginTracking returns false to stop tracking the touch.
    virtual bool beginTracking(const Touch&) { return true; }
    virtual bool continueTracking(const Touch&) { return true; }
    virtual void endTracking(const Touch&) {}
    virtual void cancelTracking() {}
    // Called after enabled, selected or highlighted changed.
    virtual void stateDidChange() {}

private:
    bool isInsideWithSlack(const Touch& touch) const;

    struct Target {
        ControlEvents events;
        Action action;
        const void* owner;
    };
    std::vector<Target> targets_;
    ContentHorizontalAlignment horizontalAlignment_ = ContentHorizontalAlignment::Center;
    ContentVerticalAlignment verticalAlignment_ = ContentVerticalAlignment::Center;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
};

} // namespace kit
