#pragma once

// A push button that is one member of a radio group: the members know one another, selecting
// one clears the others, and the whole group can switch to check-box behaviour in which every
// member toggles on its own. It shows an icon (one picture when off, another when on) beside
// its title, on the left or on the right. Main thread only.
//
// The members are held weakly by one another (the view that shows them owns them), so a group
// never keeps itself alive.
#include "platform/graphics/Image.h"
#include "platform/kit/Button.h"

#include <memory>
#include <vector>

class LumoSingleSelectButton : public kit::Button {
public:
    using Buttons = std::vector<std::shared_ptr<LumoSingleSelectButton>>;

    // The gap between icon and title when marginWidth is 0.
    static constexpr double kDefaultMarginWidth = 5;

    // A button of no size (the plain init).
    LumoSingleSelectButton();
    // initWithFrame: the button's own set-up, then initRadioButton.
    explicit LumoSingleSelectButton(const kit::Rect& frame);

    // True only while a group-wide change is being spread to the members.
    static void groupModifing(bool modifying);
    static bool isGroupModifing();

    // The other members of the group (never this button), in the order they were given.
    Buttons otherButtons() const;
    // Links the group both ways: every member of the list gets the list with this button added
    // at the end and itself removed.
    void setOtherButtons(const Buttons& buttons);

    const graphics::Image& icon() const { return icon_; }
    // The picture of the normal state.
    void setIcon(graphics::Image icon);
    const graphics::Image& iconSelected() const { return iconSelected_; }
    // The picture of the selected and of the selected-and-highlighted state.
    void setIconSelected(graphics::Image icon);

    bool iconOnRight() const { return iconOnRight_; }
    void setIconOnRight(bool onRight);
    // Gap between icon and title; 0 means kDefaultMarginWidth.
    double marginWidth() const { return marginWidth_; }
    void setMarginWidth(double width);

    bool multipleSelectionEnabled() const { return multipleSelectionEnabled_; }
    // Check-box behaviour, for the whole group.
    void setMultipleSelectionEnabled(bool enabled);

    // Check-box mode inverts the state whatever the flag; radio mode takes the flag and, when
    // it is true, clears the other members.
    void setSelected(bool selected) override;
    void deselectOtherButtons();
    // Radio mode: this button when selected, else the first selected member; check-box mode:
    // none.
    std::shared_ptr<LumoSingleSelectButton> selectedButton();
    // This button when selected, then the selected members, in order.
    Buttons selectedButtons();

    // A tap selects.
    void touchDown();

    void drawRect(graphics::Context& context, const kit::Rect& rect) override;
    // Places icon and title by the side and the gap.
    void drawButton();

private:
    void initRadioButton();
    std::shared_ptr<LumoSingleSelectButton> selfAsRadio();

    std::vector<std::weak_ptr<LumoSingleSelectButton>> otherButtons_;
    graphics::Image icon_;
    graphics::Image iconSelected_;
    bool iconOnRight_ = false;
    double marginWidth_ = 0;
    bool multipleSelectionEnabled_ = false;
};
