#pragma once

// The section header of the theme page: a series name beside an accent bar in the theme
// colour. White and as wide as the screen; the title wraps onto as many lines as it needs and
// the header grows with it (12 points above and below the title), the bar staying centred on
// the whole height.
#include "platform/kit/View.h"

#include <memory>
#include <string_view>

namespace kit {
class Label;
} // namespace kit

class LumoThemeHeaderView : public kit::View {
public:
    static constexpr double kInitialHeight = 38;
    static constexpr double kBarWidth = 7.5;
    static constexpr double kBarHeight = 14;
    static constexpr double kTitleLeft = 19.5;
    static constexpr double kTitleTop = 12;

    explicit LumoThemeHeaderView(std::string_view title);
    static std::shared_ptr<LumoThemeHeaderView> initWithTitle(std::string_view title);

    // Lays the header out for the title and sets its final height.
    void setupWithTitle(std::string_view title);

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::View>& barView() const { return barView_; }

private:
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::View> barView_;
};
