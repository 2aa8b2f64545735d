#pragma once

// The hairline of the whole system: a plain view of one colour (229/229/229 unless told
// otherwise), usually 0.5 point thick, that takes no touches, so taps reach what lies behind it.
#include "ui/views/LumoKitStyle.h"

#include "platform/kit/View.h"

#include <memory>

class LumoLineView : public kit::View {
public:
    explicit LumoLineView(kit::Size size, graphics::Color color = LumoKitStyle::kLineColor);

    static std::shared_ptr<LumoLineView> initWithSize(kit::Size size, graphics::Color color = LumoKitStyle::kLineColor)
    {
        return std::make_shared<LumoLineView>(size, color);
    }
};
