#pragma once

// The bottom bar of the province screen: "找不到自己的学校?" and a green-bordered "点击试用"
// button whose tap tells the delegate (which opens the trial registration).
#include "platform/kit/View.h"

#include <memory>

namespace kit {
class Button;
class Label;
} // namespace kit

class LumoKestrumChooseSchoolBottomViewDelegate {
public:
    virtual ~LumoKestrumChooseSchoolBottomViewDelegate() = default;
    virtual void didSelectButtonSiganl() {}
};

class LumoKestrumChooseSchoolBottomView : public kit::View {
public:
    static constexpr graphics::Color kTrialGreen = graphics::Color::rgb(48, 201, 88);

    explicit LumoKestrumChooseSchoolBottomView(const kit::Rect& frame);

    std::shared_ptr<LumoKestrumChooseSchoolBottomViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoKestrumChooseSchoolBottomViewDelegate>& delegate) { delegate_ = delegate; }
    const std::shared_ptr<kit::Label>& tipLabel() const { return label_; }
    const std::shared_ptr<kit::Button>& trialButton() const { return button_; }

private:
    void select();

    std::weak_ptr<LumoKestrumChooseSchoolBottomViewDelegate> delegate_;
    std::shared_ptr<kit::Label> label_;
    std::shared_ptr<kit::Button> button_;
};
