// The lottery's entries: the login award opening the board at once, the award of an entered
// object adding the floating entry, the overlay's status bar and close button, and the history
// link pushing the draw history.
#include "tests/foundations/points/LotteryTest.h"

#include "foundations/points/LumoLotteryHistoryViewController.h"
#include "foundations/points/LumoLotteryManager.h"
#include "foundations/points/LumoLotteryResultView.h"
#include "foundations/points/LumoLotterySuspensionView.h"
#include "foundations/points/UIViewBusiness.h"
#include "foundations/points/UIViewControllerBusiness.h"

#include "platform/foundation/process/AppFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

namespace lotterytest {
namespace {

using foundation::Json;

class LotteryEntryTest : public LotteryTest {
protected:
    static LumoLotterySuspensionView* shownEntry() { return kit::testing::findOf<LumoLotterySuspensionView>(); }

    // Lets the answer of the last request be handled (the virtual clock stands still).
    void settleAnswers(const char* path, std::size_t count = 1)
    {
        EXPECT_TRUE(service.waitForRequests(path, count));
        settle();
    }
};

const Json kAward = {{"flag", true}, {"result", {{"activityId", 7}, {"activityName", "春节抽奖"}}}};

TEST_F(LotteryEntryTest, LoginAwardOpensTheBoardAtOnceAndItsDrawCarriesNoObject)
{
    service.on("GET", kLoginAwardPath, testsupport::Reply::json(kAward));
    service.on("GET", "awardActivityManage/getAwardResult", testsupport::Reply::json(drawAnswer(103)));
    service.on("POST", kCheckPath, testsupport::Reply::json(confirmationAnswer(true)));
    UIViewControllerBusiness::aWardOfLoginWithEnterObjType("LOGIN", screen);
    ASSERT_TRUE(runUntil([] { return shownBoard() != nullptr; }));
    auto* board = shownBoard();
    EXPECT_EQ(shownEntry(), nullptr);
    EXPECT_EQ(kit::Application::shared().statusBarStyle(), kit::StatusBarStyle::LightContent);
    // The board fills the overlay below a 50-point band, 12 points in from each side.
    EXPECT_EQ(board->frame(), (kit::Rect{12, 50, 351, 617}));
    EXPECT_EQ(shownOverlay()->frame(), (kit::Rect{0, 0, 375, 667}));
    ASSERT_TRUE(waitForGrid(*board));
    EXPECT_EQ(service.last(kGroupPath).param("activityId"), "7");
    ASSERT_TRUE(drawAndWait(*board));
    const auto draw = service.last("awardActivityManage/getAwardResult");
    EXPECT_EQ(draw.query.find("enterObjId"), std::string::npos);
    EXPECT_EQ(draw.param("enterObjType"), "LOGIN");
    EXPECT_EQ(service.last(kCheckPath).json()["activityName"], "春节抽奖");
}

TEST_F(LotteryEntryTest, NoAwardOffersNothing)
{
    struct Case {
        const char* name;
        const char* path;
        testsupport::Reply reply;
        bool login;
    };
    const std::vector<Case> rows = {
        {"login award without activity", kLoginAwardPath,
            testsupport::Reply::json({{"flag", true}, {"result", {{"activityName", "x"}}}}), true},
        {"login award fails", kLoginAwardPath, testsupport::Reply::withStatus(500), true},
        {"login award without result", kLoginAwardPath, testsupport::Reply::json({{"flag", true}}), true},
        {"empty object award", kObjectAwardPath, testsupport::Reply::json({{"flag", true}, {"result", Json::object()}}),
            false},
        {"object award fails", kObjectAwardPath, testsupport::Reply::withStatus(500), false},
        {"object award without result", kObjectAwardPath, testsupport::Reply::json({{"flag", true}}), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        service.clearLog();
        service.on("GET", row.path, row.reply);
        if (row.login)
            UIViewControllerBusiness::aWardOfLoginWithEnterObjType("LOGIN", screen);
        else
            LumoLotteryManager::showLotteryButton(screen, "HD", 15);
        settleAnswers(row.path);
        EXPECT_EQ(shownOverlay(), nullptr);
        EXPECT_EQ(shownEntry(), nullptr);
        EXPECT_EQ(service.count(kGroupPath), 0U);
        EXPECT_EQ(kit::Application::shared().statusBarStyle(), kit::StatusBarStyle::Default);
    }
}

TEST_F(LotteryEntryTest, ObjectAwardWithoutAnObjectIdAsksNothing)
{
    service.on("GET", kObjectAwardPath, testsupport::Reply::json(kAward));
    for (const foundation::Value& id :
        {foundation::Value(), foundation::Value(""), foundation::Value(foundation::Number())}) {
        EXPECT_EQ(LumoLotteryManager::showLotteryButton(screen, "HD", id), nullptr);
    }
    kit::testing::settle();
    EXPECT_EQ(service.count(kObjectAwardPath), 0U);
    EXPECT_EQ(shownEntry(), nullptr);
}

// The floating entry: where it sits, a fresh board on each tap, the status bar while the
// overlay is up, and gone once a draw starts.
TEST_F(LotteryEntryTest, ObjectAwardAddsAnEntryThatOpensAFreshBoardOnEachTap)
{
    kit::Application::shared().setStatusBarStyle(kit::StatusBarStyle::Default);
    // The shipped animation, when there is one, plays in the entry.
    const std::filesystem::path shippedAnimation
        = std::filesystem::path(LUMO_DEFAULT_RESOURCE_DIR) / "images" / "cjdh.gif";
    const bool animationShipped = std::filesystem::exists(shippedAnimation);
    if (animationShipped) {
        std::filesystem::copy_file(shippedAnimation,
            foundation::AppFolders::resources() / "images" / LumoLotterySuspensionView::kAnimationName);
    }
    service.on("GET", kObjectAwardPath, testsupport::Reply::json(kAward));
    service.on("GET", "awardActivityManage/getAwardResult", testsupport::Reply::json(drawAnswer(103)).after(0.3));
    service.on("POST", kCheckPath, testsupport::Reply::json(confirmationAnswer(true)));
    LumoLotteryManager::showLotteryButton(screen, "KC", "15");
    settleAnswers(kObjectAwardPath);
    EXPECT_EQ(service.last(kObjectAwardPath).param("enterObjId"), "15");
    EXPECT_EQ(service.last(kObjectAwardPath).param("enterObjType"), "KC");
    auto* entry = shownEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->superview(), screen->view().get());
    EXPECT_EQ(entry->frame(), (kit::Rect{375 - 90, (667 - 64 - 49) / 2.0, 80, 80}));
    const auto& animation = entry->gifView()->imageView();
    EXPECT_EQ(animation->frame(), (kit::Rect{0, 0, 80, 80}));
    if (animationShipped) {
        EXPECT_FALSE(animation->animationImages().empty());
        EXPECT_TRUE(animation->isAnimating());
        EXPECT_EQ(animation->animationRepeatCount(), 0);
    }
    EXPECT_EQ(shownOverlay(), nullptr);

    // Closing the overlay without a draw leaves the entry; the status bar comes back.
    ASSERT_TRUE(kit::testing::tap(*entry));
    settle();
    ASSERT_NE(shownOverlay(), nullptr);
    EXPECT_EQ(kit::Application::shared().statusBarStyle(), kit::StatusBarStyle::LightContent);
    ASSERT_TRUE(waitForGrid(*shownBoard()));
    ASSERT_TRUE(kit::testing::tap(*shownOverlay()->closeButton()));
    settle();
    EXPECT_EQ(shownOverlay(), nullptr);
    EXPECT_EQ(kit::Application::shared().statusBarStyle(), kit::StatusBarStyle::Default);
    ASSERT_EQ(shownEntry(), entry);

    // A second tap opens a new board that loads its group again; starting a draw removes the entry.
    ASSERT_TRUE(kit::testing::tap(*entry));
    settle();
    auto* board = shownBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(waitForGrid(*board));
    EXPECT_EQ(service.count(kGroupPath), 2U);
    ASSERT_TRUE(kit::testing::tap(*board->startButton()));
    settle();
    EXPECT_EQ(shownEntry(), nullptr);
    ASSERT_TRUE(service.waitForRequests("awardActivityManage/getAwardResult"));
    EXPECT_EQ(service.last("awardActivityManage/getAwardResult").param("enterObjId"), "15");
    EXPECT_EQ(service.last("awardActivityManage/getAwardResult").param("enterObjType"), "KC");
}

// A part of the view the entry must keep clear of: passed by, covered (the entry goes below it)
// or covered without room below (the entry keeps its place).
TEST_F(LotteryEntryTest, EntryKeepsClearOfTheNamedPartWhereThereIsRoom)
{
    const kit::Rect standard{375 - 90, (667 - 64 - 49) / 2.0, 80, 80};
    struct Case {
        const char* name;
        kit::Rect keepClear;
        kit::Rect expected;
    };
    const Case cases[] = {
        {"nothing named", {}, standard},
        {"a card above the entry", {70, 60, 235, 200}, standard},
        {"a card under the entry's corner", {70, 60, 235, 235}, {285, 305, 80, 80}},
        {"a card down to the foot", {70, 60, 235, 500}, standard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LumoLotteryManager::entryFrame({375, 603}, c.keepClear), c.expected);
    }

    service.on("GET", kObjectAwardPath, testsupport::Reply::json(kAward));
    LumoLotteryManager::showLotteryButton(screen, "HD", "42", {70, 60, 235, 235});
    settleAnswers(kObjectAwardPath);
    ASSERT_NE(shownEntry(), nullptr);
    EXPECT_FALSE(shownEntry()->frame().intersects({70, 60, 235, 235}));
}

// The history link closes the overlay, then pushes the history on the opener's navigation
// controller; a screen without one gets nothing pushed.
TEST_F(LotteryEntryTest, HistoryLinkClosesTheOverlayAndPushesTheHistory)
{
    service.on("GET", "awardActivityManage/getAwardResult", testsupport::Reply::json(drawAnswer(103)));
    service.on("POST", kCheckPath, testsupport::Reply::json(confirmationAnswer(true)));
    // Without a navigation controller first: the pushed history would cover the next overlay.
    for (const bool inNavigation : {false, true}) {
        SCOPED_TRACE(inNavigation);
        auto opener = inNavigation ? screen : std::make_shared<kit::ViewController>();
        auto award = std::make_shared<LumoActivityManagerItemInfo>();
        award->activityId = 7;
        UIViewBusiness::showLotteryView(award, "HD", opener, 15);
        auto* board = shownBoard();
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(waitForGrid(*board));
        ASSERT_TRUE(drawAndWait(*board));
        advance(30);
        ASSERT_NE(board->resultView(), nullptr);
        settle();
        ASSERT_TRUE(kit::testing::tap(*board->resultView()->historyButton()));
        settle();
        advance(1);
        EXPECT_EQ(shownOverlay(), nullptr);
        const auto* history = dynamic_cast<LumoLotteryHistoryViewController*>(navigation->topViewController().get());
        EXPECT_EQ(history != nullptr, inNavigation);
        // The overlay gives back the style it found; a history pushed after it shows its own.
        EXPECT_EQ(kit::Application::shared().statusBarStyle(),
            history ? history->preferredStatusBarStyle() : kit::StatusBarStyle::Default);
    }
}

TEST_F(LotteryEntryTest, OverlayOptionsAndItsDelegate)
{
    struct Listener : LumoTransparentViewDelegate {
        int closed = 0;
        void transparentViewDidClosed() override { ++closed; }
    };
    auto listener = std::make_shared<Listener>();
    auto overlay = std::make_shared<LumoTransparentView>(kit::Rect{10, 10, 20, 20});
    EXPECT_EQ(overlay->frame(), (kit::Rect{0, 0, 375, 667}));
    EXPECT_FALSE(overlay->useBlur());
    EXPECT_EQ(overlay->blurEffectStyle(), 1);
    EXPECT_FALSE(overlay->tapBackgroundToClose());
    overlay->delegate = listener;
    overlay->setUseBlur(true);
    ASSERT_NE(overlay->bluredView(), nullptr);
    EXPECT_EQ(overlay->subviews().front(), overlay->bluredView());
    overlay->setBlurEffectStyle(2);
    EXPECT_EQ(overlay->blurEffect()->style, 2);
    EXPECT_EQ(overlay->subviews().size(), 1U);
    overlay->setTapBackgroundToClose(true);
    overlay->hideCloseButton = true;
    overlay->open();
    settle();
    EXPECT_EQ(overlay->closeButton(), nullptr);
    EXPECT_EQ(kit::Application::shared().statusBarStyle(), kit::StatusBarStyle::Default);
    kit::testing::tap(*overlay);
    settle();
    EXPECT_EQ(overlay->superview(), nullptr);
    EXPECT_EQ(listener->closed, 1);
}

} // namespace
} // namespace lotterytest
