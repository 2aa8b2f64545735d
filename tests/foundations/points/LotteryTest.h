#pragma once

// The fixture of the lottery tests: a signed-in user, the lottery pictures as coloured squares
// (so a test can tell a lit cell from a plain one), a screen in a navigation stack, and a fake
// service that offers an award group of eight awards (ids 101 to 108, list order).
#include "tests/ui/ScreenTest.h"

#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoOrgConfig.h"
#include "app/session/LoginResultInfo.h"
#include "foundations/points/LumoLotteryView.h"
#include "foundations/points/LumoTransparentView.h"

#include "platform/foundation/process/Clock.h"
#include "platform/kit/Animation.h"
#include "platform/kit/Application.h"

#include <memory>
#include <string>
#include <vector>

namespace lotterytest {

inline constexpr const char* kGroupPath = "awardActivityManage/getAwardGroup";
inline constexpr const char* kDrawPath = "awardActivityManage/getAwardResult";
inline constexpr const char* kCheckPath = "awardActivityManage/checkAwardResult";
inline constexpr const char* kLoginAwardPath = "awardActivityManage/getAwardOfLogin";
inline constexpr const char* kObjectAwardPath = "awardActivityManage/getAwardOfObject";

inline const graphics::Color kLitColour = graphics::Color::rgb(255, 0, 0);
inline const graphics::Color kPlainColour = graphics::Color::rgb(0, 0, 255);

// An award group answer with `count` awards, ids 101, 102, ...; the fourth of type 3.
inline foundation::Json groupAnswer(int count, long long groupId = 31)
{
    foundation::Json awards = foundation::Json::array();
    for (int index = 0; index < count; ++index)
        awards.push_back({{"awardId", 101 + index}, {"productName", "奖品" + std::to_string(index + 1)},
            {"productSmallImg", ""}, {"type", index == 3 ? 3 : 1}, {"productPrice", 10 + index}});
    return {{"flag", true}, {"result", {{"activityId", 7}, {"groupId", groupId}, {"awardList", awards}}}};
}

// A draw answer for the award id.
inline foundation::Json drawAnswer(long long awardId, bool withResultId = true)
{
    foundation::Json result
        = {{"awardId", awardId}, {"productName", "奖品"}, {"productSmallImg", ""}, {"type", 2}, {"productPrice", 5}};
    if (withResultId)
        result["awardResultId"] = 88;
    return {{"flag", true}, {"result", result}};
}

inline foundation::Json confirmationAnswer(bool confirmed)
{
    return {{"flag", true}, {"result", confirmed}};
}

class LotteryTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        auto session = LoginResultInfo::sharedLoginResult();
        session->userId = 42;
        session->orgId = 5;
        chooseOrganisation(9);
        usePictures(
            {{"cj_borad", kLitColour}, {"cj_borad2", kPlainColour}, {"cj_bottom1", graphics::Color::rgb(200, 120, 0)},
                {"cj_bottom2", graphics::Color::rgb(240, 200, 0)}, {"cj_top", graphics::Color::rgb(250, 60, 60)},
                {"cj_btn", graphics::Color::rgb(255, 160, 0)}, {"cjmrt", graphics::Color::rgb(180, 180, 180)},
                {"cjjg", graphics::Color::rgb(0, 160, 80)}, {"cjjg1", graphics::Color::rgb(0, 200, 120)},
                {"close", graphics::Color::white()}, {"image_placeholder", graphics::Color::rgb(230, 230, 230)}});
        service.on("GET", kGroupPath, testsupport::Reply::json(groupAnswer(8)));
        screen = std::make_shared<kit::ViewController>();
        navigation = present(screen);
        kit::Application::shared().setStatusBarStyle(kit::StatusBarStyle::Default);
    }

    void TearDown() override
    {
        for (auto* overlay : kit::testing::findAllOf<LumoTransparentView>(nullptr, false))
            overlay->removeFromSuperview();
        ScreenTest::TearDown();
    }

    static void settle() { kit::testing::settle(); }

    // The board of the overlay on screen, null when none shows.
    static LumoLotteryView* shownBoard() { return kit::testing::findOf<LumoLotteryView>(); }
    static LumoTransparentView* shownOverlay() { return kit::testing::findOf<LumoTransparentView>(); }

    // Waits until the board has laid out its award group.
    bool waitForGrid(LumoLotteryView& board)
    {
        return runUntil([&] { return board.buttons().size() == 9; });
    }

    // Taps start and waits until the draw and its confirmation are answered (the virtual clock
    // stands still meanwhile).
    bool drawAndWait(LumoLotteryView& board)
    {
        if (!board.startButton() || !kit::testing::tap(*board.startButton()))
            return false;
        tapTime = foundation::Clock::monotonic();
        return runUntil([&] { return board.isConfirmed() || !board.isDrawing(); }, 10);
    }

    // The ring position of the lit cell, -1 when none.
    static int litPosition(const LumoLotteryView& board)
    {
        const auto& ring = board.driections();
        for (std::size_t index = 0; index < ring.size(); ++index)
            if (ring[index] == board.currentbutton())
                return static_cast<int>(index);
        return -1;
    }

    std::shared_ptr<kit::ViewController> screen;
    std::shared_ptr<LumoBaseNavigationController> navigation;
    // The clock when the start button was last tapped (after the tap's touch-up).
    double tapTime = 0;
};

} // namespace lotterytest
