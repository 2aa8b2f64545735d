#pragma once

// The band of the points overview, screen wide and 116 high in the theme colour: the points in
// large white figures with the unit "分", and below them the level ("LV3"), a progress bar
// towards the next level and its text ("150.0/200.0"). No summary reads as zeros. Built once.
#include "points/LumoIntergralInfo.h"

#include "ui/views/LumoProgressView.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <memory>
#include <string>

class LumoIntergralHeaderView : public kit::View {
public:
    static constexpr double kHeight = 116;
    // The vertical centre of the bottom row, from the top.
    static constexpr double kRowCentreY = kHeight - 27;
    static constexpr graphics::Color kProgressColor = graphics::Color::rgb(97, 204, 38);
    static constexpr const char* kIconImageName = "pc_intergral_Icon";

    explicit LumoIntergralHeaderView(const std::shared_ptr<LumoIntergralInfo>& info);
    static std::shared_ptr<LumoIntergralHeaderView> initWithIntergralInfo(
        const std::shared_ptr<LumoIntergralInfo>& info)
    {
        return std::make_shared<LumoIntergralHeaderView>(info);
    }

    // curScore / nextScore when there are points, else 0 (the bar clamps to 0..1).
    static double progressOf(float curScore, float nextScore);

    const std::shared_ptr<LumoProgressView>& progressView() const { return progressView_; }
    const std::shared_ptr<kit::Label>& scoreLabel() const { return scoreLabel_; }
    const std::shared_ptr<kit::Label>& unitLabel() const { return unitLabel_; }
    const std::shared_ptr<kit::ImageView>& iconView() const { return iconView_; }
    const std::shared_ptr<kit::Label>& levelLabel() const { return levelLabel_; }
    const std::shared_ptr<kit::Label>& progressLabel() const { return progressLabel_; }

private:
    std::shared_ptr<LumoProgressView> progressView_;
    std::shared_ptr<kit::Label> scoreLabel_;
    std::shared_ptr<kit::Label> unitLabel_;
    std::shared_ptr<kit::ImageView> iconView_;
    std::shared_ptr<kit::Label> levelLabel_;
    std::shared_ptr<kit::Label> progressLabel_;
};
