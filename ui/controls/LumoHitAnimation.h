#pragma once

// The short hit animation of the praise and image buttons: the image grows from a tenth of its
// size past its own size and back, under the layer key "SHOW", so a new hit replaces a running
// one.
#include "platform/kit/Animation.h"
#include "platform/kit/View.h"

class LumoHitAnimation {
public:
    static constexpr const char* kKey = "SHOW";

    static void play(kit::View& imageView)
    {
        kit::LayerAnimation animation;
        animation.kind = kit::LayerAnimation::Kind::Keyframe;
        animation.keyPath = "transform.scale";
        animation.values = {0.1, 1.0, 1.2};
        animation.keyTimes = {0, 0.5, 0.8, 1};
        animation.calculationMode = "linear";
        imageView.layer().addAnimation(std::move(animation), kKey);
    }
};
