// The materials records, the material cell, the list pages with their menus, the ranking, the
// contributor page and the search: what they read, what they ask the service and what a row's
// actions change.
#include "tests/library/LibraryTest.h"

#include "foundations/library/LumoGrassRootsBaseInformationViewController.h"
#include "foundations/library/LumoGrassRootsInfomationCell.h"
#include "foundations/library/LumoGrassRootsLibraryInfo.h"
#include "library/LumoGrassRootsPersonalViewController.h"
#include "library/LumoGrassRootsSearchViewController.h"
#include "library/LumoGrassRootsTopInfo.h"
#include "library/LumoGrassRootsTopViewController.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/kit/NavigationItem.h"

#include <gmock/gmock.h>

namespace librarytest {
namespace driver = kit::testing;
namespace {

using Query = std::map<std::string, std::string>;

// Feeds the records entries with missing, null, empty and differently typed values, since the
// lists show the fields without checking them again.
TEST(LibraryRecords, EntriesReadAsTheListsNeedThem)
{
    struct Case {
        const char* name;
        Json entry;
        std::size_t tags;
        bool hasTime;
        std::string title;
        long long browse;
    };
    // A missing tag list and an empty one both give no tags. The view count is read from the text
    // "12" as well as from the number 4, and is 0 when missing. A pubTime of 1 gives a time text,
    // while 0 or a missing one leaves it empty.
    const Case cases[] = {
        {"no tags", {{"libraryId", 1}, {"title", "a"}, {"pubTime", 1}, {"viewNum", "12"}}, 0, true, "a", 12},
        {"empty tags", {{"libraryId", 2}, {"classifyList", Json::array()}, {"title", nullptr}}, 0, false, "", 0},
        {"two tags", {{"libraryId", 3}, {"pubTime", 0}, {"viewNum", 4},
            {"classifyList", Json::array({{{"id", 5}, {"name", "安全"}}, {{"id", nullptr}, {"name", "质量"}}})}},
            2, false, "", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto info = LumoGrassRootsLibraryInfo::initWithDictionary(c.entry);
        EXPECT_EQ(info->classifyList.size(), c.tags);
        EXPECT_EQ(!info->pubTimeSting.str().empty(), c.hasTime);
        // The third entry has no title key, so for it just the empty text is checked, not whether
        // the field is nothing.
        if (c.entry.contains("title"))
            EXPECT_FALSE(info->title.isNothing()) << "a null title reads as text";
        EXPECT_EQ(info->title.str(), c.title);
        EXPECT_EQ(info->browseCount, c.browse);
    }
    // Reads the third entry once more for the tags themselves, after the loop has checked their
    // number.
    auto tags = LumoGrassRootsLibraryInfo::initWithDictionary(cases[2].entry)->classifyList;
    EXPECT_EQ(tags[0]->name.str(), "安全");
    EXPECT_EQ(tags[1]->Id.integerValue(), 0) << "a null tag id reads 0";

    // Counts are kept as text whatever their type in the answer: the number 12 becomes "12" and
    // the text "30" stays. The empty and the missing count both become "0", so a label never shows
    // a gap.
    auto top = LumoGrassRootsTopInfo::initWtihDictionary(
        {{"id", 1}, {"shareCount", 12}, {"appraiseCount", "30"}, {"coinCount", ""}, {"user", {{"nickName", "王"}}}});
    EXPECT_EQ(top->shareCount.str(), "12");
    EXPECT_EQ(top->appraiseCount.str(), "30");
    EXPECT_EQ(top->coinCount.str(), "0") << "empty counts show 0";
    EXPECT_EQ(top->libraryCount.str(), "0") << "missing counts show 0";
    EXPECT_EQ(top->creator->nickName.str(), "王");
}

// The first entry of the sheet depends on the material's state: in states 1 and 3 it reports
// action 1, in states 2 and 5 action 3. The second entry reports 2 whatever that choice. The list
// test below shows what the numbers lead to: 1 shares, 2 deletes, 3 withdraws.
TEST_F(LibraryTest, CellOffersTheActionOfTheStateAtTheTap)
{
    LumoGrassRootsInfomationCell cell(kit::TableViewCellStyle::Default, "grassRootsIdentifier");
    struct Case {
        long long state;
        long first;
        long entry;
        long long action;
    };
    // Entries are numbered from 100; the cancel (2) reports nothing.
    const Case cases[] = {{1, 100, 100, 1}, {2, 100, 100, 3}, {5, 100, 100, 3}, {3, 100, 100, 1}, {2, 101, 101, 2},
        {1, 102, 102, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " entry " << c.entry);
        auto info = LumoGrassRootsLibraryInfo::initWithDictionary(material(9, c.state));
        // Stays 0 if the callback is not called, which is what the case with entry 102 expects.
        long long got = 0;
        cell.setModel(info);
        cell.didClickEditData = [&](const foundation::Number& id, long long action, long long) {
            EXPECT_EQ(id.integerValue(), 9);
            got = action;
        };
        // The sheet is here to fill the argument. Its titles play no part, because the action
        // follows from the model's state and the entry number.
        auto sheet = LumoCirclesActionSheet::initWithTitle(std::nullopt, {"x", "y"}, 1, {});
        cell.actionSheet(*sheet, c.entry);
        sheet->removeFromSuperview();
        EXPECT_EQ(got, c.action);
    }
}

// The same cell serves the user's own list and the shared ones. The own form shows the edit button
// and hides the name, the shared form does the reverse, and both must come out at the same height.
TEST_F(LibraryTest, CellLayoutsOfOwnAndSharedMaterials)
{
    for (bool own : {true, false}) {
        SCOPED_TRACE(own ? "own" : "shared");
        kit::TableView table({0, 0, 375, 600}, kit::TableViewStyle::Plain);
        table.registerClass<LumoGrassRootsInfomationCell>("id");
        auto info = LumoGrassRootsLibraryInfo::initWithDictionary(material(1));
        // Filled by the configuring callback, so that the labels of the very cell that was
        // measured can be read afterwards. It stays null if the table never calls back, hence the
        // ASSERT before its first use.
        LumoGrassRootsInfomationCell* shown = nullptr;
        const double height = table.heightForCellWithIdentifier("id", {0, 0}, [&](kit::TableViewCell& cell) {
            auto& row = dynamic_cast<LumoGrassRootsInfomationCell&>(cell);
            row.setModel(info);
            row.setIsShowEditButton(own);
            shown = &row;
        });
        EXPECT_DOUBLE_EQ(height, 115);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->editButton()->isHidden(), !own);
        EXPECT_EQ(shown->nameLabel()->isHidden(), own);
        // The blank belongs to the expected text: the column label has one after the tag name.
        EXPECT_EQ(shown->columnLabel()->text(), "图片 ");
        EXPECT_EQ(shown->browseLabel()->text(), "12");
        EXPECT_EQ(shown->rewardLabel()->text(), "0");
        // rfind with position 0 can match at the very start alone, so this is a test for the
        // prefix, which the own form has and the shared form lacks.
        EXPECT_EQ(shown->timeLabel()->text().rfind("创建于", 0) == 0, own);
    }
}

class LibraryListTest : public LibraryTest {
protected:
    // Returns once the list's request is answered and the menus exist. The rows may not be in yet,
    // so a test that needs them has to wait for them itself. Page needs a default constructor, and
    // its screen has to ask for its materials on that one path.
    template <class Page> std::shared_ptr<Page> open()
    {
        auto screen = std::make_shared<Page>();
        present(screen);
        waitForAnswers("/celebrity/queryLibraryBySearch");
        EXPECT_TRUE(runUntil([&] { return screen->menuView() != nullptr; })) << "the menus follow the tags";
        return screen;
    }

    // Taps the segment, then the menu entry.
    static void choose(LumoGrassRootsBaseInformationViewController& list, long segment, long entry)
    {
        // The entry number alone does not say which menu it belongs to, so the segment has to be
        // selected, and its click handled, before the entry is chosen.
        list.segmentedControl()->setSelectedSegmentIndex(segment);
        list.clickSegmentedControl(*list.segmentedControl());
        list.didSelectItemWithIndex(entry);
    }
};

// Opens a list, makes the choices one after another and compares the last request with the
// expected parameters. Choices add up: the own list keeps isShare=1 from segment 2 when a kind is
// then chosen in segment 0.
TEST_F(LibraryListTest, MenuChoicesSetTheRequestParameters)
{
    // These follow 全部 in the tag menu, so entry 1 is the tag with id 31. Its name has six
    // characters, and the segment is expected to show the first five.
    service.on("*", "celebrity/getClassify",
        Reply::json(page(Json::array({{{"id", 31}, {"name", "门店运营管理"}}, {{"id", 32}, {"name", "HTML5"}}}))));
    struct Case {
        bool own;
        std::vector<std::pair<long, long>> choices;
        Query expected;
        std::vector<std::string> absent;
        std::string title;
    };
    // Segment 0 sets resTypeId and segment 1 classify, where entry 0 takes the filter away again.
    // Segment 2 differs by list: in the library it sets the order, entry 3 being appraise; in the
    // own list entry 1 sends isShare=1 and entry 2 sends isShare=0. An empty title is not checked.
    const Case cases[] = {
        {false, {}, {{"orderBy", "new"}, {"page", "1"}, {"pageSize", "10"}}, {"resTypeId", "classify", "isShare", "creator"}, ""},
        {false, {{2, 3}}, {{"orderBy", "appraise"}}, {"creator"}, "点赞最多"},
        {false, {{0, 8}}, {{"resTypeId", "8"}, {"orderBy", "new"}}, {}, "HTML5"},
        {false, {{1, 1}}, {{"classify", "31"}}, {}, "门店运营管"},
        {false, {{1, 1}, {1, 0}}, {}, {"classify"}, "全部"},
        {true, {}, {{"orderBy", "my"}, {"creator", "42"}}, {"isShare"}, ""},
        {true, {{2, 1}, {0, 2}}, {{"orderBy", "my"}, {"isShare", "1"}, {"resTypeId", "2"}}, {}, "图片"},
        {true, {{2, 2}}, {{"isShare", "0"}}, {}, "未共享"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.own ? "own" : "library") << " " << c.choices.size());
        std::shared_ptr<LumoGrassRootsBaseInformationViewController> list;
        service.clearLog();
        if (c.own)
            list = open<LumoGrassRootsMyInformationViewController>();
        else
            list = open<LumoGrassRootsAllInforamtionViewController>();
        for (auto [segment, entry] : c.choices) {
            // Cleared for each choice, so that the wait below is met by the request of this choice
            // and not by an earlier one.
            service.clearLog();
            choose(*list, segment, entry);
            waitForAnswers("/celebrity/queryLibraryBySearch");
        }
        // For a case without choices this is the request made on opening, which shows the
        // defaults.
        const auto sent = service.last("/celebrity/queryLibraryBySearch");
        for (const auto& [name, value] : c.expected)
            EXPECT_EQ(sent.param(name), value) << name;
        // A parameter that was not sent is expected to read as empty text.
        for (const auto& name : c.absent)
            EXPECT_EQ(sent.param(name), "") << name;
        if (!c.title.empty()) {
            // The title appears on the segment chosen last; in the own case with two choices that
            // is segment 0 with 图片.
            const long segment = list->segmentedControl()->selectedSegmentIndex();
            EXPECT_EQ(list->segmentedControl()->segmentedItems()[std::size_t(segment)], c.title);
        }
        EXPECT_TRUE(list->menuView()->isHidden()) << "a choice closes the menu";
    }
}

// A failed tag request must still produce the menus, or open would wait in vain. The tag menu is
// then left with its fixed first entry, and the user is told.
TEST_F(LibraryListTest, TagFailureLeavesAllAlone)
{
    service.on("*", "celebrity/getClassify", Reply::withStatus(500));
    auto list = open<LumoGrassRootsAllInforamtionViewController>();
    EXPECT_THAT(messages(), testing::Contains("无法获取标签配置"));
    EXPECT_EQ(list->menuItems.at(1), std::vector<std::string>{"全部"});
}

// The cases run on one row and build on each other: state 1 becomes 2 by sharing and 1 again by
// withdrawing, and the two refusals after that must leave it at 1. Their order cannot be changed
// without changing the expected states.
TEST_F(LibraryListTest, ShareAndWithdrawFlipTheRowDeleteReloads)
{
    service.on("*", "celebrity/queryLibraryBySearch", Reply::json(page(Json::array({material(7, 1), material(8, 5)}))));
    auto list = open<LumoGrassRootsMyInformationViewController>();
    // The list's request shows no overlay: its answer may come after the tags'.
    ASSERT_TRUE(runUntil([&] { return list->rows().size() == 2u; })) << list->rows().size();
    // Keeps the record itself. Sharing and withdrawing are expected to change it in place, and
    // holding it keeps it readable in the last case, after the list has been loaded anew.
    auto first = std::dynamic_pointer_cast<LumoGrassRootsLibraryInfo>(list->rows()[0]);

    struct Case {
        long long action;
        const char* path;
        bool flag;
        const char* toast;
        long long state;
        std::size_t reloads;
    };
    const Case cases[] = {
        {1, "celebrity/share", true, "资料审核中", 2, 0},
        {3, "celebrity/cancelShare", true, "撤回成功", 1, 0},
        {1, "celebrity/share", false, "共享失败", 1, 0},
        {2, "celebrity/deleteLibrary", false, "删除失败", 1, 0},
        {2, "celebrity/deleteLibrary", true, "删除成功", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << " " << c.flag);
        // The reloads are counted from here, which leaves out the list's opening request and those
        // of earlier cases.
        service.clearLog();
        // The service's "x" differs from the expected toasts, so a match shows that the screen
        // used its own wording.
        service.on("*", c.path, Reply::json({{"flag", c.flag}, {"msg", "x"}}));
        list->didClickEditData(first->Id, c.action);
        ASSERT_TRUE(service.waitForRequests(std::string("/") + c.path, 1));
        EXPECT_EQ(service.last(std::string("/") + c.path).param("libraryId"), "7");
        EXPECT_TRUE(runUntil([&] {
            const auto shown = messages();
            return std::find(shown.begin(), shown.end(), c.toast) != shown.end();
        })) << c.toast;
        EXPECT_EQ(first->state, c.state);
        // A reload is waited for just where one is due; elsewhere the exact count below must find
        // none.
        if (c.reloads)
            waitForAnswers("/celebrity/queryLibraryBySearch");
        EXPECT_EQ(service.count("/celebrity/queryLibraryBySearch"), c.reloads);
        advance(5);
    }
}

TEST_F(LibraryTest, RankingMarksTheFirstThreeWithMedals)
{
    Json rows = Json::array();
    // The fourth person's shareCount is null, so that its row also shows how a missing count is
    // written: 已共享0个资料.
    for (int i = 1; i <= 4; ++i)
        rows.push_back({{"id", i}, {"shareCount", i == 4 ? Json() : Json(i)}, {"user", {{"nickName", "人" + std::to_string(i)}}}});
    service.on("*", "celebrity/queryCelebrity", Reply::json(page(rows)));
    auto ranking = std::make_shared<LumoGrassRootsTopViewController>();
    auto navigation = present(ranking);
    waitForAnswers("/celebrity/queryCelebrity");
    ASSERT_TRUE(runUntil([&] { return ranking->rows().size() == 4; }));
    const char* medals[] = {"ranking_tgm", "ranking_tsm", "ranking_tsb"};
    for (long row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        auto cell = std::dynamic_pointer_cast<LumoGrassRootsTopCell>(ranking->tableView()->cellForRow({0, row}));
        ASSERT_TRUE(cell);
        // Rows count from 0, so 0 to 2 carry medals and row 3 shows its place as the text "4". The
        // medals array has three names and must not be read beyond them.
        if (row < 3) {
            EXPECT_STREQ(LumoGrassRootsTopCell::medalImageName(row), medals[row]);
            EXPECT_FALSE(cell->medalImageView()->isHidden());
        } else {
            EXPECT_EQ(cell->levelLevel()->text(), "4");
            EXPECT_TRUE(cell->medalImageView()->isHidden());
            EXPECT_EQ(cell->dataCountLabel()->text(), "已共享0个资料");
        }
    }
    // Row 1 is the second person, so the page that opens has to carry the name 人2.
    ranking->didSelectRow(*ranking->tableView(), {0, 1});
    driver::settle();
    auto personal = std::dynamic_pointer_cast<LumoGrassRootsPersonalViewController>(navigation->topViewController());
    ASSERT_TRUE(personal);
    EXPECT_EQ(personal->title(), "人2的资料分享");
}

TEST_F(LibraryTest, ContributorPageAsksForTheSharedMaterialsOfThePerson)
{
    auto info = LumoGrassRootsTopInfo::initWtihDictionary(
        {{"id", 1}, {"shareCount", 12}, {"appraiseCount", 30}, {"coinCount", 5}, {"user", {{"id", 77}, {"nickName", "王"}}}});
    // Needs the record alone, no screen, so the three counts in the line are checked before the
    // service comes in.
    EXPECT_EQ(LumoGrassRootsPersonalViewController::totalsText(*info).string(), "共享12个资料 收到30个点赞 收到5个打赏");
    Json rows = Json::array();
    // Ten rows fill the page size of 10 that the request asks for, so there is reason to ask for a
    // next page.
    for (int i = 0; i < 10; ++i)
        rows.push_back(material(100 + i));
    service.on("*", "celebrity/queryLibraryBySearch", Reply::json(page(rows)));
    auto personal = LumoGrassRootsPersonalViewController::initWithTopInfo(info);
    present(personal);
    waitForAnswers("/celebrity/queryLibraryBySearch");
    const auto first = service.last("/celebrity/queryLibraryBySearch");
    EXPECT_EQ(first.param("creator"), "77");
    EXPECT_EQ(first.param("isShare"), "1");
    EXPECT_EQ(first.param("pageSize"), "10");
    // The first page has to be in the list before more is asked for; the second request is then
    // expected to move on to page 2.
    EXPECT_TRUE(runUntil([&] { return personal->rows().size() == 10; }));
    personal->queryDataSourceIsLoadMore(true);
    waitForAnswers("/celebrity/queryLibraryBySearch", 2);
    EXPECT_EQ(service.last("/celebrity/queryLibraryBySearch").param("page"), "2");
}

// The kind decides the path and whose materials are asked for. Kind 4 has no expected parameters,
// so there the path is what counts, and for kind 5, marked by a null path, no result screen may
// open.
TEST_F(LibraryTest, SearchKindsHitTheirRequests)
{
    struct Case {
        std::uint64_t kind;
        const char* path;
        Query expected;
    };
    const Case cases[] = {
        {1, "celebrity/queryLibraryBySearch", {{"search", "陈列"}}},
        {2, "celebrity/queryLibraryBySearch", {{"creator", "77"}, {"isShare", "1"}}},
        // The own materials are the signed-in user's, not the id handed in.
        {3, "celebrity/queryLibraryBySearch", {{"creator", "42"}}},
        {4, "celebrity/getMaterialCollect", {}},
        {5, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        service.clearLog();
        auto search = std::make_shared<LumoGrassRootsSearchViewController>();
        search->setSearchType(c.kind);
        // Given for every kind, so that the cases show which of them use it: kind 2 sends 77, kind
        // 3 does not.
        search->setCreatorId(77);
        auto navigation = present(search);
        search->startSearchWithText("陈列");
        driver::settle();
        // Null when the screen on top is not a result screen, which is the expected outcome for
        // kind 5 and a failure for the others.
        auto result = std::dynamic_pointer_cast<LumoGrassRootsSearchResultViewController>(navigation->topViewController());
        if (!c.path) {
            EXPECT_FALSE(result) << "no result screen";
            continue;
        }
        ASSERT_TRUE(result);
        EXPECT_EQ(result->title(), "陈列");
        waitForAnswers(std::string("/") + c.path);
        const auto sent = service.last(std::string("/") + c.path);
        for (const auto& [name, value] : c.expected)
            EXPECT_EQ(sent.param(name), value) << name;
    }
}

} // namespace
} // namespace librarytest
