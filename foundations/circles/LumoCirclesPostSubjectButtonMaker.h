#pragma once

// The round post button that floats over the circle topics page and the materials tab, made in
// one place so that every page shows the same button. The topic post editor inherits it; lower
// pages call it through this class.
#include "platform/kit/Button.h"

#include <memory>

class LumoCirclesPostSubjectButtonMaker {
public:
    static constexpr double kSide = 53;
    static constexpr const char* kImageName = "myspace_icon_post1";

    // A new 53 x 53 button at the origin with the post picture as its normal background; no
    // target, title or other state: each page adds its own action and places it.
    static std::shared_ptr<kit::Button> postSubjectButton();
};
