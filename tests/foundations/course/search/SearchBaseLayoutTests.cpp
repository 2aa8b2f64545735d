// The search page's own layout against the fake service: competency categories as folding
// sections, competency rows with their children, and the competency course list they open; and
// the picking confirm shared by the course lists.
#include "tests/login/LoginTest.h"

#include "foundations/course/search/LumoCompetencyCourseViewController.h"
#include "foundations/course/search/LumoSearchCompetencyCell.h"
#include "foundations/course/search/LumoSearchSectionHeaderView.h"
#include "foundations/course/search/LumoSearchViewController.h"

#include "app/config/LumoOrgConfig.h"
#include "app/session/LoginResultInfo.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/lists/TableView.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using foundation::Json;
using CourseList = LumoSearchViewController::CourseList;

// A competency with `children` child competencies.
Json baseLayoutCompetency(int id, int children)
{
    // An explicit array keeps the children a list even when there are none, as for competency 12.
    Json subs = Json::array();
    // Child ids are the parent id times 100 plus the position, so competency 11 with 5 children
    // gets 1100 to 1104. They stay distinct between parents as long as a parent has at most 100
    // children.
    for (int c = 0; c < children; ++c)
        subs.push_back({{"competencyId", id * 100 + c}, {"competencyName", "子" + std::to_string(c)}});
    return {{"competencyId", id}, {"competencyName", "能力" + std::to_string(id)}, {"subCompetency4SearchLs", subs}};
}

// Category 1: competencies with 5 and 0 children; 2: one with 3; 3: none.
const Json kBaseLayoutCategories = {{"flag", true},
    {"result",
        Json::array({{{"id", 1}, {"name", "通用"},
                         {"competency4SearchLs", Json::array({baseLayoutCompetency(11, 5), baseLayoutCompetency(12, 0)})}},
            {{"id", 2}, {"name", "专业"}, {"competency4SearchLs", Json::array({baseLayoutCompetency(21, 3)})}},
            {{"id", 3}, {"name", "管理"}}})}};

// The topic detail as the confirm sees it: declares the chosen list only.
struct DiscussDetailStandIn : kit::ViewController, foundation::Object {
    // A confirm with coursesType 2 finds its target by this reflected name, not by the C++ name of
    // the struct.
    LUMO_OBJECT_NAMED(DiscussDetailStandIn, "LumoCirclesDiscussDetailViewController")
    CourseList courseInfos;
};
// Just the chosen list is described. The confirm therefore meets a target without
// `courseInfosRemove` and has to cope with that.
BOOST_DESCRIBE_STRUCT(DiscussDetailStandIn, (foundation::Object), (courseInfos))

class SearchBaseLayoutTest : public logintest::LoginTest {
protected:
    // Both answers are registered before any page exists, because the page asks for its categories
    // as soon as it is shown. The course list answer is empty, since these tests look at how the
    // list is opened and not at its rows.
    void SetUp() override
    {
        LoginTest::SetUp();
        foundation::registerClasses<DiscussDetailStandIn>();
        LoginResultInfo::sharedLoginResult()->userId = 42;
        chooseOrganisation(9);
        service.on("GET", "search/getCompetencyClassDetail", testsupport::Reply::json(kBaseLayoutCategories));
        service.on("GET", "search/getCompetencyCourseInfo",
            testsupport::Reply::json({{"flag", true}, {"result", Json::array()}}));
    }
    void TearDown() override
    {
        // 0 means the test added no observer, and there is nothing to remove.
        if (observer_)
            foundation::NotificationCenter::defaultCenter().removeObserver(observer_);
        LoginTest::TearDown();
    }

    // The page as the root of a stack, once the categories are in.
    std::shared_ptr<LumoSearchViewController> openPage(std::size_t categories = 3, const std::string& requestParam = {})
    {
        // Kept in the fixture because the helpers below read the page from there. They can be used
        // only after openPage has run.
        page_ = std::make_shared<LumoSearchViewController>();
        // Has to be set before the page is presented, as the first request already carries it.
        if (!requestParam.empty())
            page_->requestParam = foundation::Text(requestParam);
        navigation_ = present(page_);
        // `categories` must equal the number in the registered reply. With any other value the
        // wait fails, although the page may be fine.
        EXPECT_TRUE(runUntil([&] { return page_->competencyCategoryInfos.size() == categories; }));
        kit::testing::settle();
        return page_;
    }
    kit::TableView& table() const { return *page_->tableView(); }
    std::shared_ptr<LumoSearchCompetencyCell> competencyCell(long section, long row) const
    {
        // Asks the page, not the table, so the answer does not depend on what is drawn. A folded
        // row returns some other cell or none, the cast fails and the result is null.
        return std::dynamic_pointer_cast<LumoSearchCompetencyCell>(page_->cellForRow(table(), {section, row}));
    }
    void tapHeader(long section) const
    {
        // The assertion below ends just this helper, not the calling test, so a missing header
        // shows up as a recorded failure while the test runs on.
        auto header = std::dynamic_pointer_cast<LumoSearchSectionHeaderView>(page_->viewForHeader(table(), section));
        ASSERT_TRUE(header);
        // The tap goes through the button covering the header, so the wiring from header to page
        // is tested as well.
        header->coverButton()->sendActions(kit::ControlEvent::TouchUpInside);
        kit::testing::settle();
    }

    std::shared_ptr<LumoSearchViewController> page_;
    std::shared_ptr<LumoBaseNavigationController> navigation_;
    foundation::NotificationCenter::Token observer_ = 0;
};

TEST_F(SearchBaseLayoutTest, CategoriesBecomeSectionsWithTheFirstUnfolded)
{
    auto page = openPage(3, "x=1");
    const auto request = service.last("search/getCompetencyClassDetail");
    EXPECT_EQ(request.param("reqParam"), "x=1");
    // Query parameters are text, hence "42" and "9" for the numbers set in SetUp.
    EXPECT_EQ(request.param("userId"), "42");
    EXPECT_EQ(request.param("orgId"), "9");

    EXPECT_EQ(page->numberOfSections(table()), 3);
    EXPECT_TRUE(page->competencyCategoryInfos[0]->isExpand);
    EXPECT_FALSE(page->competencyCategoryInfos[1]->isExpand);
    EXPECT_FALSE(page->competencyCategoryInfos[2]->isExpand);
    EXPECT_EQ(page->numberOfRows(table(), 0), 2);
    // The third category has no competency list at all in the reply, which must count as zero
    // rows.
    EXPECT_EQ(page->numberOfRows(table(), 2), 0);

    for (long section = 0; section < 3; ++section) {
        EXPECT_EQ(page->heightForHeader(table(), section), 34);
        auto header = std::dynamic_pointer_cast<LumoSearchSectionHeaderView>(page->viewForHeader(table(), section));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->categoryInfo(), page->competencyCategoryInfos[static_cast<std::size_t>(section)]);
    }

    // Unfolded rows: the competency cells, each as high as laid out, the last one 22 more.
    auto five = competencyCell(0, 0);
    ASSERT_TRUE(five);
    // The cast matters: the delegate is one of several bases of the page, and its address can
    // differ from that of the page object itself.
    EXPECT_EQ(five->delegate().get(), static_cast<LumoSearchCompetencyCellDelegate*>(page.get()));
    EXPECT_EQ(five->childButtons().size(), 5u);
    // Five children need two rows, giving 135. A single row of children, as with competency 21,
    // takes 55 + 36 before any extra for the last row, so the second row adds 44.
    EXPECT_EQ(page->heightForRow(table(), {0, 0}), 55 + 44 + 36) << "two rows of children";
    // 47 replaces the 55 and the child rows when there are no children. With the 22 for the last
    // row of a section that makes 69.
    EXPECT_EQ(page->heightForRow(table(), {0, 1}), 47 + 22) << "no children, last of its section";

    // Folded rows: empty cells of no height.
    EXPECT_FALSE(competencyCell(1, 0));
    // The height is 0 although the section still has its row: folding hides rows by height and
    // does not change the data.
    EXPECT_EQ(page->heightForRow(table(), {1, 0}), 0);

    page->didSelectRow(table(), {0, 0});
    kit::testing::settle();
    EXPECT_EQ(navigation_->topViewController(), page) << "row taps do nothing";
}

TEST_F(SearchBaseLayoutTest, OneCategoryHasNoHeaderAndNoneLeavesThePageEmpty)
{
    // Overrides the answer from SetUp, so it has to come before the page is opened. Index 1 picks
    // the second category, with competency 21 and its three children.
    service.on("GET", "search/getCompetencyClassDetail",
        testsupport::Reply::json({{"flag", true}, {"result", Json::array({kBaseLayoutCategories["result"][1]})}}));
    auto page = openPage(1);
    EXPECT_EQ(page->heightForHeader(table(), 0), 0);
    EXPECT_FALSE(page->viewForHeader(table(), 0));
    EXPECT_TRUE(page->competencyCategoryInfos[0]->isExpand);
    // The lone competency is also the last of its section: 55 + 36 for one row of children plus 22
    // gives 113.
    EXPECT_EQ(page->heightForRow(table(), {0, 0}), 55 + 36 + 22);

    service.on("GET", "search/getCompetencyClassDetail", testsupport::Reply::json({{"flag", true}, {"result", Json::array()}}));
    // Sends the category request again on the page already shown. The empty answer must clear the
    // old category, not leave it standing.
    page->requestForTheFirstTime();
    ASSERT_TRUE(runUntil([&] { return page->competencyCategoryInfos.empty(); }));
    EXPECT_EQ(page->numberOfSections(table()), 0);
}

TEST_F(SearchBaseLayoutTest, AHeaderTapFoldsOrUnfoldsItsSectionOnly)
{
    auto page = openPage();
    // Section 0 starts unfolded and must remain so. Opening one section does not close another.
    tapHeader(1);
    EXPECT_TRUE(page->competencyCategoryInfos[0]->isExpand);
    EXPECT_TRUE(page->competencyCategoryInfos[1]->isExpand);
    EXPECT_FALSE(page->competencyCategoryInfos[2]->isExpand);
    EXPECT_EQ(page->heightForRow(table(), {1, 0}), 55 + 36 + 22);
    // Here the table itself is asked, unlike in competencyCell. It fails if the page changes its
    // state without making the table load the rows again.
    EXPECT_TRUE(std::dynamic_pointer_cast<LumoSearchCompetencyCell>(table().cellForRow({1, 0})))
        << "the table shows the unfolded rows";

    // The first section folds although it was opened by default and not by a tap. Both of its rows
    // lose their height, including the 22 of the last one.
    tapHeader(0);
    EXPECT_FALSE(page->competencyCategoryInfos[0]->isExpand);
    EXPECT_EQ(page->heightForRow(table(), {0, 0}), 0);
    EXPECT_EQ(page->heightForRow(table(), {0, 1}), 0);
    EXPECT_TRUE(page->competencyCategoryInfos[1]->isExpand);
}

TEST_F(SearchBaseLayoutTest, ACompetencyOpensItsListOnTheTappedItemWithoutPicking)
{
    auto page = openPage();
    // A full picking context is set on purpose. The checks in the loop then prove that it is not
    // passed on to the competency list, and not merely that there was none to pass.
    page->cellCourseType = 1;
    page->coursesType = 1;
    auto chosen = std::make_shared<CourseList>();
    page->infos = chosen;

    struct Case {
        long child; // -1: the title button
        long index;
    };
    // The title opens index 0 and child c opens index c + 1, because the competency itself takes
    // the first place. Child 2 thus gives 3, and the last child, 4, gives 5.
    for (const Case& tap : {Case{-1, 0}, Case{0, 1}, Case{2, 3}, Case{4, 5}}) {
        SCOPED_TRACE(tap.child);
        // Fetched anew for each tap, as the page has been covered and uncovered since the last
        // round.
        auto cell = competencyCell(0, 0);
        ASSERT_TRUE(cell);
        // The sign is tested before the conversion, since -1 turned into an unsigned index would
        // point far outside the buttons.
        auto& button = tap.child < 0 ? *cell->titleButton() : *cell->childButtons()[static_cast<std::size_t>(tap.child)];
        button.sendActions(kit::ControlEvent::TouchUpInside);
        kit::testing::settle();
        auto list = std::dynamic_pointer_cast<LumoCompetencyCourseViewController>(navigation_->topViewController());
        ASSERT_TRUE(list);
        EXPECT_EQ(list->index, tap.index);
        EXPECT_EQ(list->competencyName, "能力11");
        EXPECT_EQ(list->courseCellType, 0u);
        // The list must not be the opener's own object, or changes made there could reach the
        // picks.
        EXPECT_NE(list->infos, chosen);
        // The next round needs the search page on top again, or its cast could find the list left
        // over from this round.
        navigation_->popViewController(false);
        kit::testing::settle();
    }
}

TEST_F(SearchBaseLayoutTest, ConfirmSetsOnlyTheDeclaredListsOfTheTopicDetail)
{
    // The target sits in the middle: a plain root, the detail, `between` and `top`. This way the
    // confirm has to stop at the detail and not run on to the root.
    auto detail = std::make_shared<DiscussDetailStandIn>();
    auto navigation = present(std::make_shared<kit::ViewController>());
    navigation->pushViewController(detail, false);
    auto between = std::make_shared<kit::ViewController>();
    navigation->pushViewController(between, false);
    auto top = std::make_shared<kit::ViewController>();
    navigation->pushViewController(top, false);
    kit::testing::settle();

    std::vector<Json> posted;
    observer_ = foundation::NotificationCenter::defaultCenter().addObserver(
        "NotificationRefreshCollectionView", [&](const foundation::Notification& n) { posted.push_back(n.object.value()); });
    const CourseList chosen = {LumoCourseInfo::initWithDictionary({{"courseId", 5}})};
    const CourseList removed = {LumoCourseInfo::initWithDictionary({{"courseId", 6}})};
    // Called directly as a static function, so no search page is needed. `top` is the screen the
    // confirm starts from, and 2 is the coursesType that selects the topic detail.
    LumoSearchViewController::confirmChoice(*top, 2, chosen, removed);
    kit::testing::settle();

    EXPECT_EQ(navigation->topViewController(), detail) << "the screens in between are dropped";
    // The root and the detail remain; `between` and `top` are gone.
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    // The lists hold shared pointers, so equality means the same course objects in the same order.
    EXPECT_EQ(detail->courseInfos, chosen);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]["courseInfos"][0]["courseId"], 5);
    // The removed course still travels in the notification, although the detail has no field to
    // receive it.
    EXPECT_EQ(posted[0]["courseInfosRemove"][0]["courseId"], 6);
}

} // namespace
