#pragma once

// A screen on which the user picks how many coins to give for a course: a question, a line, a
// single-choice row of amounts and a confirm button. The confirm action does nothing yet: no
// request exists to send the chosen amount to. Nothing opens the screen; rewarding in the app
// goes through the reward button and its sheet (comment/). Main thread only.
#include "foundations/details/LumoSingleSelectButton.h"

#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/ViewController.h"

#include <array>
#include <memory>
#include <vector>

class LumoCourseRewardViewController : public kit::ViewController {
public:
    static constexpr const char* kTitle = "青岚讲堂人气榜";
    static constexpr const char* kQuestion = "你认为该课程该打赏多少金币？";
    static constexpr const char* kSureTitle = "确实";
    static constexpr std::array<const char*, 5> kAmounts = {"5金币", "8金币", "10金币", "12金币", "14金币"};
    static constexpr const char* kIconName = "pc_aw";
    static constexpr const char* kSelectedIconName = "details_play";
    static constexpr double kQuestionFontSize = 17;
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(238, 238, 238);
    static constexpr kit::Size kSureSize{150, 45};

    LumoCourseRewardViewController() = default;

    void viewDidLoad() override;
    // The confirm action; empty.
    void sureButton();

    // The member that links the amounts; it shows nothing itself.
    const std::shared_ptr<LumoSingleSelectButton>& groupButton() const { return groupButton_; }
    const std::vector<std::shared_ptr<LumoSingleSelectButton>>& amountButtons() const { return amountButtons_; }
    const std::shared_ptr<kit::Button>& confirmButton() const { return confirmButton_; }

private:
    std::shared_ptr<LumoSingleSelectButton> groupButton_;
    std::vector<std::shared_ptr<LumoSingleSelectButton>> amountButtons_;
    std::shared_ptr<kit::Button> confirmButton_;
};
