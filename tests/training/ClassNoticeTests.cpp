// The class notices against the fake service: the pages and their parameters, notices folding
// at four lines behind the expand button, the expanded state following its notice, and answers
// that are no page.
#include "tests/training/QuestionTest.h"

#include "training/LumoManageClassNoticeCell.h"
#include "training/LumoManageClassNoticeViewController.h"

#include "ui/data/LumoSandglass.h"
#include "ui/views/UILabelResize.h"

#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

#include <gmock/gmock.h>

#include <atomic>

namespace questiontest {
namespace driver = kit::testing;
namespace {

constexpr const char* kNoticePath = "classes/queryNotices";
// Sixteen full-width characters at the cell's 13.5 points come to about 216 points, less than the
// 343 the text may take, so this one stays on a single line and never folds.
const std::string kShortText = "周五下午两点在三号楼培训室集合。";
// Has to need more than four lines at that width, since the folding tests count on the expand
// button being there.
const std::string kLongText(600, 'x');

// One record as the service sends it. publishTime is in milliseconds, like
// LumoSandglass::timestamp(), and has a fixed default for the tests that don't look at the time.
Json notice(const std::string& title, const std::string& content, long long publishTime = 1764650000000LL)
{
    return Json{{"title", title}, {"content", content}, {"publishTime", publishTime}, {"state", false}};
}

// Keeps the pages and the navigation controller as members, because the service's handler and the
// screen go on using them after servePages() and open() have returned.
class ClassNoticeTest : public QuestionTest {
protected:
    // Shows the screen for class 31 and keeps its navigation controller. The first page is asked
    // for without a further call, so a test registers its answers before it calls this.
    std::shared_ptr<LumoManageClassNoticeViewController> open()
    {
        auto notices = LumoManageClassNoticeViewController::initWithClassId(31);
        navigation_ = present(notices, {375, 667});
        return notices;
    }

    // Answers page n with pages[n - 1] and an empty list past the last page.
    void servePages(std::vector<Json> pages)
    {
        // The handler below captures this and reads pages_ at request time, so the pages must be
        // moved into the member before a request can come in.
        pages_ = std::move(pages);
        service.on("GET", kNoticePath, [this](const testsupport::RecordedRequest& request) {
            // Pages count from 1: with two pages, page 2 reads pages_[1] and page 3 gets the empty
            // list. A page of 0 would wrap to the largest size_t and get the empty list too. A
            // missing or non-numeric page makes stoll throw.
            const auto page = static_cast<std::size_t>(std::stoll(request.param("page")));
            return testsupport::Reply::json(page - 1 < pages_.size() ? pages_[page - 1] : answer(Json::array()));
        });
    }

    // Gives null when the table has no notice cell at that row, so a test that can't be sure of
    // the row checks the result before using it.
    static std::shared_ptr<LumoManageClassNoticeCell> cellAt(LumoManageClassNoticeViewController& notices, long row)
    {
        return std::dynamic_pointer_cast<LumoManageClassNoticeCell>(notices.tableView()->cellForRow({0, row}));
    }

    std::vector<Json> pages_;
    // Replaced by a further open(), and reset by the test that opens the screen several times in a
    // loop.
    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

TEST_F(ClassNoticeTest, PagesOfTheClassInTheServicesOrder)
{
    servePages({answer(Json::array({notice("一", kShortText), notice("二", kShortText)})),
        answer(Json::array({notice("三", kShortText)}))});
    auto notices = open();
    EXPECT_EQ(notices->title(), "公告通知");
    // Waits for the rows and not for the request, since the request is logged before its answer
    // has reached the screen.
    ASSERT_TRUE(settleUntil([&] { return notices->noticeDetails().size() == 2; }));
    const auto first = service.last(kNoticePath);
    EXPECT_EQ(first.param("userId"), "7");
    EXPECT_EQ(first.param("classId"), "31");
    EXPECT_EQ(first.param("page"), "1");
    // No size goes out. The first page brings two notices and the second brings one, and the
    // screen takes both as they come.
    EXPECT_EQ(first.param("pageSize"), "");

    // True asks for the page after the last one loaded and appends it; the two rows already there
    // stay in front.
    notices->reloadTableViewDataSourceIsLoadMore(true);
    ASSERT_TRUE(settleUntil([&] { return notices->noticeDetails().size() == 3; }));
    EXPECT_EQ(service.last(kNoticePath).param("page"), "2");
    std::vector<std::string> titles;
    for (const auto& record : notices->noticeDetails())
        titles.push_back(record->title);
    EXPECT_THAT(titles, ::testing::ElementsAre("一", "二", "三"));
    EXPECT_EQ(notices->tableView()->numberOfRows(0), 3);
}

TEST_F(ClassNoticeTest, TextsLongerThanFourLinesFoldBehindTheExpandButton)
{
    // initWithClassNotice is given no width, so a screen 375 wide has to be up before the cells
    // are built; the expected frames count on it.
    show(std::make_shared<kit::ViewController>(), {375, 667});
    // 16 points are left free on both sides, which gives 343.
    const double width = 375 - 32;
    const graphics::Font font = graphics::Font::system(13.5);
    // Measured with the label helper instead of written as a number, so the expectation follows
    // the font's line height.
    const double four = UILabelResize::initResizeLabelWithLines(4, width, font)->frame().height();
    // A line count of 0 means no limit. It is expected for an expanded notice and also for a
    // folded one that fits.
    struct Case {
        const char* name;
        std::string content;
        bool expanded;
        bool button;
        int lines;
    };
    // The button depends on the text's length alone, and the limit of four lines needs both a long
    // text and the folded state.
    const Case cases[] = {
        {"fits, folded", kShortText, false, false, 0},
        {"fits, expanded", kShortText, true, false, 0},
        {"long, folded", kLongText, false, true, 4},
        {"long, expanded", kLongText, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = LumoManageClassNoticeInfo::initWithDictionary(notice("消防演练通知", c.content));
        // The expanded state is passed in beside the record, so the same notice can be built
        // folded or expanded.
        auto cell = LumoManageClassNoticeCell::initWithClassNotice(record, c.expanded);
        const double full = UILabelResize::measuredSize(c.content, width, font).height;
        // The title's height is taken from the cell and the positions below are derived from it.
        // With a title 20 high and a text 64 high, the notice starts at 43 and the time at 114.
        const double title = cell->titleLabel()->frame().height();
        const double text = c.lines == 4 ? four : full;

        EXPECT_EQ(cell->titleLabel()->frame(), (kit::Rect{16, 16, width, title}));
        EXPECT_EQ(cell->noticeLabel()->frame(), (kit::Rect{16, title + 23, width, text}));
        EXPECT_EQ(cell->noticeLabel()->numberOfLines(), c.lines);
        // Folding limits the lines drawn; the label still holds the whole text.
        EXPECT_EQ(cell->noticeLabel()->emojiText(), c.content);
        const double timeTop = title + 23 + text + 7;
        EXPECT_EQ(cell->timeLabel()->frame().y(), timeTop);
        EXPECT_DOUBLE_EQ(cell->height(), timeTop + cell->timeLabel()->frame().height() + 7);
        // Asserted, because the button is dereferenced below when the case expects one.
        ASSERT_EQ(cell->showsButton() != nullptr, c.button);
        if (!c.button)
            continue;
        // The button ends 16 points from the right edge, so it starts at 329, and its top lies 5.6
        // points above the time's.
        EXPECT_EQ(cell->showsButton()->frame(), (kit::Rect{375 - 16 - 30, timeTop - 5.6, 30, 25}));
        // A scale of -1 in y mirrors the picture top to bottom, so one picture serves both states.
        EXPECT_EQ(cell->showsButton()->imageView()->transform(),
            c.expanded ? kit::Transform::scale(1, -1) : kit::Transform::identity())
            << "the picture points up while expanded";
    }
}

TEST_F(ClassNoticeTest, PublicationTimeReadsAsTheTimeAgoOrAhead)
{
    show(std::make_shared<kit::ViewController>(), {375, 667});
    const long long now = LumoSandglass::timestamp();
    // The cell reads the clock itself, a little after now was taken. 190 seconds count as 3 whole
    // minutes, and 50 seconds are left before the text would turn to 4.
    const auto ago = LumoManageClassNoticeCell::initWithClassNotice(
        LumoManageClassNoticeInfo::initWithDictionary(notice("t", "c", now - 3 * 60 * 1000 - 10 * 1000)), false);
    EXPECT_EQ(ago->timeLabel()->text(), "3分钟前");
    // Three hours and a minute ahead. The ending alone is checked, as it is what tells a time to
    // come from a past one.
    const auto ahead = LumoManageClassNoticeCell::initWithClassNotice(
        LumoManageClassNoticeInfo::initWithDictionary(notice("t", "c", now + 3 * 3600 * 1000 + 60 * 1000)), false);
    EXPECT_THAT(ahead->timeLabel()->text(), ::testing::EndsWith("后"));
}

TEST_F(ClassNoticeTest, TheExpandedStateFollowsItsNoticeAndARefreshFoldsAll)
{
    // Set by the test and read by the handler on the service's thread, hence atomic. It picks
    // which of three answers page 1 gets.
    std::atomic<int> version{0};
    service.on("GET", kNoticePath, [&](const testsupport::RecordedRequest& request) {
        if (request.param("page") != "1")
            return testsupport::Reply::json(answer(Json::array({notice("第三页", kLongText)})));
        if (version == 0)
            return testsupport::Reply::json(answer(Json::array({notice("甲", kLongText), notice("乙", kLongText)})));
        if (version == 1)
            return testsupport::Reply::json(Json{{"flag", false}, {"msg", "稍后再试"}});
        // A new notice on top: "甲" moves to the second row.
        return testsupport::Reply::json(
            answer(Json::array({notice("丙", kLongText), notice("甲", kLongText), notice("乙", kLongText)})));
    });
    auto notices = open();
    ASSERT_TRUE(settleUntil([&] { return notices->noticeDetails().size() == 2; }));
    // Taken before the tap as the measure for later. The notices in this test share the same long
    // text and have titles of at most three characters, so their folded rows are equally high.
    const double folded = notices->tableView()->rectForRow({0, 0}).height();

    auto cell = cellAt(*notices, 0);
    ASSERT_TRUE(cell && cell->showsButton());
    ASSERT_TRUE(driver::tap(*cell->showsButton()));
    // Lets the table finish its update after the tap, before row heights and cells are read.
    driver::settle();
    // The state is asked for by record and not by row, which is what lets it follow a notice.
    EXPECT_TRUE(notices->isShowsNotice(notices->noticeDetails()[0]));
    EXPECT_FALSE(notices->isShowsNotice(notices->noticeDetails()[1]));
    EXPECT_GT(notices->tableView()->rectForRow({0, 0}).height(), folded);
    EXPECT_EQ(notices->tableView()->rectForRow({0, 1}).height(), folded);
    // The cell is fetched again, because what counts is the cell the table shows now, not the one
    // that was tapped.
    EXPECT_EQ(cellAt(*notices, 0)->noticeLabel()->numberOfLines(), 0);

    notices->reloadTableViewDataSourceIsLoadMore(true);
    ASSERT_TRUE(settleUntil([&] { return notices->noticeDetails().size() == 3; }));
    EXPECT_TRUE(notices->isShowsNotice(notices->noticeDetails()[0])) << "a further page keeps the state";

    version = 1;
    notices->pullToRefresh();
    // The message is the sign that the refused answer came in; the row count is 3 before and after
    // and would tell nothing.
    ASSERT_TRUE(settleUntil([&] { return !messages().empty(); }));
    drain();
    EXPECT_EQ(notices->noticeDetails().size(), 3u) << "a refused refresh keeps the rows";
    EXPECT_TRUE(notices->isShowsNotice(notices->noticeDetails()[0]));

    version = 2;
    notices->pullToRefresh();
    // Three rows are there already before this refresh, so the size alone would be true at once.
    // The new first title shows that the new list is in.
    ASSERT_TRUE(settleUntil([&] { return notices->noticeDetails().size() == 3
                                        && notices->noticeDetails()[0]->title.str() == "丙"; }));
    drain();
    // An expanded state kept by row would now open "丙", and one kept by title would open "甲" in
    // the second row. Checking all three rows rules out both.
    for (long row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(notices->isShowsNotice(notices->noticeDetails()[static_cast<std::size_t>(row)]));
        EXPECT_EQ(notices->tableView()->rectForRow({0, row}).height(), folded);
        EXPECT_EQ(cellAt(*notices, row)->noticeLabel()->numberOfLines(), 4);
    }
}

TEST_F(ClassNoticeTest, AnswersThatAreNoPageKeepTheRowsAndTheNextPullAsksForTheSamePage)
{
    // A null message means that the case checks no text.
    struct Case {
        const char* name;
        testsupport::Reply reply;
        const char* message;
    };
    // The second answer carries a list but no flag. It counts as refused all the same, and its
    // notice "x" must not appear.
    const Case cases[] = {
        {"refused", testsupport::Reply::json(Json{{"flag", false}, {"msg", "班级已结束"}}), "班级已结束"},
        {"no flag", testsupport::Reply::json(Json{{"msg", "无此班级"}, {"result", Json::array({notice("x", "y")})}}),
            "无此班级"},
        {"server failure", testsupport::Reply::withStatus(500), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The request counts below are per case: the first is the opening, the second the refresh
        // and the third the further page.
        service.clearLog();
        std::atomic<bool> fail{false};
        // The title names the page asked for, so a record shows later which request brought it.
        // The handler refers to this round's fail and c, and the next round registers its own in
        // its place.
        service.on("GET", kNoticePath, [&](const testsupport::RecordedRequest& request) {
            if (fail)
                return c.reply;
            const long long page = std::stoll(request.param("page"));
            return testsupport::Reply::json(answer(Json::array({notice("第" + std::to_string(page) + "页", kShortText)})));
        });
        auto notices = open();
        ASSERT_TRUE(settleUntil([&] { return notices->noticeDetails().size() == 1; }));

        fail = true;
        notices->pullToRefresh();
        // The rows don't change on a failure, so the test waits for the request itself and then
        // drains to let the answer be handled.
        ASSERT_TRUE(service.waitForRequests(kNoticePath, 2, 5));
        drain();
        EXPECT_EQ(notices->noticeDetails().size(), 1u) << "the rows stay";
        if (c.message)
            EXPECT_THAT(messages(), ::testing::Contains(c.message));

        // A failed refresh leaves the page count alone: page 1 is still the last one loaded, so
        // this asks for page 2.
        notices->reloadTableViewDataSourceIsLoadMore(true);
        ASSERT_TRUE(service.waitForRequests(kNoticePath, 3, 5));
        drain();
        EXPECT_EQ(service.last(kNoticePath).param("page"), "2");
        EXPECT_EQ(notices->noticeDetails().size(), 1u);

        // The page count moves on with a page that arrived, not with one that was asked for. Page
        // 2 failed above, so the next pull asks for 2 again and not for 3.
        fail = false;
        notices->reloadTableViewDataSourceIsLoadMore(true);
        ASSERT_TRUE(settleUntil([&] { return notices->noticeDetails().size() == 2; }));
        EXPECT_EQ(service.last(kNoticePath).param("page"), "2") << "the failed page is asked for again";
        EXPECT_EQ(notices->noticeDetails()[1]->title.str(), "第2页");
        // Lets go of this round's navigation controller and finishes pending work before fail,
        // which the handler refers to, goes out of scope.
        navigation_.reset();
        drain();
    }
}

TEST_F(ClassNoticeTest, AnEmptyClassShowsTheEmptyPicture)
{
    // An accepted answer whose list is null counts as an empty page, not as a failure.
    service.on("GET", kNoticePath, testsupport::Reply::json(Json{{"flag", true}, {"result", nullptr}}));
    auto notices = open();
    ASSERT_TRUE(service.waitForRequests(kNoticePath, 1, 5));
    ASSERT_TRUE(settleUntil([&] { return !notices->noContentImageView()->isHidden(); }));
    EXPECT_TRUE(notices->noticeDetails().empty());
}

TEST_F(ClassNoticeTest, SnapshotOfNotices)
{
    // Ends in a bracketed emoji name, so the picture also covers the label's emoji text.
    const std::string drill = "本周五下午两点在三号楼前广场进行消防演练，请全体学员准时参加。[微笑]";
    // 116 full-width characters at about 25 to a line need a fifth line, so this notice is shown
    // folded with its button, next to a short one without.
    const std::string change = "原定于下周一的《安全生产法》课程调整至下周三，地点不变。"
                               "请各位学员相互转告，如有疑问请联系班主任。"
                               "课程结束后将进行随堂测验，测验成绩计入结业考核。"
                               "请提前复习第三章和第四章内容，并携带教材与笔记。"
                               "未能参加的学员须在一周内完成线上补学。";
    servePages({answer(Json::array({notice("消防演练通知", drill), notice("课程调整", change)}))});
    auto notices = open();
    ASSERT_TRUE(settleUntil([&] { return notices->noticeDetails().size() == 2; }));
    drain();
    ASSERT_TRUE(driver::keepSnapshot(home() / "class-notices.png"));
}

} // namespace
} // namespace questiontest
