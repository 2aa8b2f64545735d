// The two survey lists: the page number of the next page, the parse of a page under `content`,
// the empty first and further pages, a load that sends nothing and the screens a row opens.
#include "exam/lists/LumoSurveyViewController.h"
#include "exam/lists/SurveyDetailViewController.h"
#include "exam/lists/SurveyMyselfViewController.h"
#include "exam/results/SurveyResultViewController.h"
#include "foundations/exam/records/Exam.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "tests/ui/ScreenTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace kit::testing;

namespace {

// Names and ids are numbered from `first`, so a test can tell which page a row came from:
// surveyPage(10, 5) gives 调研10 to 调研14 with ids 110 to 114. A count of 0 gives an empty list under
// `content`, not an absent one.
foundation::Json surveyPage(int first, int count)
{
    auto content = foundation::Json::array();
    for (int i = first; i < first + count; ++i)
        content.push_back({{"id", 100 + i}, {"name", "调研" + std::to_string(i)}, {"examType", 3}});
    return foundation::Json{{"content", content}};
}

// Both lists are handled through their common base class, so one test body can check them alike;
// the name goes into the failure trace.
struct SurveyListKind {
    const char* name;
    std::function<std::shared_ptr<LumoExaminationViewController>()> make;
};

// The order matters: the row tests take index 0 for the list that opens a detail and index 1 for
// the one that opens a result.
const SurveyListKind kSurveyListKinds[] = {
    {"LumoSurveyViewController", [] { return std::make_shared<LumoSurveyViewController>(); }},
    {"SurveyMyselfViewController", [] { return std::make_shared<SurveyMyselfViewController>(); }},
};

class SurveyListTest : public uitest::ScreenTest {
protected:
    // Presents a new screen as the root of its own stack, replacing the previous one, so a loop
    // over both kinds starts afresh each time.
    std::shared_ptr<LumoExaminationViewController> open(const SurveyListKind& kind)
    {
        auto screen = kind.make();
        navigation_ = present(screen);
        // The first load ends at once: nothing is asked of the service.
        EXPECT_TRUE(runUntil([&] { return !screen->activityIndicatorView()->isAnimating() && screen->pageNumber() == 1; }));
        settle();
        return screen;
    }

    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

TEST_F(SurveyListTest, TheNextPageFollowsTheRowsLoaded)
{
    struct Case {
        int loaded;
        std::string next;
    };
    // The next page is loaded / 10 + 1 in whole numbers: 9 rows give 1, 10 give 2, and 15 still
    // give 2 because the second page is not full.
    const Case cases[] = {{0, "1"}, {9, "1"}, {10, "2"}, {15, "2"}, {20, "3"}};
    for (const auto& kind : kSurveyListKinds) {
        SCOPED_TRACE(kind.name);
        auto screen = open(kind);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.loaded);
            // Passing false replaces the rows, so exactly c.loaded of them are present whatever
            // the previous case left.
            screen->parseResultWithJson(surveyPage(0, c.loaded), false);
            EXPECT_EQ(screen->pageNumberTextIsLoadMore(true), c.next);
            EXPECT_EQ(screen->pageNumberTextIsLoadMore(false), "1");
            // The query must store the same number that the text method returns, so both are
            // checked against the one expected value.
            screen->queryDataSourceIsLoadMore(true);
            EXPECT_EQ(screen->pageNumber(), std::stoll(c.next));
        }
        screen->queryDataSourceIsLoadMore(false);
        EXPECT_EQ(screen->pageNumber(), 1);
        advance(2);
    }
    // The service is shared by both passes of the loop, so this covers the first loads as well as
    // the queries for further pages.
    EXPECT_TRUE(service.requests().empty()) << "the lists name no request";
}

TEST_F(SurveyListTest, PagesReplaceOrAppendAndEmptyPagesAreShown)
{
    for (const auto& kind : kSurveyListKinds) {
        SCOPED_TRACE(kind.name);
        auto screen = open(kind);
        screen->parseResultWithJson(surveyPage(0, 10), false);
        screen->tableView()->reloadData();
        EXPECT_TRUE(screen->noContentImageView()->isHidden());
        screen->parseResultWithJson(surveyPage(10, 5), true);
        ASSERT_EQ(screen->exams.size(), 15u);
        // Index 12 lies in the appended page: ten rows come from the first page, so this is its
        // third. The `name` of the answer ends up in `topic`.
        EXPECT_EQ(screen->exams[12]->topic.str(), "调研12");
        EXPECT_EQ(screen->exams[12]->examType.intValue(), 3);

        // A further empty page keeps the rows and says so.
        screen->parseResultWithJson(surveyPage(0, 0), true);
        EXPECT_EQ(screen->exams.size(), 15u);
        // Exactly one message is expected in both passes of the loop, so one shown by the first
        // list must be gone when the second is checked.
        EXPECT_EQ(messages(), (std::vector<std::string>{"无更多内容"}));
        advance(2);

        // Page 1 replaces the rows; an empty one, or one without a list, shows the empty image.
        screen->parseResultWithJson(surveyPage(40, 2), false);
        ASSERT_EQ(screen->exams.size(), 2u);
        EXPECT_EQ(screen->exams[0]->topic.str(), "调研40");
        // The three forms are an empty list, a `content` that is a string instead of a list, and
        // an answer that is null as a whole.
        for (const auto& empty : {surveyPage(0, 0), foundation::Json{{"content", "无"}}, foundation::Json()}) {
            // The list is filled again first, so that each empty answer has rows to clear and
            // cannot pass on the work of the one before.
            screen->parseResultWithJson(surveyPage(0, 3), false);
            screen->parseResultWithJson(empty, false);
            EXPECT_TRUE(screen->exams.empty());
            EXPECT_FALSE(screen->noContentImageView()->isHidden());
        }
    }
}

TEST_F(SurveyListTest, PullingEitherWayEndsAtOnceAndKeepsTheRows)
{
    auto screen = open(kSurveyListKinds[0]);
    screen->parseResultWithJson(surveyPage(0, 10), false);
    screen->tableView()->reloadData();
    screen->pullToRefresh();
    screen->reloadTableViewDataSourceIsLoadMore(true);
    advance(1);
    settle();
    EXPECT_EQ(screen->exams.size(), 10u);
    // With ten rows the next page would be 2, so a page number still at 1 shows that the pull
    // never got as far as a query.
    EXPECT_EQ(screen->pageNumber(), 1) << "no further page was loaded";
    EXPECT_FALSE(screen->activityIndicatorView()->isAnimating());
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(SurveyListTest, ARowOpensTheDetailOfItsSurvey)
{
    auto screen = open(kSurveyListKinds[0]);
    screen->parseResultWithJson(surveyPage(0, 3), false);
    screen->tableView()->reloadData();
    settle();
    // The second row is used because a screen that handed over the first record regardless would
    // pass with row 0.
    auto cell = screen->tableView()->cellForRow(kit::IndexPath{0, 1});
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(tap(*cell));
    advance(1);
    auto detail = std::dynamic_pointer_cast<SurveyDetailViewController>(navigation_->topViewController());
    ASSERT_NE(detail, nullptr);
    // This compares pointers: the detail shares the list's own record and does not hold a copy.
    EXPECT_EQ(detail->surveyDetail, screen->exams[1]);
}

TEST_F(SurveyListTest, ARowOfTheOwnListOpensTheSurveyResult)
{
    auto screen = open(kSurveyListKinds[1]);
    screen->parseResultWithJson(surveyPage(0, 2), false);
    screen->tableView()->reloadData();
    settle();
    auto cell = screen->tableView()->cellForRow(kit::IndexPath{0, 0});
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(tap(*cell));
    advance(1);
    EXPECT_NE(std::dynamic_pointer_cast<SurveyResultViewController>(navigation_->topViewController()), nullptr);
    // Two screens mean that the result lies directly on the list, with no detail screen pushed in
    // between.
    EXPECT_EQ(navigation_->viewControllers().size(), 2u);
}

} // namespace
