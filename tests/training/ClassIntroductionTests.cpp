// The class introduction against the fake service: its request, the rows for each combination of
// what the class has, the join bar for each join state, joining (both refresh notifications, the
// service's message, the class loaded again and shown as the service now reports it, back two
// screens down), a refused join, the member list for members, and the teacher rows' layout.
#include "tests/training/QuestionTest.h"

#include "training/LumoBaseManageClassViewController.h"
#include "training/LumoManageClassInfoCell.h"
#include "training/LumoManageClassInfoViewController.h"
#include "training/LumoManageClassMembersViewController.h"

#include "ui/views/UIImageFillColor.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

#include <gmock/gmock.h>

namespace questiontest {
namespace driver = kit::testing;
namespace {

// Both paths serve twice: to register the fake's reply, and to count or read the requests recorded
// for it. A wrong path here would leave the screen's request without its reply.
constexpr const char* kDescPath = "classes/queryTrainingClasseDesc";
constexpr const char* kJoinPath = "classes/joinTrainingClasses";
using Info = LumoManageClassInfoViewController;

// The tags go in as one comma-separated string under "label", so one teacher can carry several of
// them.
Json teacher(const std::string& name, const std::string& tags)
{
    return Json{{"name", name}, {"description", "十年门店安全管理经验。"}, {"label", tags}};
}

// The defaults leave out the description, teachers, address and QR code, so a case names just the
// parts that should add a row. The id is fixed at 31, the class the tests open.
Json classDesc(long long joinStatus, const std::string& desc = "", Json teachers = Json::array(),
    const std::string& address = "", const std::string& qrCode = "")
{
    return Json{{"id", 31}, {"className", "新任店长训练营"}, {"description", desc}, {"teacherList", std::move(teachers)},
        {"address", address}, {"joinStatus", joinStatus}, {"qcodeUrl", qrCode}, {"startTime", 1767225600000LL},
        {"endTime", 1769904000000LL}, {"userCounts", 40}, {"joinedUserCount", 12}};
}

class ClassIntroductionTest : public QuestionTest {
protected:
    // Without an argument it opens class 31. The screen is 375 by 667, and the frames expected
    // below are worked out from that size, so changing it here means changing them too.
    std::shared_ptr<Info> open(std::shared_ptr<Info> introduction = nullptr)
    {
        if (!introduction)
            introduction = Info::initWithClassId(31);
        navigation_ = present(introduction, {375, 667});
        return introduction;
    }

    // The count is the total of answers for the class, not the number of new ones: after a join,
    // loaded(2) waits for the reload that follows the first load. The drain comes before the
    // caller looks at the screen.
    void loaded(std::size_t count = 1)
    {
        waitForAnswers(kDescPath, count);
        drain();
    }

    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

TEST_F(ClassIntroductionTest, RowsAndJoinBarForEachCombination)
{
    const Json teachers = Json::array({teacher("王老师", "消防,应急")});
    // The rows are the expected cell types in order from the top. Types 0 and 3 appear in each
    // case; the others depend on what the class has.
    struct Case {
        const char* name;
        Json result;
        std::vector<long> rows;
        int bar; // 0 none, 1 enabled, 2 disabled
    };
    // Reading the cases against each other gives the rules: a description adds row 1, teachers add
    // row 2, an address adds row 4, and a QR code adds row 5 only with join state 2. The third
    // case has all four parts but state 0, so it ends at row 4. A null result has to give the same
    // screen as a class with nothing but a name and count.
    const std::vector<Case> cases = {
        {"nothing but name and count", classDesc(0), {0, 3}, 1},
        {"null result", nullptr, {0, 3}, 1},
        {"everything, not joined: no QR row", classDesc(0, "简介", teachers, "上海", "demo/qr.png"), {0, 1, 2, 3, 4}, 1},
        {"waiting for review", classDesc(1, "简介"), {0, 1, 3}, 2},
        {"joined with QR", classDesc(2, "", Json::array(), "上海", "demo/qr.png"), {0, 3, 4, 5}, 0},
        {"joined without QR", classDesc(2, "", Json::array(), "上海"), {0, 3, 4}, 0},
        {"joined, QR but no address", classDesc(2, "", Json::array(), "", "demo/qr.png"), {0, 3, 5}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the requests of the case before, so that loaded() waits for this case's own
        // answer and last() reads its request.
        service.clearLog();
        service.on("GET", kDescPath, testsupport::Reply::json(answer(c.result)));
        auto introduction = open();
        loaded();
        EXPECT_EQ(introduction->title(), "班级简介");
        EXPECT_EQ(service.last(kDescPath).param("classId"), "31");
        EXPECT_EQ(service.last(kDescPath).param("userId"), "7");
        EXPECT_EQ(introduction->cellTypes(), c.rows);
        EXPECT_EQ(introduction->tableView()->numberOfRows(0), static_cast<long>(c.rows.size()));
        // The height under the navigation bar is 667 - 64 = 603. With the join bar the table gets
        // 603 - 71 = 532, and the bar starts at 532, so the two meet without overlap.
        const double full = 667 - 64;
        if (c.bar == 0) {
            EXPECT_EQ(introduction->joinView(), nullptr);
            EXPECT_EQ(introduction->tableView()->frame().height(), full);
        } else {
            ASSERT_NE(introduction->joinView(), nullptr);
            EXPECT_EQ(introduction->joinView()->frame(), (kit::Rect{0, full - 71, 375, 71}));
            EXPECT_EQ(introduction->tableView()->frame().height(), full - 71);
            const auto& button = *introduction->joinButton();
            // The button is centred both ways in the 375 by 71 bar: (375 - 270) / 2 = 52.5 and (71
            // - 35) / 2 = 18.
            EXPECT_EQ(button.frame(), (kit::Rect{52.5, 18, 270, 35}));
            EXPECT_EQ(button.currentTitle(), "加入班级");
            EXPECT_EQ(button.isEnabled(), c.bar == 1);
        }
        // The member-list button shows for members only.
        const long memberRow = static_cast<long>(
            std::find(c.rows.begin(), c.rows.end(), Info::kMemberRow) - c.rows.begin());
        auto member = std::dynamic_pointer_cast<LumoManageClassInfoCell>(introduction->cellAtIndexPath({0, memberRow}));
        ASSERT_NE(member, nullptr);
        ASSERT_NE(member->membersButton(), nullptr);
        // The cases without a bar are exactly those with join state 2, so bar can stand in for
        // membership here.
        EXPECT_EQ(member->membersButton()->isHidden(), c.bar != 0);
        driver::resetKit();
    }
}

TEST_F(ClassIntroductionTest, AJoinReloadsBothListsAndTheClassAndBackGoesTwoScreensDown)
{
    // The reply handler changes this count while the test body is running, so it is atomic and
    // stays right whichever thread calls the handler.
    std::atomic<int> loads{0};
    service.on("GET", kDescPath, [&loads](const testsupport::RecordedRequest&) {
        // The service approves at once: the second load reports the user joined.
        return testsupport::Reply::json(answer(classDesc(++loads == 1 ? 0 : 2, "简介")));
    });
    // The join answer carries no class, so the joined state seen later has to come from loading
    // the class again.
    service.on("GET", kJoinPath, testsupport::Reply::json(Json{{"flag", true}, {"msg", "已加入班级"}, {"result", nullptr}}));
    std::vector<std::string> posted;
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Both observers write to a local of this test. They are registered under this, so the one
    // removeObservers call at the end drops them together.
    for (const char* name : {NotificationRefreshMyManageClassInfo, NotificationRefreshAllManageClassInfo})
        center.addObserver(name, [&posted](const foundation::Notification& note) { posted.push_back(note.name); }, {}, this);

    auto root = std::make_shared<kit::ViewController>();
    navigation_ = present(root);
    auto list = std::make_shared<kit::ViewController>();
    // The stack becomes root, list, a plain screen and the introduction. The plain screen is the
    // one that going back after a join has to skip.
    navigation_->pushViewController(list, false);
    navigation_->pushViewController(std::make_shared<kit::ViewController>(), false);
    auto introduction = Info::initWithClassId(31);
    navigation_->pushViewController(introduction, false);
    loaded();
    ASSERT_NE(introduction->joinButton(), nullptr);
    EXPECT_FALSE(introduction->isJoinedSuccess());

    EXPECT_TRUE(driver::tap(*introduction->joinButton()));
    waitForAnswers(kJoinPath);
    // The recorded answer does not yet mean the screen has handled it, so the test waits for the
    // screen's own flag before it checks what the join did.
    ASSERT_TRUE(settleUntil([&] { return introduction->isJoinedSuccess(); }));
    EXPECT_EQ(service.last(kJoinPath).param("classId"), "31");
    EXPECT_EQ(service.last(kJoinPath).param("userId"), "7");
    // ElementsAre fixes the order and the number: my classes first, then all classes, each posted
    // once.
    EXPECT_THAT(posted, ::testing::ElementsAre(NotificationRefreshMyManageClassInfo, NotificationRefreshAllManageClassInfo));
    EXPECT_THAT(messages(), ::testing::Contains(std::string("已加入班级")));
    EXPECT_TRUE(introduction->isJoinedSuccess());

    loaded(2);
    EXPECT_EQ(introduction->classInfo()->joinStatus, 2u) << "the state the service reports";
    EXPECT_EQ(introduction->joinView(), nullptr);

    // The handler is called directly, and the button is there just to fill its parameter.
    introduction->clickBackBarButtonItem(*std::make_shared<kit::Button>());
    // Of the four screens, the introduction and the one below it go, which leaves root and list.
    ASSERT_TRUE(settleUntil([&] { return navigation_->viewControllers().size() == 2; }));
    EXPECT_EQ(navigation_->viewControllers().back(), list);
    center.removeObservers(this);
}

TEST_F(ClassIntroductionTest, ARefusedJoinChangesNothing)
{
    service.on("GET", kDescPath, testsupport::Reply::json(answer(classDesc(0))));
    service.on("GET", kJoinPath, testsupport::Reply::json(Json{{"flag", false}, {"msg", "班级人数已满"}}));
    // Counts one of the two notifications a successful join posts; it must stay at zero.
    int posts = 0;
    auto& center = foundation::NotificationCenter::defaultCenter();
    center.addObserver(NotificationRefreshAllManageClassInfo, [&posts](const foundation::Notification&) { ++posts; }, {}, this);
    auto root = std::make_shared<kit::ViewController>();
    navigation_ = present(root);
    auto introduction = Info::initWithClassId(31);
    navigation_->pushViewController(introduction, false);
    loaded();

    driver::tap(*introduction->joinButton());
    waitForAnswers(kJoinPath);
    // The checks below expect that nothing happened. Without the drain they could pass merely
    // because the refusal had not been handled yet.
    drain();
    EXPECT_EQ(posts, 0);
    EXPECT_FALSE(introduction->isJoinedSuccess());
    // The button stays usable for another try, and the single class request shows that a refusal
    // does not load the class again.
    EXPECT_TRUE(introduction->joinButton()->isEnabled());
    EXPECT_EQ(service.count(kDescPath), 1u);
    introduction->clickBackBarButtonItem(*std::make_shared<kit::Button>());
    // Without a join, back is one step: root and introduction become root alone.
    ASSERT_TRUE(settleUntil([&] { return navigation_->viewControllers().size() == 1; }));
    center.removeObservers(this);
}

TEST_F(ClassIntroductionTest, MembersOpenTheMemberListAndTheJoinedFormSkipsTheScanner)
{
    service.on("GET", kDescPath, testsupport::Reply::json(answer(classDesc(2))));
    auto root = std::make_shared<kit::ViewController>();
    navigation_ = present(root);
    auto scanner = std::make_shared<kit::ViewController>();
    navigation_->pushViewController(scanner, false);
    // This form marks the class as joined from the start, so back skips the screen below although
    // no join was made here.
    auto introduction = Info::initWithJoinedClassId(31);
    navigation_->pushViewController(introduction, false);
    loaded();

    // The search is limited to the introduction's own view, so the same words elsewhere on screen
    // cannot be picked.
    auto* button = driver::findText("学员列表", introduction->view().get());
    ASSERT_NE(button, nullptr);
    driver::tap(*button);
    driver::settle();
    auto members
        = std::dynamic_pointer_cast<LumoManageClassMembersViewController>(navigation_->viewControllers().back());
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(members->classInfo()->id.integerValue(), 31);
    // The member list has to go first, so that the introduction is on top again when its back
    // handler runs.
    navigation_->popViewController(false);
    driver::settle();

    introduction->clickBackBarButtonItem(*std::make_shared<kit::Button>());
    // Root, scanner and introduction shrink to root, the same two steps as after a join.
    ASSERT_TRUE(settleUntil([&] { return navigation_->viewControllers().size() == 1; }));
    EXPECT_EQ(navigation_->viewControllers().back(), root);
}

TEST_F(ClassIntroductionTest, TeacherRowsWrapTheirTags)
{
    // teacherViewWithTeacherInfo takes no width, so a 320-point screen is put up first for the
    // rows to be laid out against.
    show(std::make_shared<kit::ViewController>(), {320, 568});
    LumoFamousTeacherInfo plain;
    plain.name = "王老师";
    plain.desc = "十年门店安全管理经验。";
    auto view = LumoManageClassInfoCell::teacherViewWithTeacherInfo(plain);
    auto labels = driver::findAllOf<kit::Label>(view.get(), false);
    ASSERT_EQ(labels.size(), 2u);
    const double name = labels[0]->frame().height();
    const double desc = labels[1]->frame().height();
    // The fixed parts are 12 above the name, 12 between the texts and 31 below. The 31 equals the
    // 17 and 14 around the tags in the last check, so a row without tags is the same layout with a
    // strip of no height.
    EXPECT_DOUBLE_EQ(view->frame().height(), 12 + name + 12 + desc + 31);

    LumoFamousTeacherInfo tagged = plain;
    // The tag list has to be given a vector before tags can be pushed through it; plain leaves it
    // as it was created.
    tagged.tagNames = std::vector<foundation::Text>{};
    for (const char* tag : {"消防安全", "应急预案编制", "班组长安全领导力", "门店运营", "团队管理"})
        tagged.tagNames->push_back(foundation::Text(tag));
    auto wrapped = LumoManageClassInfoCell::teacherViewWithTeacherInfo(tagged);
    // The tags in the order they were placed: the subviews of their strip.
    std::vector<kit::Rect> tags;
    // The strip is not exposed, so tags are told from other grandchildren by their background
    // colour.
    for (const auto& child : wrapped->subviews())
        for (const auto& tag : child->subviews())
            if (tag->backgroundColor() == LumoManageClassInfoCell::kTagColor)
                tags.push_back(tag->frame());
    ASSERT_EQ(tags.size(), 5u);
    double rowTop = 0;
    double x = 15;
    // Works out the wrapping again beside the view: start at 15, leave 10 between tags, and begin
    // a new row when a right edge would pass 320. With tags 100 wide, x goes 15, 125, 235; the
    // third would end at 335, so it moves to x 15 one row down. A tag ending at exactly 320 stays.
    for (const auto& tag : tags) {
        if (x + tag.width() > 320) {
            rowTop += tag.height() + 10;
            x = 15;
        }
        EXPECT_EQ(tag.origin, (kit::Point{x, rowTop}));
        x += tag.width() + 10;
    }
    EXPECT_GT(rowTop, 0) << "the tags take more than one row at 320 points";
    // rowTop is now the top of the last row, so adding the last tag's height gives the height of
    // the whole strip.
    EXPECT_DOUBLE_EQ(wrapped->frame().height(), 12 + name + 12 + desc + 17 + rowTop + tags.back().height() + 14);
}

} // namespace
} // namespace questiontest
