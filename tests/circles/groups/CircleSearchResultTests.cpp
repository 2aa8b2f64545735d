// The combined circle search result: one request of kind "subject" over every circle, the
// circles of "resultxxxx" in the first section and the topics of "result" in the second, both
// appended by further pages; the topic row's texts and its height rule; taps on a circle and a
// topic.
#include "tests/circles/groups/CircleDetailTest.h"

#include "circles/groups/circles/LumoCirclesOfJoinCell.h"
#include "circles/groups/circles/LumoCirclesSearchDataCell.h"
#include "circles/groups/circles/LumoCirclesSearchResultViewController.h"

#include "foundations/circles/LumoDiscussSubjectInfo.h"
#include "ui/views/UILabelResize.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"
#include "ui/data/LumoSandglass.h"

#include <gmock/gmock.h>

namespace circletest {
namespace driver = kit::testing;
namespace {

// Feeds the search result screen from a handler that depends only on the page number, then reads
// its two sections, its cells and the screens opened by taps. Topics are built on the detail
// tests' dictionary, with a comment count, a creation time and a category whose name and title
// differ, so a test can see which of them a row shows. A search starts when the screen is
// presented, so the search text is set before that. The tests then wait for the topic count to
// change before reading anything else, as one answer fills both sections.
Json searchTopic(long long id, const std::string& title, long long comments, long long createDate = 0)
{
    Json topic = detailTopic(id, title);
    topic["countOfComments"] = comments;
    topic["createDate"] = createDate;
    topic["category"] = Json{{"id", 70}, {"name", "分类名"}, {"title", "技术交流"}};
    return topic;
}

// Every test here starts from the same three-page service, so row counts in the tests follow from
// the pages loaded: 2 circles and 3 topics, then 4 topics, then no change.
class CircleSearchResultTest : public CircleDetailTest {
protected:
    void SetUp() override
    {
        CircleDetailTest::SetUp();
        // Page 1: two circles and three topics; page 2: one topic; then nothing.
        service.on("GET", kDetailSearchPath, [](const testsupport::RecordedRequest& request) {
            const int page = std::stoi(request.param("page"));
            // Both lists start out empty and are filled per page, so page 2 carries no circles and
            // page 3 carries nothing at all.
            Json answer{{"flag", true}, {"result", Json::array()}, {"resultxxxx", Json::array()}};
            if (page == 1) {
                answer["resultxxxx"] = Json::array({circle(5, "质量圈"), circle(6, "安全圈")});
                answer["result"] = Json::array({searchTopic(1, "话题一", 3), searchTopic(2, "话题二", 0),
                    searchTopic(3, "话题三", 12)});
            } else if (page == 2) {
                answer["result"] = Json::array({searchTopic(4, "话题四", 1)});
            }
            return testsupport::Reply::json(answer);
        });
    }

    std::shared_ptr<LumoCirclesSearchResultViewController> open(const std::string& text, kit::Size size = {375, 667})
    {
        auto list = std::make_shared<LumoCirclesSearchResultViewController>();
        // Must come before presenting, since the first request and the title both take the text
        // from here.
        list->searchText = foundation::Text(text);
        navigation_ = present(list, size);
        return list;
    }

    static long rows(LumoCirclesSearchResultViewController& list, long section)
    {
        return list.tableView()->numberOfRows(section);
    }
};

TEST_F(CircleSearchResultTest, OneRequestFillsBothSectionsAndFurtherPagesAppend)
{
    // The ampersand and the spaces test the encoding: sent raw, the ampersand would end the
    // parameter and the service would see only the first word.
    auto list = open("质量 & 安全");
    ASSERT_TRUE(settleUntil([&] { return list->topics().size() == 3; }));
    EXPECT_TRUE(list->isKindOf<RefreshTableViewController>());
    EXPECT_EQ(list->title(), "质量 & 安全");
    const auto request = service.last(kDetailSearchPath);
    EXPECT_EQ(request.param("searchKey"), "质量 & 安全");
    EXPECT_EQ(request.param("searchFlag"), "subject");
    EXPECT_EQ(request.param("page"), "1");
    EXPECT_EQ(request.param("pageSize"), "10");
    // Looks at the raw query, because the parameter has to be absent altogether and not merely
    // empty.
    EXPECT_EQ(request.query.find("searchId="), std::string::npos) << "every circle";

    EXPECT_EQ(list->tableView()->numberOfSections(), 2);
    EXPECT_EQ(rows(*list, 0), 2);
    EXPECT_EQ(rows(*list, 1), 3);
    const auto circleCells = driver::findAllOf<LumoCirclesOfJoinCell>();
    ASSERT_EQ(circleCells.size(), 2u);
    EXPECT_EQ(circleCells[0]->info()->name.str(), "质量圈");
    // The table must use the cell's own height rule for this record, or the row would cut off or
    // pad its content.
    EXPECT_DOUBLE_EQ(list->tableView()->rectForRow({0, 0}).height(),
        LumoCirclesOfJoinCell::getCellHeightWithInfo(*circleCells[0]->info()));

    list->reloadTableViewDataSourceIsLoadMore(true);
    ASSERT_TRUE(settleUntil([&] { return list->topics().size() == 4; }));
    EXPECT_EQ(service.last(kDetailSearchPath).param("page"), "2");
    // Page 2 brings an empty circle list, which must be appended as nothing and not replace the
    // two circles already shown.
    EXPECT_EQ(list->circles().size(), 2u) << "a page without circles keeps the circles";
    EXPECT_EQ(list->topics().back()->title.str(), "话题四");

    // A page with neither says so and changes nothing.
    list->reloadTableViewDataSourceIsLoadMore(true);
    // The row counts do not change on an empty page, so the message is the only sign that the
    // answer has arrived.
    ASSERT_TRUE(settleUntil([] { return ::testing::Value(messages(), ::testing::Contains("无更多内容")); }));
    EXPECT_EQ(service.last(kDetailSearchPath).param("page"), "3");
    EXPECT_EQ(rows(*list, 0), 2);
    EXPECT_EQ(rows(*list, 1), 4);

    // Pulling down replaces both lists with page 1.
    list->reloadTableViewDataSourceIsLoadMore(false);
    // Dropping from four topics to three shows that the lists were replaced; the circles must
    // again be two and not four.
    ASSERT_TRUE(settleUntil([&] { return list->topics().size() == 3; }));
    EXPECT_EQ(list->circles().size(), 2u);
}

TEST_F(CircleSearchResultTest, TopicRowsShowTheirTextsAndTakeTheirMeasuredHeight)
{
    // The narrow screen fixes the width used for the height rule further down: 320 - 20 = 300.
    auto list = open("话题", {320, 568});
    ASSERT_TRUE(settleUntil([&] { return list->topics().size() == 3; }));
    auto cells = driver::findAllOf<LumoCirclesSearchDataCell>();
    ASSERT_EQ(cells.size(), 3u);
    struct Case {
        std::size_t row;
        const char* title;
        const char* count;
    };
    // The comment counts 3, 0 and 12 cover a plain number, a zero that must still be written, and
    // two digits.
    for (const Case& c : {Case{0, "话题一", "3"}, Case{1, "话题二", "0"}, Case{2, "话题三", "12"}}) {
        SCOPED_TRACE(c.title);
        const LumoCirclesSearchDataCell& cell = *cells[c.row];
        EXPECT_EQ(cell.titleLabel()->text(), c.title);
        EXPECT_EQ(cell.titleLabel()->font().pointSize(), 16);
        EXPECT_EQ(cell.categoryLabel()->text(), "技术交流") << "the category's title, not its name";
        EXPECT_EQ(cell.categoryLabel()->font().pointSize(), 12);
        EXPECT_EQ(cell.countLabel()->text(), c.count);
        EXPECT_EQ(cell.timeLabel()->text(), "") << "no time for a createDate of 0";
        EXPECT_FALSE(cell.replyImageView()->image().isNull());
        // Checks relations and not exact frames: the category lies below the title and the count
        // stays inside the right margin, with 0.01 allowed for rounding.
        EXPECT_GE(cell.categoryLabel()->frame().y(), cell.titleLabel()->frame().maxY());
        EXPECT_LE(cell.countLabel()->frame().maxX(), 320 - LumoCirclesSearchDataCell::kMargin + 0.01);
        EXPECT_DOUBLE_EQ(list->tableView()->rectForRow({1, long(c.row)}).height(),
            LumoCirclesSearchDataCell::cellHeightWithInfo(*cell.info()));
    }

    // Height: the title in 15 points at the screen width - 20, + 40, + the category title in 12.
    const auto line = [](const char* text, double size) {
        return UILabelResize::measuredSize(text, 300, graphics::Font::system(size)).height;
    };
    LumoDiscussSubjectInfo topic(searchTopic(9, "话", 0));
    EXPECT_DOUBLE_EQ(LumoCirclesSearchDataCell::cellHeightWithInfo(topic), line("话", 15) + 40 + line("技", 12));
    // The 180 letters are far wider than 300 points, so the title needs several lines. Asking for
    // at least half a line more than the short topic keeps a rounding difference from passing as a
    // wrap.
    LumoDiscussSubjectInfo longTopic(searchTopic(9, std::string(60 * 3, 'x') + "的话题", 0));
    EXPECT_GT(LumoCirclesSearchDataCell::cellHeightWithInfo(longTopic),
        LumoCirclesSearchDataCell::cellHeightWithInfo(topic) + line("话", 15) / 2) << "a long title wraps";

    // A topic made a while ago tells how long ago.
    LumoCirclesSearchDataCell cell(kit::TableViewCellStyle::Default, "x");
    // The creation time is in milliseconds: 3 * 60 * 1000 is three minutes ago. Only the ending of
    // the text is checked, so the exact number of minutes is left open.
    cell.setInfo(LumoDiscussSubjectInfo::subjectInfoWithDictionary(
        searchTopic(9, "话", 0, LumoSandglass::timestamp() - 3 * 60 * 1000)));
    EXPECT_THAT(cell.timeLabel()->text(), ::testing::EndsWith("分钟前"));
}

TEST_F(CircleSearchResultTest, ACircleOpensItsTopicsAndATopicItsDetail)
{
    standIn(LumoCirclesSearchResultViewController::kCircleTopicsClassName);
    standIn(LumoCirclesSearchResultViewController::kTopicDetailClassName);
    auto list = open("圈");
    ASSERT_TRUE(settleUntil([&] { return list->topics().size() == 3; }));

    auto circleCells = driver::findAllOf<LumoCirclesOfJoinCell>();
    ASSERT_EQ(circleCells.size(), 2u);
    // The point lies over the text, to the right of the icon, which ends at 70.
    ASSERT_TRUE(driver::tap(*circleCells[1], {100, 20}));
    ASSERT_TRUE(settleUntil([&] { return made.size() == 1; }));
    EXPECT_EQ(made[0]->name, "LumoCirclesDiscussSubjectsListViewController");
    // The second circle has group id 6 and dictionary id 60; the group id is the one passed on.
    // Its category id is 900 + 6.
    EXPECT_EQ(made[0]->arguments, (Json{{"groupId", 6}, {"categoryId", 906}, {"titleName", "安全圈"}}));
    EXPECT_EQ(navigation_->viewControllers().back(), made[0]);

    // Goes back without animation, so the list is on screen again and its topic cells can be found
    // and tapped.
    navigation_->popViewController(false);
    driver::settle();
    auto topicCells = driver::findAllOf<LumoCirclesSearchDataCell>();
    ASSERT_EQ(topicCells.size(), 3u);
    ASSERT_TRUE(driver::tap(*topicCells[2]));
    // Both opened screens stay recorded after the pop, so the topic's screen is the second entry.
    ASSERT_TRUE(settleUntil([&] { return made.size() == 2; }));
    EXPECT_EQ(made[1]->name, "LumoCirclesDiscussDetailViewController");
    EXPECT_EQ(made[1]->arguments, (Json{{"subjectId", 30}, {"viewType", 0}}));
}

} // namespace
} // namespace circletest
