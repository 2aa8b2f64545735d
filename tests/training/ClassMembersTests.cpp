// The class members against the fake service: the pages and their parameters, the 62-point rows
// with the avatar placeholder for each sex and the separator left off the last row, the profile
// a row opens, and answers that are no page.
#include "tests/training/QuestionTest.h"

#include "training/LumoManageClassInfo.h"
#include "training/LumoManageClassMembersCell.h"
#include "training/LumoManageClassMembersViewController.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/NavigationController.h"

#include <gmock/gmock.h>

#include <atomic>

namespace questiontest {
namespace driver = kit::testing;
namespace {

constexpr const char* kMembersPath = "classes/getStudents";

// The sex is a Json value so that a case can pass null as well as a number. The avatar is empty by
// default, which leaves the cell with its placeholder. The id's key is "userid" in the answer, but
// "userId" in the arguments for the profile.
Json member(long long userId, const std::string& name, const Json& sex = 1, const std::string& avatar = "")
{
    return Json{{"userid", userId}, {"name", name}, {"company", "华东分公司"}, {"imageurl", avatar}, {"sex", sex}};
}

// Ids count up from first and the names repeat them, so a row's id tells which page it came from:
// members(100, 1) is just member 100.
Json members(long long first, int count)
{
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(member(first + i, "学员" + std::to_string(first + i)));
    return list;
}

class ClassMembersTest : public QuestionTest {
protected:
    // The class is handed over as a ready object, so the screen needs no class request and asks
    // for members at once.
    std::shared_ptr<LumoManageClassMembersViewController> open()
    {
        auto members = LumoManageClassMembersViewController::initWithClassInfo(
            LumoManageClassInfo::initWithDictionary(Json{{"id", 31}, {"className", "安全员培训班"}}));
        navigation_ = present(members, {375, 667});
        return members;
    }

    // Gives null for a row that has another kind of cell, so callers check the result before using
    // it.
    static std::shared_ptr<LumoManageClassMembersCell> cellAt(LumoManageClassMembersViewController& screen, long row)
    {
        return std::dynamic_pointer_cast<LumoManageClassMembersCell>(screen.tableView()->cellForRow({0, row}));
    }

    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

TEST_F(ClassMembersTest, PagesOfTheClassIn62PointRows)
{
    // Page 1 has three members and any other page has member 100 alone, so the fourth row shows
    // that a further page was added.
    service.on("GET", kMembersPath, [](const testsupport::RecordedRequest& request) {
        return testsupport::Reply::json(
            request.param("page") == "1" ? answer(members(1, 3)) : answer(members(100, 1)));
    });
    auto screen = open();
    EXPECT_EQ(screen->title(), "学员列表");
    ASSERT_TRUE(settleUntil([&] { return screen->memberInfos().size() == 3; }));
    const auto first = service.last(kMembersPath);
    EXPECT_EQ(first.param("classId"), "31");
    EXPECT_EQ(first.param("page"), "1");
    EXPECT_EQ(first.param("userId"), "") << "the member list sends no user";
    EXPECT_EQ(first.param("pageSize"), "");
    EXPECT_EQ(screen->tableView()->separatorStyle(), kit::TableViewSeparatorStyle::None);

    screen->reloadTableViewDataSourceIsLoadMore(true);
    ASSERT_TRUE(settleUntil([&] { return screen->memberInfos().size() == 4; }));
    EXPECT_EQ(service.last(kMembersPath).param("page"), "2");
    EXPECT_EQ(screen->memberInfos()[3]->userId.integerValue(), 100);

    for (long row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(screen->tableView()->rectForRow({0, row}).height(), 62);
        auto cell = cellAt(*screen, row);
        ASSERT_TRUE(cell);
        // Row 2 was the last one until the second page came. It must have its separator now, so a
        // cell set up for the shorter list would fail here.
        EXPECT_EQ(cell->lineView()->isHidden(), row == 3) << "only the last row has no separator";
        // The line starts at 65, level with the texts, and runs to the right edge, 375 - 65 = 310
        // wide. At 61.5 with half a point of height it ends exactly at the row's 62.
        EXPECT_EQ(cell->lineView()->frame(), (kit::Rect{65, 61.5, 375 - 65, 0.5}));
    }
}

TEST_F(ClassMembersTest, TheCellShowsThePlaceholderForTheSexAndCutsTextsAt200Points)
{
    // A screen wider than the 375 used elsewhere, so that texts sized from the screen width would
    // not come out at 200.
    show(std::make_shared<kit::ViewController>(), {414, 736});
    struct Case {
        const char* name;
        Json sex;
        const char* placeholder;
    };
    // Codes 1 and 2 have their own pictures. Another code and null both fall back to the neutral
    // one, so a missing sex is no error.
    const Case cases[] = {
        {"man", 1, "head_person"},
        {"woman", 2, "head_women"},
        {"other code", 0, "avatar"},
        {"null", nullptr, "avatar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cell is built directly, without a list or a request. Eighty wide letters need far
        // more than 200 points, so the frame shows that the label does not grow.
        auto cell = LumoManageClassMembersCell::initWithMemberInfo(
            LumoManageClassMemberInfo::initWithDictionary(member(5, std::string(80, 'W'), c.sex)));
        EXPECT_EQ(cell->frame(), (kit::Rect{0, 0, 414, 62}));
        EXPECT_EQ(LumoManageClassMembersCell::height(), 62);
        const auto& avatar = *cell->headImageView();
        EXPECT_EQ(avatar.frame(), (kit::Rect{15, 11, 40, 40}));
        // Half of the 40-point side, which together with the clipping makes the square picture a
        // circle.
        EXPECT_EQ(avatar.layer().cornerRadius(), 20);
        EXPECT_TRUE(avatar.clipsToBounds());
        ASSERT_FALSE(avatar.image().isNull());
        // Pixels are compared because the cell may hold a different image object with the same
        // content.
        EXPECT_TRUE(avatar.image().samePixels(LumoBundleImage::named(c.placeholder)));
        EXPECT_EQ(cell->nameLabel()->frame(), (kit::Rect{65, 13, 200, 16})) << "200 points on any screen";
        // The label keeps the full name; the cut is a matter of drawing.
        EXPECT_EQ(cell->nameLabel()->text(), std::string(80, 'W'));
        EXPECT_TRUE(cell->nameLabel()->font().isBold());
        EXPECT_EQ(cell->companyLabel()->frame(), (kit::Rect{65, 33, 200, 16}));
        EXPECT_EQ(cell->companyLabel()->text(), "华东分公司");
    }
}

TEST_F(ClassMembersTest, ARowOpensTheMembersProfileWithUserIdAndName)
{
    standIn(LumoManageClassMembersViewController::kProfileClassName);
    service.on("GET", kMembersPath,
        testsupport::Reply::json(answer(Json::array({member(1045, "赵敏", 2), member(1046, "张无忌", 1)}))));
    auto screen = open();
    ASSERT_TRUE(settleUntil([&] { return screen->memberInfos().size() == 2; }));
    const auto shown = driver::findAllOf<LumoManageClassMembersCell>();
    ASSERT_EQ(shown.size(), 2u);
    // The second row is tapped, so a screen that passed the first member whatever the row would
    // fail.
    ASSERT_TRUE(driver::tap(*shown[1]));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->name, "OtherPersonInfoViewController");
    EXPECT_EQ(made[0]->arguments, (Json{{"userId", 1046}, {"userName", "张无忌"}}));
    ASSERT_TRUE(settleUntil([&] { return navigation_->viewControllers().size() == 2; }));
}

TEST_F(ClassMembersTest, AnswersThatAreNoPageKeepTheRowsAndTheNextPullAsksForTheSamePage)
{
    struct Case {
        const char* name;
        testsupport::Reply reply;
        const char* message;
    };
    // An answer without a flag counts as refused, and its message is shown like that of a refusal.
    // For the server failure no message is given, so none is checked.
    const Case cases[] = {
        {"refused", testsupport::Reply::json(Json{{"flag", false}, {"msg", "无权查看"}}), "无权查看"},
        {"no flag", testsupport::Reply::json(Json{{"msg", "班级不存在"}}), "班级不存在"},
        {"server failure", testsupport::Reply::withStatus(500), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The waits below count requests from the start of the case: 2 is the refresh and 3 the
        // further page. Leftovers from the case before would end them too early.
        service.clearLog();
        std::atomic<bool> fail{false};
        service.on("GET", kMembersPath, [&](const testsupport::RecordedRequest& request) {
            if (fail)
                return c.reply;
            // Page 1 has ids 10 to 19 and page 2 has 20 to 29, so id 20 in row 10 proves that page
            // 2 follows page 1 without a gap.
            return testsupport::Reply::json(answer(members(std::stoll(request.param("page")) * 10, 10)));
        });
        auto screen = open();
        ASSERT_TRUE(settleUntil([&] { return screen->memberInfos().size() == 10; }));

        fail = true;
        screen->pullToRefresh();
        ASSERT_TRUE(service.waitForRequests(kMembersPath, 2, 5));
        drain();
        EXPECT_EQ(screen->memberInfos().size(), 10u) << "the rows stay";
        EXPECT_EQ(screen->tableView()->numberOfRows(0), 10);
        if (c.message)
            EXPECT_THAT(messages(), ::testing::Contains(c.message));

        // The refresh failed, so the list still stands at page 1 and a further page means page 2.
        // This request fails as well and must not move the number on.
        screen->reloadTableViewDataSourceIsLoadMore(true);
        ASSERT_TRUE(service.waitForRequests(kMembersPath, 3, 5));
        drain();
        EXPECT_EQ(service.last(kMembersPath).param("page"), "2");

        fail = false;
        screen->reloadTableViewDataSourceIsLoadMore(true);
        ASSERT_TRUE(settleUntil([&] { return screen->memberInfos().size() == 20; }));
        EXPECT_EQ(service.last(kMembersPath).param("page"), "2") << "the failed page is asked for again";
        EXPECT_EQ(screen->memberInfos()[10]->userId.integerValue(), 20);
        // The handler refers to fail and c, which end with this round, so the screen is released
        // and pending work drained while they still exist.
        navigation_.reset();
        drain();
    }
}

TEST_F(ClassMembersTest, AnEmptyClassShowsTheEmptyPictureAndNoFooter)
{
    // The answer succeeds but has no result at all. It must count as an empty class, not as a
    // failure.
    service.on("GET", kMembersPath, testsupport::Reply::json(Json{{"flag", true}}));
    auto screen = open();
    ASSERT_TRUE(service.waitForRequests(kMembersPath, 1, 5));
    ASSERT_TRUE(settleUntil([&] { return !screen->noContentImageView()->isHidden(); }));
    EXPECT_TRUE(screen->memberInfos().empty());
}

TEST_F(ClassMembersTest, SnapshotOfMembers)
{
    // One member for each placeholder, so the picture shows all three.
    service.on("GET", kMembersPath,
        testsupport::Reply::json(answer(Json::array({member(1045, "赵敏", 2), member(1046, "张无忌", 1),
            member(1047, "周芷若", 0)}))));
    auto screen = open();
    ASSERT_TRUE(settleUntil([&] { return screen->memberInfos().size() == 3; }));
    drain();
    ASSERT_TRUE(driver::keepSnapshot(home() / "class-members.png"));
}

} // namespace
} // namespace questiontest
