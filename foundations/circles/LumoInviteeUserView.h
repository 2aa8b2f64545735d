#pragma once

// The panel of the topic editor that shows the mentioned colleagues as a row of blue "@name"
// labels in a sideways-scrolling strip, with the add button under it. The add button asks the
// owner to open the member picker; a tap on the strip asks whether to remove every mentioned
// colleague ("是否删除@成员"), and "确定" blanks the labels, empties the ids and hands the owner
// the list. The panel works on the list its owner gives it, not on a copy. Main thread only.
#include "platform/kit/View.h"

#include "platform/foundation/values/Number.h"

#include <memory>
#include <vector>

namespace kit {
class Button;
class Label;
class ScrollView;
} // namespace kit
class LumoCreatorInfo;
class LumoInviteeUserView;

class LumoInviteeUserViewDelegate {
public:
    virtual ~LumoInviteeUserViewDelegate() = default;
    // The add button was tapped.
    virtual void LumoInviteeAddUserView(LumoInviteeUserView& /*view*/) {}
    // The removal of all mentioned colleagues was confirmed; `infos` is the panel's list. The
    // operation bears the panel's class name, so overrides name the class as `class LumoInviteeUserView`.
    virtual void LumoInviteeUserView(
        class LumoInviteeUserView& /*view*/, const std::shared_ptr<std::vector<std::shared_ptr<LumoCreatorInfo>>>& /*infos*/)
    {
    }
};

class LumoInviteeUserView : public kit::View {
public:
    using Members = std::vector<std::shared_ptr<LumoCreatorInfo>>;

    static constexpr double kStripTop = 10;
    static constexpr double kFirstLabelLeft = 10;
    static constexpr double kLabelSpacing = 8;
    static constexpr double kLabelMeasureWidth = 250;
    static constexpr double kButtonLeft = 10;
    static constexpr double kButtonGap = 20;
    static constexpr kit::Size kButtonSize{90, 32};
    static constexpr const char* kButtonImageName = "inbutton";

    LumoInviteeUserView(kit::Size size, std::shared_ptr<Members> invitees);
    static std::shared_ptr<LumoInviteeUserView> initWithSize(kit::Size size, std::shared_ptr<Members> invitees)
    {
        return std::make_shared<LumoInviteeUserView>(size, std::move(invitees));
    }

    const std::shared_ptr<Members>& invitees() const { return invitees_; }
    // Keeps the list; an empty or absent one takes every label out of the strip, a non-empty
    // one lays a label per entry from the strip's start.
    void setInvitees(std::shared_ptr<Members> invitees);
    const std::vector<foundation::Number>& inviteeIds() const { return inviteeIds_; }
    const std::vector<std::shared_ptr<kit::Label>>& labelArray() const { return labelArray_; }
    const std::shared_ptr<kit::Label>& inviteeLabel() const { return inviteeLabel_; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<kit::Button>& inviteButton() const { return inviteButton_; }
    std::shared_ptr<LumoInviteeUserViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoInviteeUserViewDelegate>& delegate) { delegate_ = delegate; }

    // An "@name " label of the invitee, sized to its text.
    static std::shared_ptr<kit::Label> nameLabel(const LumoCreatorInfo& invitee);

private:
    // Lays a label per invitee along the strip and sizes the strip to them; the labels made go
    // to `made`.
    void layLabels(std::vector<std::shared_ptr<kit::Label>>& made);
    void placeButton();
    void stripTapped();
    void addTapped();

    std::shared_ptr<Members> invitees_;
    std::vector<foundation::Number> inviteeIds_;
    std::vector<std::shared_ptr<kit::Label>> labelArray_;
    std::shared_ptr<kit::Label> inviteeLabel_;
    std::shared_ptr<kit::ScrollView> scrollView_;
    std::shared_ptr<kit::Button> inviteButton_;
    std::weak_ptr<LumoInviteeUserViewDelegate> delegate_;
};
