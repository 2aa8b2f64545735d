#pragma once

// The short accent bar in front of section titles: 2.5 x 13 points in the theme colour, read
// when the bar is made (a later theme change leaves it as it is).
#include "platform/kit/View.h"

class LumoVerticalLineView : public kit::View {
public:
    static constexpr kit::Size kSize{2.5, 13};

    LumoVerticalLineView();
};
