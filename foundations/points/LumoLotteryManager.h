#pragma once

// The award of an entered object (an activity, a course, an exam or a survey): asks the service
// whether entering it offers a draw and, when it does, puts an 80 x 80 floating animated entry
// on the screen, 10 points from its right edge, halfway down between a 64-point navigation bar
// and a 49-point tab bar. Each tap on the entry opens a fresh board in a new overlay; the entry
// leaves as soon as a draw starts. Without an object id nothing is asked. A screen may name a
// part of its view the entry must not cover (a card in the middle of the screen): the entry then
// goes 10 points below it, where the view has room for it. Main thread only.
#include "api/LumoSharedRequest.h"

#include "platform/foundation/values/Value.h"
#include "platform/kit/ViewController.h"

#include <memory>
#include <string>

class LumoLotteryManager {
public:
    static constexpr double kEntrySide = 80;
    static constexpr double kEntryRightMargin = 10;
    static constexpr double kNavigationBarHeight = 64;
    static constexpr double kTabBarHeight = 49;

    static constexpr double kEntryClearance = 10;

    // The screen is held weakly while the answer is out. Answers an empty transfer when no
    // object id is given. `keepClear` is in the coordinates of the screen's view; empty, it
    // changes nothing.
    static LumoSharedRequest::Transfer showLotteryButton(const std::shared_ptr<kit::ViewController>& controller,
        const std::string& enterObjType, const foundation::Value& enterNumber, const kit::Rect& keepClear = {});

    // Where the entry goes on a view of the given size.
    static kit::Rect entryFrame(kit::Size viewSize, const kit::Rect& keepClear = {});
};
