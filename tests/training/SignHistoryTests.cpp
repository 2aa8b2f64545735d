// The sign-in history: lateness texts, the row's layout, the list against the fake service and
// the back item of the list and result forms.
#include "tests/training/QRCodeTest.h"

#include "training/qr/LumoManageClassSignHistoryCell.h"
#include "training/qr/LumoManageClassSignHistoryInfo.h"
#include "training/qr/LumoManageClassSignHistoryViewController.h"

#include "ui/views/UILabelResize.h"

#include "platform/graphics/Font.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/PanGestureRecognizer.h"
#include "platform/kit/Screen.h"

#include <gmock/gmock.h>

namespace qrtest {
namespace driver = kit::testing;
namespace {

// Tests the sign-in history from the single record up to the screen: lateness and time texts are
// worked out when a record is read, a cell turns the record into labels and a height, and the list
// loads such records page by page. Records are built around one fixed end time, so each expected
// text follows from an offset in milliseconds. The back item is tested in both forms: the list
// form returns to a position in the navigation stack, while the form made by name with JSON
// arguments opens the class detail on top. Both need the history to be on a stack before the back
// item is used.
constexpr const char* kHistoryPath = "classes/querySignedHistory";
constexpr long long kEnd = 1767225600000LL; // 2026-01-01 08:00 in Shanghai

// Lateness is signTime minus endTime, so kEnd + 120000 means two minutes late. An empty optional
// leaves its key out instead of sending null. The start stays one hour before kEnd even when
// another end time is given.
Json row(const std::string& name, long long state, std::optional<long long> signTime, std::optional<long long> endTime = kEnd)
{
    Json json{{"signDefineName", name}, {"startTime", kEnd - 3600000}, {"state", state}};
    if (signTime)
        json["signTime"] = *signTime;
    if (endTime)
        json["endTime"] = *endTime;
    return json;
}

class SignHistoryTest : public QRCodeTest {
protected:
    void serve(std::vector<Json> pages)
    {
        // The handler owns its pages: the service's thread may still answer while the fixture goes.
        auto owned = std::make_shared<const std::vector<Json>>(std::move(pages));
        service.on("GET", kHistoryPath, [owned](const testsupport::RecordedRequest& request) {
            // Pages count from 1. The lower bound in the test below keeps page 0 from wrapping to
            // a huge index; page 0 and pages past the end both get an empty list.
            const auto page = static_cast<std::size_t>(std::stoll(request.param("page")));
            return testsupport::Reply::json(
                classtest::listAnswer(page >= 1 && page <= owned->size() ? (*owned)[page - 1] : Json::array()));
        });
    }

    // Calls the back handler directly with a button made for the purpose, so no real bar button is
    // needed. The loop and the clock run on before it returns, so that callers look at the stack
    // after the change.
    void tapBack(LumoManageClassSignHistoryViewController& history)
    {
        auto button = std::make_shared<kit::Button>();
        history.clickBarButtonItem(*button, LumoManageClassSignHistoryViewController::kBackItemType);
        driver::settle();
        advance(1);
    }
};

TEST_F(SignHistoryTest, LatenessNamesTheLargestWholeUnit)
{
    struct Case {
        long long late;
        const char* text;
    };
    // Only the largest unit is named and the rest is cut off: 90 minutes read as 1 hour, 59999 ms
    // as 59 seconds. Anything above zero but under a second counts as 1 second, while zero or an
    // early sign-in gives an empty text.
    const Case cases[] = {{59999, "迟到59秒"}, {999, "迟到1秒"}, {1, "迟到1秒"}, {0, ""}, {-5000, ""},
        {25 * 3600000LL, "迟到1天"}, {90 * 60000LL, "迟到1时"}, {3599999, "迟到59分"}, {60000, "迟到1分"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.late);
        const auto info = LumoManageClassSignHistoryInfo::initWithDictionary(row("早课", 1, kEnd + c.late));
        EXPECT_EQ(info->lateTimeString.str(), c.text);
    }
    // Times far apart saturate instead of wrapping round.
    const auto far = LumoManageClassSignHistoryInfo::initWithDictionary(row("x", 1, LLONG_MAX, LLONG_MIN));
    // The true difference, LLONG_MAX - LLONG_MIN, does not fit in 64 bits and would wrap to -1,
    // which reads as not late. Held at LLONG_MAX it gives 106751991167 days.
    EXPECT_EQ(far->lateTimeString.str(), "迟到" + std::to_string(LLONG_MAX / 86400000LL) + "天");
    const auto info = LumoManageClassSignHistoryInfo::initWithDictionary(row("早课", 1, kEnd + 5000));
    EXPECT_EQ(info->signTimeString.str(), "01月01日08:00:05");
    EXPECT_EQ(info->startTimeString.str(), "01月01日07:00:00");
    EXPECT_TRUE(info->isSigned);
    // A sign time alone does not make a record signed; state 2 with a valid time still counts as
    // not signed.
    EXPECT_FALSE(LumoManageClassSignHistoryInfo::initWithDictionary(row("x", 2, kEnd))->isSigned);
}

TEST_F(SignHistoryTest, RowsShowTheirStateAndLatenessAtTheRight)
{
    // Set before the cells are made, since they lay themselves out without a table and the
    // expected positions assume a width of 320.
    kit::Screen::main().setSize(kScreen);
    struct Case {
        const char* name;
        Json json;
        const char* signValue;
        const char* state;
        graphics::Color stateColor;
        bool late;
    };
    // The last case carries a sign time two minutes late but state 0: the state wins, so the time
    // gives way to the not-signed text and no lateness is shown.
    const Case cases[] = {
        {"signed late", row("早课签到", 1, kEnd + 120000), "01月01日08:02:00", "已签到", LumoManageClassSignHistoryCell::kSignedColor, true},
        {"signed in time", row("早课签到", 1, kEnd - 1000), "01月01日07:59:59", "已签到", LumoManageClassSignHistoryCell::kSignedColor, false},
        {"not signed", row("早课签到", 0, kEnd + 120000), "未签到", "未签到", LumoManageClassSignHistoryCell::kLineColor, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = LumoManageClassSignHistoryCell::initWithSignHistoryInfo(LumoManageClassSignHistoryInfo::initWithDictionary(c.json));
        EXPECT_EQ(cell->signValueLabel()->text(), c.signValue);
        EXPECT_EQ(cell->stateLabel()->text(), c.state);
        EXPECT_EQ(cell->stateLabel()->textColor(), c.stateColor);
        const kit::Rect state = cell->stateLabel()->frame();
        EXPECT_DOUBLE_EQ(state.x(), 320 - 70);
        // The state label stays centred in the cell with or without a lateness label, which hangs
        // 3 points below it and does not push it up.
        EXPECT_DOUBLE_EQ(state.y() + state.height() / 2, cell->height() / 2);
        // The label is absent, not just empty, when there is no lateness to show.
        EXPECT_EQ(cell->lateLabel() != nullptr, c.late);
        if (c.late) {
            EXPECT_EQ(cell->lateLabel()->text(), "迟到2分");
            EXPECT_DOUBLE_EQ(cell->lateLabel()->frame().y(), state.y() + state.height() + 3);
        }
        // The height follows the three labels at the left plus 45 points of fixed space; the state
        // and lateness labels at the right do not add to it.
        const double expected = 45 + cell->titleLabel()->frame().height() + cell->startLabel()->frame().height()
            + cell->signValueLabel()->frame().height();
        EXPECT_DOUBLE_EQ(cell->height(), expected);
    }
    auto longName = LumoManageClassSignHistoryCell::initWithSignHistoryInfo(
        LumoManageClassSignHistoryInfo::initWithDictionary(row(std::string(40, 'W'), 1, kEnd)));
    auto shortName = LumoManageClassSignHistoryCell::initWithSignHistoryInfo(
        LumoManageClassSignHistoryInfo::initWithDictionary(row("W", 1, kEnd)));
    EXPECT_GT(longName->height(), shortName->height()) << "a long name wraps";
}

TEST_F(SignHistoryTest, PagesOfTheClassAndAnEmptyFurtherPageChangeNothing)
{
    // One page only, so a request for page 2 gets an empty list. The second row has no sign time
    // at all.
    serve({Json::array({row("一", 1, kEnd), row("二", 0, std::nullopt)})});
    auto history = LumoManageClassSignHistoryViewController::initWithClassId(42, 1);
    navigation = present(history, kScreen);
    ASSERT_TRUE(settleUntil([&] { return history->signHistoryInfos().size() == 2; }));
    EXPECT_EQ(history->title(), "签到历史");
    const auto request = service.last(kHistoryPath);
    EXPECT_EQ(request.param("classId"), "42");
    EXPECT_EQ(request.param("userId"), "7");
    EXPECT_EQ(request.param("page"), "1");
    EXPECT_EQ(request.param("pageSize"), "");
    ASSERT_EQ(history->signHistoryInfos().size(), 2u);
    EXPECT_EQ(history->tableView()->numberOfRows(0), 2);

    history->reloadTableViewDataSourceIsLoadMore(true);
    EXPECT_TRUE(service.waitForRequests(kHistoryPath, 2, 10));
    // The row count stays at 2 before and after the empty page, so the message is the only sign
    // that the answer has been handled.
    EXPECT_TRUE(settleUntil([] { return !messages().empty(); }));
    EXPECT_EQ(service.last(kHistoryPath).param("page"), "2");
    EXPECT_EQ(history->signHistoryInfos().size(), 2u);
    EXPECT_THAT(messages(), ::testing::Contains("无更多内容"));
}

// The history sits at index below in the stack. A back type smaller than that index names the
// screen to return to: with two screens below, 1 leads to index 1. A back type equal to it (2 with
// the history at 2) or past the stack (5 with the history at 1) falls back to the screen directly
// underneath.
TEST_F(SignHistoryTest, TheListFormGoesBackToItsPositionOnlyWhenThatLiesBelow)
{
    // With no pages each request still gets a valid empty list, so the history's own load does not
    // disturb the navigation checks.
    serve({});
    struct Case {
        const char* name;
        int below; // screens under the history
        unsigned long backType;
        int expectedTop; // index of the screen shown afterwards
    };
    const Case cases[] = {
        {"study page: root, scanner, history; 1 is the scanner", 2, 1, 1},
        {"under a pushed detail: 2 is the scanner", 3, 2, 2},
        {"the detail is the root: 2 is the history itself", 2, 2, 1},
        {"a position past the stack", 1, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<kit::ViewController>> screens;
        for (int k = 0; k < c.below; ++k)
            screens.push_back(std::make_shared<kit::ViewController>());
        navigation = present(screens[0], kScreen);
        for (int k = 1; k < c.below; ++k)
            navigation->pushViewController(screens[static_cast<std::size_t>(k)], false);
        auto history = LumoManageClassSignHistoryViewController::initWithClassId(42, c.backType);
        navigation->pushViewController(history, false);
        // The history has to be fully on the stack before its back item is used, because the
        // target is judged by its place there.
        driver::settle();
        tapBack(*history);
        EXPECT_EQ(navigation->topViewController(), screens[static_cast<std::size_t>(c.expectedTop)]);
    }
}

TEST_F(SignHistoryTest, TheResultFormStepsIntoTheClassDetailAndCannotBeSwipedAway)
{
    serve({});
    // The class id arrives as the string "42" and must end up as the number 42 in the history. The
    // arguments also switch the screen to its result form, seen in isPresent.
    auto made = LumoScreenMakers::makeScreen("LumoManageClassSignHistoryViewController",
        Json{{"objType", "CLASS_SIGN_IN"}, {"otherParams", Json{{"classId", "42"}, {"className", "入职培训"}}}});
    auto history = std::dynamic_pointer_cast<LumoManageClassSignHistoryViewController>(made);
    ASSERT_TRUE(history);
    EXPECT_TRUE(history->isPresent);
    EXPECT_EQ(history->classId.longLongValue(), 42);
    auto root = std::make_shared<kit::ViewController>();
    navigation = present(root, kScreen);
    navigation->pushViewController(history, false);
    driver::settle();
    // Read after the history has appeared on top of the root, where a swipe could otherwise pop
    // it.
    EXPECT_FALSE(navigation->interactivePopGestureRecognizer()->isEnabled());

    tapBack(*history);
    auto detail = std::dynamic_pointer_cast<ClassStandIn>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->name, "LumoManageClassDetailViewController");
    EXPECT_EQ(detail->arguments["otherParams"]["classId"], "42");
    // Root, history and detail make three. The history stays below the detail, which receives the
    // class id as a string again.
    EXPECT_EQ(navigation->viewControllers().size(), 3u) << "pushed on top, nothing popped";
}

} // namespace
} // namespace qrtest
