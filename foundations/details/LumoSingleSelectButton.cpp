/*
 * Links buttons into a group in which selecting one clears the others, or, in multiple mode, lets
 * each be switched on its own. There is no group object: a button keeps weak references to its
 * fellows, and a call on one member spreads group-wide settings to the rest. A flag shared by all
 * groups marks such a spread, so that the nested calls just store their value and do not spread it
 * again. A tap goes through touchDown to setSelected, which applies the rule of the current mode.
 */
#include "foundations/details/LumoSingleSelectButton.h"

#include "platform/kit/ImageView.h"

namespace {

// Set while a group-wide change spreads to the members; main thread only.
bool singleSelectGroupModifying = false;

} // namespace

LumoSingleSelectButton::LumoSingleSelectButton()
    : LumoSingleSelectButton(kit::Rect{})
{
}

LumoSingleSelectButton::LumoSingleSelectButton(const kit::Rect& frame)
    : kit::Button(frame)
{
    initRadioButton();
}

void LumoSingleSelectButton::initRadioButton()
{
    // The cast is valid because the action is registered on this very button.
    addAction(
        kit::ControlEvent::TouchUpInside,
        [](kit::Control& control) { static_cast<LumoSingleSelectButton&>(control).touchDown(); }, this);
}

// Needs a button owned by a shared_ptr, so groups are linked after construction, not within it.
std::shared_ptr<LumoSingleSelectButton> LumoSingleSelectButton::selfAsRadio()
{
    return std::static_pointer_cast<LumoSingleSelectButton>(shared_from_this());
}

void LumoSingleSelectButton::groupModifing(bool modifying) { singleSelectGroupModifying = modifying; }

bool LumoSingleSelectButton::isGroupModifing() { return singleSelectGroupModifying; }

// --- Group ------------------------------------------------------------------------------------

LumoSingleSelectButton::Buttons LumoSingleSelectButton::otherButtons() const
{
    // Members that have been destroyed are left out; the others are held strongly while the caller
    // walks the list.
    Buttons buttons;
    for (const auto& weak : otherButtons_)
        if (auto button = weak.lock())
            buttons.push_back(std::move(button));
    return buttons;
}

void LumoSingleSelectButton::setOtherButtons(const Buttons& buttons)
{
    // The outer call gives the members their lists. For A with {B, C}, B receives {C, A} and C
    // receives {B, A}; their nested calls see the flag and skip this block, and A then stores {B,
    // C} below.
    if (!isGroupModifing()) {
        groupModifing(true);
        const auto self = selfAsRadio();
        for (const auto& member : buttons) {
            if (!member)
                continue;
            Buttons theirs;
            for (const auto& other : buttons)
                if (other && other != member)
                    theirs.push_back(other);
            theirs.push_back(self);
            member->setOtherButtons(theirs);
        }
        groupModifing(false);
    }
    // Replaces the former list. The button itself is left out, or deselecting the others would
    // clear the one just selected.
    otherButtons_.clear();
    for (const auto& button : buttons)
        if (button && button.get() != this)
            otherButtons_.push_back(button);
}

void LumoSingleSelectButton::setMultipleSelectionEnabled(bool enabled)
{
    // Spreads as in setOtherButtons. It reaches the members known now, so link the group first:
    // linking does not pass the mode on.
    if (!isGroupModifing()) {
        groupModifing(true);
        for (const auto& member : otherButtons())
            member->setMultipleSelectionEnabled(enabled);
        groupModifing(false);
    }
    multipleSelectionEnabled_ = enabled;
}

// --- Selection --------------------------------------------------------------------------------

void LumoSingleSelectButton::setSelected(bool selected)
{
    // In multiple mode the argument is ignored and the state flips, so a second tap clears a
    // button. In single mode a second tap leaves it selected.
    if (multipleSelectionEnabled_) {
        kit::Button::setSelected(!isSelected());
        return;
    }
    kit::Button::setSelected(selected);
    if (selected)
        deselectOtherButtons();
}

// Passing false ends the chain: in single mode a member that is cleared does not call back into
// the group.
void LumoSingleSelectButton::deselectOtherButtons()
{
    for (const auto& member : otherButtons())
        member->setSelected(false);
}

std::shared_ptr<LumoSingleSelectButton> LumoSingleSelectButton::selectedButton()
{
    // Several buttons may be selected in this mode, so there is no single answer; selectedButtons
    // serves both modes.
    if (multipleSelectionEnabled_)
        return nullptr;
    if (isSelected())
        return selfAsRadio();
    for (const auto& member : otherButtons())
        if (member->isSelected())
            return member;
    return nullptr;
}

LumoSingleSelectButton::Buttons LumoSingleSelectButton::selectedButtons()
{
    Buttons selected;
    if (isSelected())
        selected.push_back(selfAsRadio());
    for (const auto& member : otherButtons())
        if (member->isSelected())
            selected.push_back(member);
    return selected;
}

void LumoSingleSelectButton::touchDown() { setSelected(true); }

// --- Look -------------------------------------------------------------------------------------

void LumoSingleSelectButton::setIcon(graphics::Image icon)
{
    icon_ = std::move(icon);
    setImage(icon_, kit::ControlStates::Normal);
}

void LumoSingleSelectButton::setIconSelected(graphics::Image icon)
{
    iconSelected_ = std::move(icon);
    setImage(iconSelected_, kit::ControlStates::Selected);
    // The combined state is set too, so a selected button keeps this icon while pressed.
    setImage(iconSelected_, kit::ControlStates::Selected | kit::ControlStates::Highlighted);
}

void LumoSingleSelectButton::setIconOnRight(bool onRight)
{
    iconOnRight_ = onRight;
    // The insets are worked out in drawRect, so asking for a redraw is enough to apply the change.
    setNeedsDisplay();
}

void LumoSingleSelectButton::setMarginWidth(double width)
{
    marginWidth_ = width;
    setNeedsDisplay();
}

void LumoSingleSelectButton::drawRect(graphics::Context& context, const kit::Rect& rect)
{
    kit::Button::drawRect(context, rect);
    drawButton();
}

void LumoSingleSelectButton::drawButton()
{
    // A margin of 0 stands for the default, so a gap of zero cannot be asked for.
    const double gap = marginWidth_ == 0 ? kDefaultMarginWidth : marginWidth_;
    kit::EdgeInsets title{0, gap, 0, 0};
    kit::EdgeInsets image = imageEdgeInsets();
    if (iconOnRight_) {
        // For a button 200 wide, an icon of 20 and a gap of 10, the image insets are {0, 180, 0,
        // 0} and the title insets {0, -20, 0, 30}: the icon moves to the right edge and the title
        // takes its place.
        const double iconWidth = imageView()->frame().width();
        image = {0, frame().width() - iconWidth, 0, 0};
        title = {0, -iconWidth, 0, gap + iconWidth};
    }
    // Only a change lays the button out again.
    if (image != imageEdgeInsets())
        setImageEdgeInsets(image);
    if (title != titleEdgeInsets())
        setTitleEdgeInsets(title);
}
