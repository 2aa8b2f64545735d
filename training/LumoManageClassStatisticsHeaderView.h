#pragma once

// The header of a section of the class statistics: a white band as wide as the screen and 50
// points high, a bar in the theme colour at its left edge, the section's title beside it and a
// hairline along the bottom. Finished when made. Main thread only.
#include "ui/views/LumoLineView.h"

#include "platform/graphics/Color.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <memory>
#include <string>

class LumoManageClassStatisticsHeaderView : public kit::View {
public:
    static constexpr double kHeight = 50;
    static constexpr kit::Size kBarSize{7.5, 14};
    static constexpr double kTitleLeft = kBarSize.width + 7.5;
    static constexpr graphics::Color kTitleColor = graphics::Color::rgb(51, 51, 51);

    LumoManageClassStatisticsHeaderView() = default;
    static std::shared_ptr<LumoManageClassStatisticsHeaderView> initWithTitle(const std::string& title);
    static double height() { return kHeight; }

    const std::shared_ptr<kit::View>& barView() const { return barView_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<LumoLineView>& lineView() const { return lineView_; }

private:
    void layout(const std::string& title);

    std::shared_ptr<kit::View> barView_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<LumoLineView> lineView_;
};
