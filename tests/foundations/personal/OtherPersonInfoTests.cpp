// Another user's profile page: made by name, only the user id sent, rows after the answer, the
// shortened department row and the whole path in its view, the shared record untouched, the
// list held at its top, the bar and its shadow image restored on leaving, and failed answers.
#include "foundations/personal/ChangeNickNameViewController.h"
#include "foundations/personal/OtherPersonInfoCell.h"
#include "foundations/personal/OtherPersonInfoViewController.h"
#include "tests/foundations/personal/PersonalTest.h"
#include "tests/support/fakeservice/AnswerGate.h"

#include "app/common/LumoScreenMakers.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/lists/RefreshControl.h"

#include <gmock/gmock.h>

namespace {

using foundation::Json;
using testsupport::Reply;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kInfoPath = "personalCenter/myUser3rdInfo";

// The department is sent twice, as a short name and as a full path. The row is expected to show
// neither as it stands but 培训中心/教研组, so the two values have to differ for the tests to tell them
// apart.
const Json kOther = {{"userId", 77}, {"nickName", "王老师"}, {"level", 5}, {"integralAmount", 300}, {"sex", 1},
    {"remark", "教书育人"}, {"gender", "男"}, {"email", "wang@example.com"}, {"orgName", "禾野公司"},
    {"deptName", "教研组"}, {"deptFullName", "禾野集团/培训中心/教研组"}, {"position", "讲师"}};

// Opens the page for user 77 while user 7 is signed in, so a mix-up of the two records would be
// visible.
class OtherPersonInfoTest : public personaltest::PersonalTest {
protected:
    void SetUp() override
    {
        PersonalTest::SetUp();
        signIn(7);
        // The default answer. A test that needs another one registers it before open(), because
        // opening the page sends the request.
        service.on("GET", kInfoPath, Reply::json({{"flag", true}, {"result", kOther}}));
    }

    // The page made by name and pushed over a root screen whose bar has a shadow picture.
    void open(kit::Size size = {375, 667})
    {
        // The cast gives null both when the name makes no screen and when it makes one of another
        // class, so the assertion below covers both.
        screen = std::dynamic_pointer_cast<OtherPersonInfoViewController>(
            LumoScreenMakers::makeScreen("OtherPersonInfoViewController", {{"userId", 77}, {"userName", "王老师"}}));
        ASSERT_NE(screen, nullptr);
        navigation = present(std::make_shared<kit::ViewController>(), size);
        // The red picture goes on the bar before the push, so the page finds something to save and
        // later put back.
        navigation->navigationBar().setShadowImage(kShadow);
        navigation->pushViewController(screen, false);
        kit::testing::settle();
    }

    // Waits in two steps, first for the request and then for the parsed record, because the record
    // stays null until an answer has been taken in. The final settle lets the rows and header be
    // laid out before they are read.
    void waitForProfile()
    {
        EXPECT_TRUE(service.waitForRequests(kInfoPath));
        EXPECT_TRUE(runUntil([&] { return screen->otherPersonalInfo() != nullptr; }, 10)) << "no answer";
        kit::testing::settle();
    }

    // Reads the five rows as "title:value", one from the first section and four from the second. A
    // row without a cell of the expected class gives "?", so the comparison fails with a readable
    // text, not a null access.
    std::vector<std::string> values() const
    {
        std::vector<std::string> texts;
        auto& table = *screen->tableView();
        for (const kit::IndexPath path : {kit::IndexPath{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}}) {
            auto cell = std::dynamic_pointer_cast<OtherPersonInfoCell>(table.cellForRow(path));
            texts.push_back(cell ? cell->titleLabel()->text() + ":" + cell->valueLabel()->text() : "?");
        }
        return texts;
    }

    // Loading can show in two places, the page's own indicator or the pull control. The control
    // may not exist, so it is checked before use.
    bool loading() const
    {
        return screen->activityIndicatorView()->isAnimating()
            || (screen->pullToRefreshControl() && screen->pullToRefreshControl()->isRefreshing());
    }

    const graphics::Image kShadow = graphics::Image::filled(graphics::Color::rgb(255, 0, 0));
    std::shared_ptr<OtherPersonInfoViewController> screen;
    std::shared_ptr<LumoBaseNavigationController> navigation;
};

TEST_F(OtherPersonInfoTest, OnlyTheUserIdIsSentAndTheRowsFillAfterTheAnswer)
{
    // Held until the screen has been looked at without it.
    testsupport::AnswerGate answer;
    service.on("GET", kInfoPath, answer.hold(Reply::json({{"flag", true}, {"result", kOther}})));
    open();
    EXPECT_EQ(screen->userId(), foundation::Number(77));
    EXPECT_EQ(screen->userName(), "王老师");
    ASSERT_TRUE(service.waitForRequests(kInfoPath));
    // The page was made with a user name as well, and the exact match proves that the name is not
    // sent along.
    EXPECT_EQ(service.last(kInfoPath).query, "userId=77");

    // Before the answer: the theme band and titles without values.
    const auto band = screen->tableView()->tableHeaderView();
    // Until the record is there, the table header is a plain view in the theme colour. It already
    // has the height of 150 that the real header has later, so the rows do not jump when it is
    // replaced.
    EXPECT_EQ(std::dynamic_pointer_cast<PersonalHeaderView>(band), nullptr);
    EXPECT_EQ(band->frame().size, (kit::Size{375, 150}));
    EXPECT_EQ(band->backgroundColor(), LumoKitStyle::themeColor());
    EXPECT_THAT(values(), ElementsAre("性别:", "邮箱:", "单位:", "部门:", "职位:"));

    answer.open();
    waitForProfile();
    EXPECT_THAT(values(),
        ElementsAre("性别:男", "邮箱:wang@example.com", "单位:禾野公司", "部门:培训中心/教研组", "职位:讲师"));
    const auto header = screen->personView();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(screen->tableView()->tableHeaderView(), header);
    // The header class also serves the signed-in user's own page, so this page has to ask for the
    // variant for somebody else.
    EXPECT_FALSE(header->isMyself());
    EXPECT_EQ(UIViewFrame::height(*header), 150);
    EXPECT_EQ(header->nicknameLabel()->text(), "王老师");
    EXPECT_EQ(header->levelLabel()->text(), "Lv.5");
    EXPECT_EQ(header->backgroundColor(), LumoKitStyle::themeColor());
    EXPECT_FALSE(loading());
}

TEST_F(OtherPersonInfoTest, TheSharedRecordOfTheSignedInUserIsUntouched)
{
    // Nickname and id get known values, while the email is left unset. The answer carries all
    // three, so writing it into the shared record would change at least one of the checks below.
    auto mine = PersonalInfo::sharedPersonal();
    mine->nickname = "我自己";
    mine->userId = foundation::Number(7);
    open();
    waitForProfile();
    EXPECT_EQ(mine->nickname, "我自己");
    EXPECT_EQ(mine->userId, foundation::Number(7));
    EXPECT_TRUE(mine->email.isAbsent());
    EXPECT_NE(screen->otherPersonalInfo(), mine);
}

TEST_F(OtherPersonInfoTest, TheDepartmentRowIsShortenedAndItsViewShowsTheWholePath)
{
    testsupport::AnswerGate answer;
    service.on("GET", kInfoPath, answer.hold(Reply::json({{"flag", true}, {"result", kOther}})));
    open({320, 568});
    auto& table = *screen->tableView();
    // No answer yet: the view opens empty.
    screen->didSelectRow(table, {1, 2});
    kit::testing::settle();
    auto early = std::dynamic_pointer_cast<ChangeNickNameViewController>(navigation->topViewController());
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->departmentLabel()->text(), "");
    // The page has to be back on top before the answer is let through, because the rest of the
    // test works on its rows.
    navigation->popViewController(false);
    kit::testing::settle();

    answer.open();
    waitForProfile();
    auto cell = std::dynamic_pointer_cast<OtherPersonInfoCell>(table.cellForRow({1, 2}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->accessoryType(), kit::TableViewCellAccessoryType::DisclosureIndicator);
    // The disclosure arrow takes room at the edge, so the value ends at 320 - 32 = 288 here,
    // against 320 - 16 = 304 in a row without an arrow.
    EXPECT_EQ(UIViewFrame::right(*cell->valueLabel()), 320 - 32);
    auto gender = std::dynamic_pointer_cast<OtherPersonInfoCell>(table.cellForRow({0, 0}));
    EXPECT_EQ(UIViewFrame::right(*gender->valueLabel()), 320 - 16);
    EXPECT_EQ(gender->accessoryType(), kit::TableViewCellAccessoryType::None);

    // Other rows do nothing; the department row opens the whole path.
    screen->didSelectRow(table, {1, 1});
    kit::testing::settle();
    EXPECT_EQ(navigation->topViewController(), screen);
    // A real tap this time, so the way from the touch through the table to the handler is covered
    // as well.
    ASSERT_TRUE(kit::testing::tap(*cell));
    kit::testing::settle();
    auto view = std::dynamic_pointer_cast<ChangeNickNameViewController>(navigation->topViewController());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->departmentLabel()->text(), "禾野集团/培训中心/教研组");
    // The profile page hides the bar, and the bar is shared by the whole navigation stack, so it
    // must be shown again when another view is pushed on top.
    EXPECT_FALSE(navigation->isNavigationBarHidden()) << "the department view has its bar";
}

TEST_F(OtherPersonInfoTest, WithoutADepartmentNameTheRowIsEmptyButOpensThePath)
{
    // A copy, because the constant is shared by the other tests. The full path stays in the
    // answer, which shows that the row depends on the short name while the opened view does not.
    Json other = kOther;
    other.erase("deptName");
    service.on("GET", kInfoPath, Reply::json({{"flag", true}, {"result", other}}));
    open();
    waitForProfile();
    // Index 3 is the row at section 1, row 2, the same one selected below.
    EXPECT_EQ(values()[3], "部门:");
    screen->didSelectRow(*screen->tableView(), {1, 2});
    kit::testing::settle();
    auto view = std::dynamic_pointer_cast<ChangeNickNameViewController>(navigation->topViewController());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->departmentLabel()->text(), "禾野集团/培训中心/教研组");
}

TEST_F(OtherPersonInfoTest, TheListCannotBeDraggedDownPastItsTop)
{
    open();
    waitForProfile();
    auto& table = *screen->tableView();
    // A pull of 120 downwards would normally stretch the list and could start a refresh. The
    // second given afterwards lets any bounce or refresh come to an end or show itself.
    kit::testing::drag(table, {0, 120});
    advance(1);
    EXPECT_EQ(table.contentOffset(), (kit::Point{0, 0}));
    EXPECT_FALSE(screen->pullToRefreshControl()->isRefreshing());
    // The limit holds for offsets set in code too, not just for fingers: -30 comes back as 0.
    table.setContentOffset({0, -30});
    EXPECT_EQ(table.contentOffset(), (kit::Point{0, 0}));
    advance(1);
    // The one request is the load made on opening.
    EXPECT_EQ(service.count(kInfoPath), 1u) << "no refresh pulled";
}

TEST_F(OtherPersonInfoTest, LeavingShowsTheBarAndPutsItsShadowImageBack)
{
    open();
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    // The optional has three meanings on this bar: no value is the standard hairline, a null image
    // is no line at all, and a real image is a custom line. Both checks are needed to tell the
    // second from the others.
    const auto& shadow = navigation->navigationBar().shadowImage();
    ASSERT_TRUE(shadow.has_value());
    EXPECT_TRUE(shadow->isNull()) << "no hairline while the page shows";
    ASSERT_NE(screen->backButton(), nullptr);
    EXPECT_EQ(screen->backButton()->frame(), (kit::Rect{10, 27, 30, 30}));

    ASSERT_TRUE(kit::testing::tap(*screen->backButton()));
    kit::testing::settle();
    // Gives the pop transition time to finish before the bar is examined.
    advance(1);
    EXPECT_NE(navigation->topViewController(), screen);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    const auto& restored = navigation->navigationBar().shadowImage();
    ASSERT_TRUE(restored.has_value());
    ASSERT_FALSE(restored->isNull()) << "the shadow picture is back";
    // Reading a pixel proves that it is the same red picture and not just some image.
    EXPECT_EQ(restored->pixelAt(0, 0), graphics::Color::rgb(255, 0, 0));

    // A bar that had the standard hairline gets it back too.
    navigation->navigationBar().setShadowImage(std::nullopt);
    // The same screen object is pushed a second time, now over a bar without a custom picture. It
    // has to save the bar's state anew on each showing; a value kept from the first visit would
    // bring the red picture back.
    navigation->pushViewController(screen, false);
    kit::testing::settle();
    navigation->popViewController(false);
    kit::testing::settle();
    EXPECT_FALSE(navigation->navigationBar().shadowImage().has_value());
}

// --- Failures ------------------------------------------------------------------------------------

class OtherPersonFailureTest : public OtherPersonInfoTest,
                               public ::testing::WithParamInterface<personaltest::FailureCase> { };

// Runs once per failure case and covers two situations in turn: a first load that fails with
// nothing to show, and a refresh that fails over a profile already shown.
TEST_P(OtherPersonFailureTest, AFailedAnswerEndsTheLoadingAndKeepsWhatShows)
{
    const auto& c = GetParam();
    // A list page never fails unseen: an answer that cannot be read shows the standard message.
    const char* getMessage =
        c.kind == personaltest::FailureCase::Kind::NotJson ? LumoNetworkRequest::kCheckNetworkMessage : c.getMessage;
    // The first load fails: the plain band and empty values stay.
    breakRequests(c, "GET", kInfoPath);
    open();
    waitForFailure(getMessage, kInfoPath);
    EXPECT_FALSE(loading());
    EXPECT_EQ(screen->otherPersonalInfo(), nullptr);
    EXPECT_THAT(values(), ElementsAre("性别:", "邮箱:", "单位:", "部门:", "职位:"));
    // An empty expected text marks a failure that is reported without a message, so the list of
    // shown messages must then be empty too.
    if (*getMessage)
        EXPECT_THAT(messages(), ElementsAre(getMessage));
    else
        EXPECT_THAT(messages(), IsEmpty());
    advance(5); // the message goes
    EXPECT_TRUE(kit::testing::tap(*screen->backButton())) << "the back button still works";
    kit::testing::settle();
    EXPECT_NE(navigation->topViewController(), screen);

    // A refresh after a shown profile fails: the profile stays.
    net::Reachability::shared().useProbe();
    core().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
    service.on("GET", kInfoPath, Reply::json({{"flag", true}, {"result", kOther}}));
    // The count starts again here: the new load is the first request and the refresh the second,
    // which is why 2 is passed to the wait further down.
    service.clearLog();
    open();
    waitForProfile();
    // Taken from the page while it is known to be good, so the later comparison covers all five
    // rows.
    const auto shown = values();
    breakRequests(c, "GET", kInfoPath);
    screen->pullToRefresh();
    waitForFailure(getMessage, kInfoPath, 2);
    EXPECT_FALSE(loading());
    EXPECT_EQ(values(), shown);
    EXPECT_EQ(screen->personView()->nicknameLabel()->text(), "王老师");
}

// The case's own name becomes the test's suffix. The framework accepts letters, digits and
// underscores there and needs the names to be unique.
INSTANTIATE_TEST_SUITE_P(Failures, OtherPersonFailureTest, ::testing::ValuesIn(personaltest::kFailureCases),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
