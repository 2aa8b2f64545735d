#pragma once

// A button of the level summary's bottom bar: a title and, right after it, a smaller subtitle
// (the comment count), read together as one centred group. The title and the subtitle are
// white, and black on the discussion button ("关卡讨论"). Corners are rounded by 3 points.
// Main thread only.
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"

#include <memory>
#include <string>
#include <string_view>

class LumoSimpleButton : public kit::Button {
public:
    static constexpr double kCornerRadius = 3;
    static constexpr double kTitleFontSize = 15;
    static constexpr double kSubTitleFontSize = 12;
    static constexpr double kSubTitleHeight = 13;
    static constexpr double kSubTitleGap = 4;
    // The title whose labels turn black.
    static constexpr const char* kDarkTitle = "关卡讨论";

    explicit LumoSimpleButton(kit::Size size);
    static std::shared_ptr<LumoSimpleButton> initWithSize(kit::Size size);

    const std::shared_ptr<kit::Label>& customTitleLabel() const { return customTitleLabel_; }
    const std::shared_ptr<kit::Label>& subTitleLabel() const { return subTitleLabel_; }

    // Each sizes its label to the text at the button's width, then places both labels.
    void setTitle(std::string_view title);
    void setSubTitle(std::string_view subTitle);
    // The title centred as if the subtitle followed it, the subtitle 4 points after it.
    void updateLabelPosition();


private:
    std::shared_ptr<kit::Label> customTitleLabel_;
    std::shared_ptr<kit::Label> subTitleLabel_;
};
