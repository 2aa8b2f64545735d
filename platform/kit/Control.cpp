/*
 * Turns touches into control events and runs the actions registered for them. The touch handlers
 * call the tracking hooks, then update the highlight, and send events last, so actions see the new
 * state. The state setters ignore a value that is already set, so stateDidChange() runs only for
 * real changes. While disabled, the control hands its touches to View's handlers and sends nothing
 * from here.
 */
#include "platform/kit/Control.h"

#include <algorithm>

namespace kit {
namespace {

// How far outside its bounds a tracked touch still counts as inside.
constexpr double kTrackingSlack = 70;

} // namespace

void Control::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    setNeedsDisplay();
    stateDidChange();
}

void Control::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    setNeedsDisplay();
    stateDidChange();
}

void Control::setHighlighted(bool highlighted)
{
    if (highlighted == highlighted_)
        return;
    highlighted_ = highlighted;
    setNeedsDisplay();
    stateDidChange();
}

ControlState Control::state() const
{
    // The bits add up: a disabled, selected control gives 2 | 4 = 6.
    ControlState state = ControlStates::Normal;
    if (highlighted_)
        state |= ControlStates::Highlighted;
    if (!enabled_)
        state |= ControlStates::Disabled;
    if (selected_)
        state |= ControlStates::Selected;
    return state;
}

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment alignment)
{
    horizontalAlignment_ = alignment;
    setNeedsLayout();
}

void Control::setContentVerticalAlignment(ContentVerticalAlignment alignment)
{
    verticalAlignment_ = alignment;
    setNeedsLayout();
}

void Control::addAction(ControlEvents events, Action action, const void* owner)
{
    // An empty std::function would throw when called, so it is not stored.
    if (action)
        targets_.push_back({events, std::move(action), owner});
}

void Control::removeActions(const void* owner, ControlEvents events)
{
    // Only the given events are taken away: removing TouchDown (1) from an action registered for
    // 65 leaves TouchUpInside (64), and the entry stays until no bits remain. A null owner matches
    // the actions added without one.
    for (auto& target : targets_)
        if (target.owner == owner)
            target.events &= ~events;
    std::erase_if(targets_, [](const Target& t) { return t.events == 0; });
}

ControlEvents Control::allControlEvents() const
{
    ControlEvents events = 0;
    for (const auto& target : targets_)
        events |= target.events;
    return events;
}

void Control::sendActions(ControlEvents events)
{
    // Keeps the control alive if an action drops the last outside reference to it; lock() gives
    // null rather than throwing when no shared pointer owns the control.
    auto keep = weak_from_this().lock();
    // Iterates over a copy, because an action may add or remove actions. One removed during the
    // send still runs this time, and one added waits for the next send.
    for (const auto& target : std::vector(targets_))
        if (target.events & events)
            target.action(*this);
}

bool Control::isInsideWithSlack(const Touch& touch) const
{
    // Negative insets grow the rectangle on each side, so a 100 by 40 control accepts touches in a
    // 240 by 180 area.
    return bounds().insetBy(-kTrackingSlack, -kTrackingSlack).contains(touch.locationIn(this));
}

void Control::touchesBegan(const Touches& touches)
{
    if (!enabled_) {
        View::touchesBegan(touches);
        return;
    }
    const Touch& touch = *touches.front();
    // Returning false only stops the later tracking hooks; highlight and events carry on for this
    // touch.
    tracking_ = beginTracking(touch);
    touchInside_ = true;
    setHighlighted(true);
    // Both bits go out in one send, so an action registered for both runs once.
    sendActions(touch.tapCount() > 1 ? ControlEvent::TouchDown | ControlEvent::TouchDownRepeat : ControlEvent::TouchDown);
}

void Control::touchesMoved(const Touches& touches)
{
    if (!enabled_) {
        View::touchesMoved(touches);
        return;
    }
    const Touch& touch = *touches.front();
    if (tracking_)
        tracking_ = continueTracking(touch);
    const bool inside = isInsideWithSlack(touch);
    ControlEvents events = inside ? ControlEvent::TouchDragInside : ControlEvent::TouchDragOutside;
    // Crossing the edge adds to the drag event: leaving sends TouchDragOutside | TouchDragExit, 8
    // | 32 = 40.
    if (inside != touchInside_)
        events |= inside ? ControlEvent::TouchDragEnter : ControlEvent::TouchDragExit;
    touchInside_ = inside;
    setHighlighted(inside);
    sendActions(events);
}

void Control::touchesEnded(const Touches& touches)
{
    if (!enabled_) {
        View::touchesEnded(touches);
        return;
    }
    const Touch& touch = *touches.front();
    if (tracking_)
        endTracking(touch);
    tracking_ = false;
    touchInside_ = isInsideWithSlack(touch);
    setHighlighted(false);
    sendActions(touchInside_ ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
    // Cleared only after the send, so actions can still ask isTouchInside() about the touch that
    // just ended.
    touchInside_ = false;
}

void Control::touchesCancelled(const Touches& touches)
{
    if (!enabled_) {
        View::touchesCancelled(touches);
        return;
    }
    if (tracking_)
        cancelTracking();
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    sendActions(ControlEvent::TouchCancel);
}

std::string Control::stateDescription() const
{
    std::string words;
    auto add = [&](const char* word) {
        if (!words.empty())
            words += ' ';
        words += word;
    };
    if (!enabled_)
        add("disabled");
    if (selected_)
        add("selected");
    if (highlighted_)
        add("highlighted");
    return words;
}

} // namespace kit
