#pragma once

// One tab of a section header's tab row: its title in 12-point text (as wide as the text, up to
// 200 points) over a selection line in the theme colour, the tab 16 points wider than the
// title and 42 high. The line shows only on the selected tab; LumoSectionHeaderSegmentedView
// selects.
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"

#include <memory>
#include <string_view>

class LumoLineView;

class LumoSectionHeaderSegmentedButton : public kit::Button {
public:
    static constexpr double kHeight = 42;

    explicit LumoSectionHeaderSegmentedButton(std::string_view title);

    static std::shared_ptr<LumoSectionHeaderSegmentedButton> initWithTitle(std::string_view title)
    {
        return std::make_shared<LumoSectionHeaderSegmentedButton>(title);
    }

    const std::shared_ptr<kit::Label>& customTitleLabel() const { return customTitleLabel_; }
    const std::shared_ptr<LumoLineView>& lineView() const { return lineView_; }

private:
    std::shared_ptr<kit::Label> customTitleLabel_;
    std::shared_ptr<LumoLineView> lineView_;
};
