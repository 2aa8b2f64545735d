#pragma once

// A white title bar of screen width and 48 points: the title in grey at 14 points from the left,
// centred vertically.
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <memory>
#include <string_view>

class LumoIntegralSectionView : public kit::View {
public:
    static double Height() { return 48; }

    explicit LumoIntegralSectionView(std::string_view title);
    static std::shared_ptr<LumoIntegralSectionView> initWithTitle(std::string_view title)
    {
        return std::make_shared<LumoIntegralSectionView>(title);
    }

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }

private:
    std::shared_ptr<kit::Label> titleLabel_;
};
