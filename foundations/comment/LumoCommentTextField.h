#pragma once

// The text field of a comment bar: text and placeholder start 10 points in from the left edge.
#include "platform/kit/text/TextField.h"

class LumoCommentTextField : public kit::TextField {
public:
    static constexpr double kLeftInset = 10;

    using kit::TextField::TextField;

    kit::Rect textRectForBounds(const kit::Rect& bounds) const override
    {
        return {bounds.x() + kLeftInset, bounds.y(), std::max(0.0, bounds.width() - kLeftInset), bounds.height()};
    }
};
