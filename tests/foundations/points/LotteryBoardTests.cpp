// The lottery board: its award group, the draw and confirmation it sends, the running light's
// timing and where it stops, the flip to the result side, and how failures return it to ready.
#include "tests/foundations/points/LotteryTest.h"

#include "foundations/points/LumoLotteryButton.h"
#include "foundations/points/LumoLotteryResultView.h"
#include "foundations/points/UIViewBusiness.h"

#include "platform/foundation/process/AppFolders.h"
#include "platform/graphics/Image.h"
#include "platform/kit/Label.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace lotterytest {
namespace {

using foundation::Json;

// One step of the light: when it came (seconds after the tap) and the ring position it lit.
struct LightStep {
    double time = 0;
    int position = -1;
};

class LotteryBoardTest : public LotteryTest {
protected:
    // Opens a board for activity 7 ("春节抽奖") over the screen and waits for its grid.
    LumoLotteryView* openBoard(const foundation::Number& enterObjId = 15, bool waitForAwards = true)
    {
        auto activity = std::make_shared<LumoActivityManagerItemInfo>();
        activity->activityId = 7;
        activity->activityName = "春节抽奖";
        UIViewBusiness::showLotteryView(activity, "HD", screen, enterObjId);
        auto* board = shownBoard();
        if (!board)
            return nullptr;
        if (waitForAwards) {
            EXPECT_TRUE(waitForGrid(*board)) << "no award grid";
        } else {
            EXPECT_TRUE(service.waitForRequests(kGroupPath));
            kit::testing::settle();
        }
        return board;
    }

    // Runs the clock from the tap in small steps, noting each cell the light moves to, until the
    // result side has been added or `limit` seconds have passed.
    std::vector<LightStep> runLight(LumoLotteryView& board, double limit = 40)
    {
        std::vector<LightStep> steps;
        auto lit = board.currentbutton();
        while (foundation::Clock::monotonic() - tapTime < limit && !board.resultView()) {
            advance(0.005);
            if (board.currentbutton() != lit) {
                lit = board.currentbutton();
                steps.push_back({foundation::Clock::monotonic() - tapTime, litPosition(board)});
            }
        }
        return steps;
    }

    static bool showsResultSide(const LumoLotteryView& board)
    {
        return board.resultView() && board.resultView()->superview() == &board
            && board.lotteryBgView()->superview() == nullptr;
    }

    // Ready again: the start button enabled, no result side, the lit cell without its frame.
    void expectReady(const LumoLotteryView& board)
    {
        ASSERT_NE(board.startButton(), nullptr);
        EXPECT_TRUE(board.startButton()->isEnabled());
        EXPECT_FALSE(showsResultSide(board));
        EXPECT_FALSE(board.isDrawing());
        if (board.currentbutton()) {
            EXPECT_TRUE(board.currentbutton()->backgroundImageForState(kit::ControlStates::Normal).isNull());
        }
    }
};

// Ring position of a grid index (the ring runs 0, 1, 2, 5, 8, 7, 6, 3).
int ringPositionOfGridIndex(int grid)
{
    for (int position = 0; position < 8; ++position)
        if (LumoLotteryView::kRingOrder[static_cast<std::size_t>(position)] == grid)
            return position;
    return -1;
}

TEST_F(LotteryBoardTest, LaysOutTheGroupAroundTheStartButtonInListOrder)
{
    auto* board = openBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(service.last(kGroupPath).param("activityId"), "7");
    ASSERT_EQ(board->buttons().size(), 9U);
    // Grid index i holds list position i with the centre counted in.
    const std::vector<long long> expected = {101, 102, 103, 104, 0, 105, 106, 107, 108};
    for (std::size_t index = 0; index < 9; ++index) {
        SCOPED_TRACE(index);
        const auto& award = board->lotteryResultInfos()[index];
        EXPECT_EQ(award ? award->awardId.integerValue() : 0, expected[index]);
    }
    // The ring runs clockwise from the top left.
    ASSERT_EQ(board->driections().size(), 8U);
    EXPECT_EQ(board->driections()[3]->info->awardId.integerValue(), 105);
    EXPECT_EQ(board->driections()[7]->info->awardId.integerValue(), 104);

    // 375 x 667: a 274 x 335 grid of 87.9 x 105 cells, 5 and 7 points apart.
    const kit::Rect grid = board->buttonsViewTemp()->frame();
    EXPECT_NEAR(grid.width(), 274, 0.1);
    EXPECT_NEAR(grid.height(), 335, 0.1);
    const kit::Rect last = board->buttons()[8]->frame();
    EXPECT_NEAR(last.width(), 87.89, 0.01);
    EXPECT_NEAR(last.height(), 105, 0.01);
    EXPECT_NEAR(last.x(), 2 * (87.89 + 5), 0.02);
    EXPECT_NEAR(last.y(), 2 * (105 + 7), 0.02);

    // A picture-only award (type 3) fills its cell; the others show their name as a strip.
    auto* pictureOnly = dynamic_cast<LumoLotteryButton*>(board->buttons()[3].get());
    ASSERT_NE(pictureOnly, nullptr);
    settle();
    const double cellWidth = pictureOnly->frame().width();
    const double cellHeight = pictureOnly->frame().height();
    EXPECT_EQ(pictureOnly->pictureView()->frame(), (kit::Rect{2, 2, cellWidth - 4, cellHeight - 4}));
    EXPECT_EQ(pictureOnly->titleLabel()->frame().height(), 0);
    auto* named = dynamic_cast<LumoLotteryButton*>(board->buttons()[0].get());
    EXPECT_EQ(named->pictureView()->frame(), (kit::Rect{2, 2, cellWidth - 4, cellWidth}));
    EXPECT_EQ(named->titleLabel()->frame(), (kit::Rect{0, cellHeight - 16, cellWidth, 16}));
    EXPECT_EQ(named->titleLabel()->text(), "奖品1");
    EXPECT_TRUE(showsPicture(named->currentBackgroundImage(), "cj_borad2"));
    EXPECT_TRUE(board->startButton()->isEnabled());
}

TEST_F(LotteryBoardTest, AShortGroupKeepsPlaceholdersAndALongOneShowsItsFirstEight)
{
    for (const int count : {1, 5, 7, 10}) {
        SCOPED_TRACE(count);
        service.on("GET", kGroupPath, testsupport::Reply::json(groupAnswer(count)));
        auto* board = openBoard();
        ASSERT_NE(board, nullptr);
        ASSERT_EQ(board->driections().size(), 8U);
        int awards = 0;
        for (const auto& cell : board->driections())
            awards += cell->info ? 1 : 0;
        EXPECT_EQ(awards, std::min(count, 8));
        if (count > 8) {
            EXPECT_EQ(board->lotteryResultInfos()[8]->awardId.integerValue(), 108);
        }
        shownOverlay()->close();
        settle();
    }
}

TEST_F(LotteryBoardTest, DrawSendsTheGroupThenConfirmsTheWonAward)
{
    service.on("GET", kDrawPath, testsupport::Reply::json(drawAnswer(103)));
    service.on("POST", kCheckPath, testsupport::Reply::json(confirmationAnswer(true)));
    auto* board = openBoard(15);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(drawAndWait(*board));
    EXPECT_FALSE(board->startButton()->isEnabled());

    const auto draw = service.last(kDrawPath);
    EXPECT_EQ(draw.param("activityId"), "7");
    EXPECT_EQ(draw.param("groupId"), "31");
    EXPECT_EQ(draw.param("enterObjId"), "15");
    EXPECT_EQ(draw.param("enterObjType"), "HD");
    const auto check = service.last(kCheckPath);
    EXPECT_EQ(check.param("awardResultId"), "88");
    EXPECT_EQ(check.json(),
        (Json{{"userId", 42}, {"orgId", 9}, {"awardResultId", 88}, {"awardType", 2}, {"activityName", "春节抽奖"},
            {"productPrice", 5}}));
    EXPECT_EQ(board->idxDefault(), 2);
}

TEST_F(LotteryBoardTest, DrawWithoutAnEnteredObjectSendsNoObjectId)
{
    service.on("GET", kDrawPath, testsupport::Reply::json(drawAnswer(103)));
    service.on("POST", kCheckPath, testsupport::Reply::json(confirmationAnswer(true)));
    auto* board = openBoard(foundation::Number());
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(drawAndWait(*board));
    const auto draw = service.last(kDrawPath);
    EXPECT_EQ(draw.query.find("enterObjId"), std::string::npos);
    EXPECT_EQ(draw.param("groupId"), "31");
}

// The light's delays, where the slow phase begins, where it stops, and the flip after it.
TEST_F(LotteryBoardTest, LightSpeedsUpSlowsDownAndStopsOnTheWonAward)
{
    struct Case {
        long long wonId;
        // Grid index of the won cell; nullopt when the award is not on the board.
        std::optional<int> grid;
    };
    for (const Case& row : {Case{101, 0}, Case{103, 2}, Case{104, 3}, Case{105, 5}, Case{108, 8}, Case{999, {}}}) {
        SCOPED_TRACE(row.wonId);
        kit::Animator::reset();
        service.on("GET", kDrawPath, testsupport::Reply::json(drawAnswer(row.wonId)));
        service.on("POST", kCheckPath, testsupport::Reply::json(confirmationAnswer(true)));
        auto* board = openBoard();
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(drawAndWait(*board));
        ASSERT_TRUE(board->isConfirmed());
        EXPECT_EQ(litPosition(*board), 0);
        const auto steps = runLight(*board);
        ASSERT_GE(steps.size(), 36U);

        // Each step lights the next ring cell; the delays run 0.65 ... 0.15, then 0.05.
        const std::vector<double> first = {0.65, 0.55, 0.45, 0.35, 0.25, 0.15, 0.05};
        double previous = 0;
        for (std::size_t index = 0; index < steps.size(); ++index) {
            EXPECT_EQ(steps[index].position, static_cast<int>((index + 1) % 8)) << "step " << index + 1;
            const double delay = steps[index].time - previous;
            if (index < first.size()) {
                EXPECT_NEAR(delay, first[index], 0.006) << "step " << index + 1;
            }
            previous = steps[index].time;
        }

        // The slow phase begins after the first step, from the 31st on, that starts from
        // ring position (g + 5) mod 8 (g = 1 when the award is not on the board).
        const int g = row.grid.value_or(1);
        std::size_t decisive = 30; // index of the 31st step
        while (decisive < steps.size() && static_cast<int>(decisive % 8) != (g + 5) % 8)
            ++decisive;
        ASSERT_LT(decisive, steps.size());
        for (std::size_t index = 7; index <= decisive + 1; ++index)
            EXPECT_NEAR(steps[index].time - steps[index - 1].time, 0.05, 0.006) << "running step " << index + 1;
        const std::size_t slowSteps = steps.size() - decisive - 1;
        double expectedDelay = 0.05;
        for (std::size_t index = decisive + 2; index < steps.size(); ++index) {
            expectedDelay = std::min(expectedDelay + 0.1, 1.55);
            EXPECT_NEAR(steps[index].time - steps[index - 1].time, expectedDelay, 0.006) << "slow step " << index + 1;
        }
        if (row.grid) {
            EXPECT_GE(slowSteps, 5U);
            EXPECT_LE(slowSteps, 12U);
            EXPECT_EQ(steps.back().position, ringPositionOfGridIndex(*row.grid));
        } else {
            EXPECT_EQ(slowSteps, 16U);
            EXPECT_EQ(board->idxDefault(), 1);
        }

        // The flip from the left begins 0.8 s after the stop and lasts 1.0 s.
        ASSERT_EQ(kit::Animator::transitions().size(), 1U);
        const auto& flip = kit::Animator::transitions().front();
        EXPECT_NEAR(flip.startTime - tapTime - steps.back().time, 0.8, 0.006);
        EXPECT_DOUBLE_EQ(flip.duration, 1.0);
        EXPECT_EQ(flip.options & kit::AnimationOption::TransitionMask, kit::AnimationOption::TransitionFlipFromLeft);
        EXPECT_EQ(flip.to.lock(), board->resultView());
        EXPECT_TRUE(showsResultSide(*board));
        EXPECT_EQ(board->resultView()->info->awardId.integerValue(), row.wonId);
        shownOverlay()->close();
        settle();
    }
}

// What the board does when the service fails it before the draw.
TEST_F(LotteryBoardTest, WithoutAwardsThePlaceholderStaysAndItsCentreIsInert)
{
    const std::vector<std::pair<std::string, testsupport::Reply>> rows = {
        {"request fails", testsupport::Reply::withStatus(500)},
        {"no result", testsupport::Reply::json({{"flag", true}})},
        {"no awards", testsupport::Reply::json({{"flag", true}, {"result", {{"activityId", 7}, {"groupId", 31}}}})},
    };
    for (const auto& [name, reply] : rows) {
        SCOPED_TRACE(name);
        service.clearLog();
        service.on("GET", kGroupPath, reply);
        auto* board = openBoard(15, false);
        ASSERT_NE(board, nullptr);
        EXPECT_TRUE(board->buttons().empty());
        ASSERT_EQ(board->buttonsViewTemp()->subviews().size(), 9U);
        auto* placeholder = dynamic_cast<LumoLotteryButton*>(board->buttonsViewTemp()->subviews()[0].get());
        ASSERT_NE(placeholder, nullptr);
        EXPECT_EQ(placeholder->info, nullptr);
        EXPECT_TRUE(showsPicture(placeholder->pictureView()->image(), "cjmrt"));
        ASSERT_NE(board->startButton(), nullptr);
        EXPECT_TRUE(board->startButton()->isEnabled());
        kit::testing::tap(*board->startButton());
        advance(2);
        EXPECT_EQ(service.count(kDrawPath), 0U);
        EXPECT_EQ(board->currentbutton(), nullptr);
        shownOverlay()->close();
        settle();
    }
}

// A draw the service fails, or whose award it does not confirm, returns the board to ready
// and never shows a prize.
TEST_F(LotteryBoardTest, AFailedDrawReturnsTheBoardToReady)
{
    struct Case {
        const char* name;
        testsupport::Reply draw;
        std::optional<testsupport::Reply> check;
    };
    const std::vector<Case> rows = {
        {"draw fails", testsupport::Reply::withStatus(500), std::nullopt},
        {"draw refused", testsupport::Reply::json({{"flag", false}, {"msg", "活动已结束"}}), std::nullopt},
        {"no award result id", testsupport::Reply::json(drawAnswer(103, false)), std::nullopt},
        {"no result", testsupport::Reply::json({{"flag", true}}), std::nullopt},
        {"not confirmed", testsupport::Reply::json(drawAnswer(103)),
            testsupport::Reply::json(confirmationAnswer(false))},
        {"confirmation fails", testsupport::Reply::json(drawAnswer(103)), testsupport::Reply::withStatus(500)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        service.clearLog();
        service.on("GET", kDrawPath, row.draw);
        service.on("POST", kCheckPath, row.check.value_or(testsupport::Reply::json(confirmationAnswer(true))));
        auto* board = openBoard();
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(drawAndWait(*board));
        EXPECT_FALSE(board->isConfirmed());
        EXPECT_EQ(service.count(kCheckPath), row.check ? 1U : 0U);
        advance(30);
        expectReady(*board);
        EXPECT_EQ(board->resultView(), nullptr);
        EXPECT_TRUE(kit::Animator::transitions().empty());
        shownOverlay()->close();
        settle();
    }
}

// The light may stop before the confirmation answers: the prize waits for it, and a refusal
// then still returns the board to ready.
TEST_F(LotteryBoardTest, ResultWaitsForTheConfirmationEvenAfterTheLightStopped)
{
    for (const bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed);
        kit::Animator::reset();
        service.clearLog();
        service.on("GET", kDrawPath, testsupport::Reply::json(drawAnswer(103)));
        service.on("POST", kCheckPath, testsupport::Reply::json(confirmationAnswer(confirmed)).after(1.5));
        auto* board = openBoard();
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(kit::testing::tap(*board->startButton()));
        ASSERT_TRUE(runUntil([&] { return board->isSuccess(); }));
        ASSERT_TRUE(service.waitForRequests(kCheckPath));
        advance(30);
        EXPECT_EQ(board->resultView(), nullptr) << "a prize shown before its confirmation";
        ASSERT_TRUE(runUntil([&] { return !board->isDrawing() || board->isConfirmed(); }, 10));
        settle();
        if (confirmed) {
            EXPECT_TRUE(showsResultSide(*board));
        } else {
            expectReady(*board);
            EXPECT_TRUE(kit::Animator::transitions().empty());
        }
        shownOverlay()->close();
        settle();
    }
}

TEST_F(LotteryBoardTest, ClosingTheOverlayDuringADrawStillHandlesItsAnswers)
{
    service.on("GET", kDrawPath, testsupport::Reply::json(drawAnswer(103)).after(0.3));
    service.on("POST", kCheckPath, testsupport::Reply::json(confirmationAnswer(true)));
    auto* board = openBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(kit::testing::tap(*board->startButton()));
    advance(1);
    ASSERT_NE(shownOverlay()->closeButton(), nullptr);
    ASSERT_TRUE(kit::testing::tap(*shownOverlay()->closeButton()));
    settle();
    EXPECT_EQ(shownBoard(), nullptr);
    EXPECT_TRUE(runUntil([&] { return service.count(kCheckPath) == 1; }, 10));
    settle();
    advance(30);
    EXPECT_EQ(service.count(kCheckPath), 1U);
}

// What the screen shows: the board ready, with a lit cell while running, and the result side.
TEST_F(LotteryBoardTest, SnapshotsOfTheBoardReadyRunningAndTheResultSide)
{
    service.on("GET", kDrawPath, testsupport::Reply::json(drawAnswer(103)));
    service.on("POST", kCheckPath, testsupport::Reply::json(confirmationAnswer(true)));
    auto* board = openBoard();
    ASSERT_NE(board, nullptr);
    settle();
    ASSERT_TRUE(kit::testing::snapshot(home() / "lottery-ready.png"));
    ASSERT_TRUE(drawAndWait(*board));
    advance(2.0);
    settle();
    const auto running = home() / "lottery-running.png";
    ASSERT_TRUE(kit::testing::snapshot(running));
    const auto picture = graphics::Image::fromFile(running);
    ASSERT_FALSE(picture.isNull());
    const double scale = picture.pixelWidth() / 375.0;
    auto edgePixel = [&](const kit::View& cell) {
        const kit::Rect frame = cell.convertRectTo(cell.bounds(), nullptr);
        return picture.pixelAt(
            static_cast<int>((frame.x() + 1) * scale), static_cast<int>((frame.y() + frame.height() / 2) * scale));
    };
    const auto lit = board->currentbutton();
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(edgePixel(*lit), kLitColour);
    EXPECT_EQ(edgePixel(*LumoLotteryView::nextViewByCurrentView(lit, board->driections())), kPlainColour);

    advance(30);
    ASSERT_TRUE(showsResultSide(*board));
    settle();
    ASSERT_TRUE(kit::testing::snapshot(home() / "lottery-result.png"));
    EXPECT_NE(kit::testing::findText(LumoLotteryResultView::kHistoryLinkTitle), nullptr);
    EXPECT_NE(kit::testing::findText("奖品"), nullptr);
}

// The pictures are resources: without any the board still draws and shows its result.
TEST_F(LotteryBoardTest, WorksWithoutItsPictures)
{
    foundation::AppFolders::setResources(home() / "bare");
    service.on("GET", kDrawPath, testsupport::Reply::json(drawAnswer(105)));
    service.on("POST", kCheckPath, testsupport::Reply::json(confirmationAnswer(true)));
    auto* board = openBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->showImages().empty());
    ASSERT_TRUE(drawAndWait(*board));
    advance(30);
    EXPECT_TRUE(showsResultSide(*board));
    EXPECT_TRUE(board->resultView()->showImages().empty());
}

} // namespace
} // namespace lotterytest
