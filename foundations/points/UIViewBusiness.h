#pragma once

// Opening a lottery board in a new overlay: the board for the award activity and enter-object
// code, placed below a 50-point band, whose history link closes the overlay and pushes the
// draw history onto the given screen's navigation controller (nothing without one). Main
// thread only.
#include "foundations/activity/LumoActivityManagerItemInfo.h"
#include "foundations/points/LumoTransparentView.h"

#include "platform/foundation/values/Number.h"
#include "platform/kit/View.h"
#include "platform/kit/ViewController.h"

#include <memory>
#include <string>

class UIViewBusiness {
public:
    // The band above the board.
    static constexpr double kBoardTop = 50;

    // Opens the overlay at once and answers it. `enterNumber` is the entered object's id
    // (none for the login award). A floating entry, when given, leaves its screen as soon as a
    // draw starts on the board.
    static std::shared_ptr<LumoTransparentView> showLotteryView(
        const std::shared_ptr<LumoActivityManagerItemInfo>& info, const std::string& enterObjType,
        const std::shared_ptr<kit::ViewController>& controller, const foundation::Number& enterNumber,
        const std::shared_ptr<kit::View>& floatingEntry = nullptr);
};
