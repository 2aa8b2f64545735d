#pragma once

// The strip of four buttons at the top of the class detail: sign-in, notices, questions and
// answers, introduction, each centred in one of four equal columns of a white bar as wide as
// the screen and 100 high. Where buttons overlap (narrow screens) the later, right-hand one
// takes the tap. Every tap goes to the delegate with the button; its tag (1 to 4) says which.
// Main thread only.
#include "training/LumoManageClassWidgetButton.h"

#include "platform/kit/View.h"

#include <memory>
#include <vector>

class LumoManageClassWidgetViewDelegate {
public:
    virtual ~LumoManageClassWidgetViewDelegate() = default;
    virtual void clickManageClassWidgetButton(LumoManageClassWidgetButton& button) = 0;
};

class LumoManageClassWidgetView : public kit::View {
public:
    static constexpr double kHeight = 100;
    static constexpr int kSignTag = 1;
    static constexpr int kNoticeTag = 2;
    static constexpr int kAskTag = 3;
    static constexpr int kIntroTag = 4;

    LumoManageClassWidgetView();
    // The bar and its four buttons.
    static std::shared_ptr<LumoManageClassWidgetView> init();

    const std::shared_ptr<LumoManageClassWidgetButton>& signButton() const { return signButton_; }
    const std::shared_ptr<LumoManageClassWidgetButton>& noticeButton() const { return noticeButton_; }
    const std::shared_ptr<LumoManageClassWidgetButton>& askButton() const { return askButton_; }
    const std::shared_ptr<LumoManageClassWidgetButton>& introButton() const { return introButton_; }
    // All four, in bar order.
    const std::vector<std::shared_ptr<LumoManageClassWidgetButton>>& widgetButtons() const { return widgetButtons_; }

    std::weak_ptr<LumoManageClassWidgetViewDelegate> delegate;

    void clickWidgetButton(LumoManageClassWidgetButton& button);

private:
    std::shared_ptr<LumoManageClassWidgetButton> signButton_;
    std::shared_ptr<LumoManageClassWidgetButton> noticeButton_;
    std::shared_ptr<LumoManageClassWidgetButton> askButton_;
    std::shared_ptr<LumoManageClassWidgetButton> introButton_;
    std::vector<std::shared_ptr<LumoManageClassWidgetButton>> widgetButtons_;
};
