#pragma once

// The view animation options of a keyboard animation curve, so keyboard-following code animates
// with the keyboard's own curve.
#include "platform/kit/Animation.h"

class UIViewAnimationOptionsForCurve {
public:
    // The curve shifted into the options' curve bits for the curves 0 to 3 (ease-in-out,
    // ease-in, ease-out, linear); 0 for any other value, negative ones included.
    static constexpr kit::AnimationOptions animationOptionsForCurve(long curve)
    {
        if (curve < 0 || curve > 3)
            return 0;
        return static_cast<kit::AnimationOptions>(curve) << 16;
    }
};
