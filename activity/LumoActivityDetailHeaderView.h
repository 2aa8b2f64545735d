#pragma once

// The header of the activity detail page: the activity's name, a hairline, the time window,
// the share button (only for an activity with an address), the join button ("参与活动", or
// "已参与活动" in grey once the user has taken part), the description and a grey band. Laid out
// by frame at the screen's width when made; its height ends below the band.
//
// A tap on the join button asks the service whether the user has taken part (entry kind = the
// header's opening tag, entered object = the flow context's enter object) under a loading
// overlay on the key window, then tells the delegate the passed state. The request ends with
// the header.
#include "foundations/activity/LumoActivityCompleteInfo.h"
#include "foundations/activity/LumoActivityManagerItemInfo.h"

#include "api/LumoTransferKeeper.h"

#include "platform/graphics/Color.h"
#include "platform/kit/View.h"

#include <memory>

namespace kit {
class Button;
class Control;
class Label;
} // namespace kit

class LumoActivityDetailHeaderViewDelegate {
public:
    virtual ~LumoActivityDetailHeaderViewDelegate() = default;
    // ActivityHeaderDidClick:withSubjectInfo:WithActivityWhetherPassed:, when answered.
    virtual void ActivityHeaderDidClick(
        kit::Button& /*button*/, const std::shared_ptr<LumoActivityManagerItemInfo>& /*info*/, long long /*passed*/)
    {
    }
    virtual bool answersActivityHeaderDidClick() const { return false; }
};

class LumoActivityDetailHeaderView : public kit::View {
public:
    static constexpr const char* kJoinTitle = "参与活动";
    static constexpr const char* kJoinedTitle = "已参与活动";
    static constexpr const char* kShareTitle = "活动";
    static constexpr const char* kLoadingText = "正在加载中…";
    static constexpr graphics::Color kJoinedColor = graphics::Color::rgb(204, 204, 204);
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(229, 229, 229);
    static constexpr graphics::Color kTimeColor = graphics::Color::rgb(153, 153, 153);
    static constexpr graphics::Color kDescriptionColor = graphics::Color::rgb(102, 102, 102);
    static constexpr graphics::Color kBandColor = graphics::Color::rgb(238, 238, 238);

    LumoActivityDetailHeaderView() = default;
    ~LumoActivityDetailHeaderView() override;
    // initWithSubjectInfo:
    static std::shared_ptr<LumoActivityDetailHeaderView> initWithSubjectInfo(
        std::shared_ptr<LumoActivityManagerItemInfo> info);

    std::shared_ptr<LumoActivityManagerItemInfo> info;
    std::weak_ptr<LumoActivityDetailHeaderViewDelegate> delegate;
    unsigned long lumoExamBackTypeTag = 0;
    std::shared_ptr<LumoActivityCompleteInfo> activityCompleteInfo;

    const std::shared_ptr<kit::Button>& attendButton() const { return attendButton_; }
    const std::shared_ptr<kit::Button>& attendshareBtn() const { return attendshareBtn_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<kit::Label>& descriptionLabel() const { return descriptionLabel_; }

    // The join check and the delegate call (see above).
    void attendAction(kit::Control& control);
    // The share sheet of the activity's picture, name, description and address.
    void clickSharedButton(kit::Control& control);

private:
    void build();

    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::View> lineView_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::Button> attendshareBtn_;
    std::shared_ptr<kit::Button> attendButton_;
    std::shared_ptr<kit::Label> descriptionLabel_;
    std::shared_ptr<kit::View> bandView_;
    LumoTransferKeeper transfers_;
};
