// The report-to persons: the form's footer (names line, layout, tap), the strip of chosen
// persons, and the recipient chooser against the fake learning service (the organisation's
// users by page, the starting persons, picking up to the limit, "确定" and going back).
#include "foundations/form/LumoChangeSendReportObjectViewController.h"
#include "foundations/form/LumoCustomSendObjectView.h"
#include "foundations/form/LumoMixTaskPersonnerView.h"

#include "app/session/LoginResultInfo.h"
#include "app/session/LumoCreatorInfo.h"
#include "foundations/circles/LumoCirclesFriendAndCollCell.h"
#include "tests/task/FormRowTesting.h"
#include "tests/ui/ScreenTest.h"

#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/controls/ActivityIndicator.h"

#include <gmock/gmock.h>

#include <algorithm>

using foundation::Json;
using testsupport::Reply;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace driver = kit::testing;

namespace {

// The fake replies, the request counts and the look at the last request all go by this one path. A
// reply registered under another spelling would never reach the chooser.
constexpr const char* kOrgUsersPath = "personalCenter/getOrgUser";
// The signed-in user's id. The default page holds a row with this id, and the chooser is expected
// to leave it out of its loaded members.
constexpr long long kReportMe = 7;

using Users = LumoMixTaskPersonnerView::Users;
using Members = LumoCirclesFriendViewController::Members;

// An empty name leaves the field unset instead of storing an empty text, so the footer cases can
// build a person with a full name only, a nickname only, or neither.
std::shared_ptr<MixTaskFeedbackUsersJSONModel> reportUser(
    long long id, const std::string& realName, const std::string& nickName = "")
{
    auto user = std::make_shared<MixTaskFeedbackUsersJSONModel>();
    user->userId = id;
    if (!realName.empty())
        user->realName = realName;
    if (!nickName.empty())
        user->nickName = nickName;
    return user;
}

// One row of the organisation's user list. The nickname is always filled and differs from the full
// name (id 3 gets "n3"), so a label or row lookup that used the nickname would fail the tests,
// which expect full names.
Json orgUser(long long id, const std::string& realName)
{
    return {{"userId", id}, {"nickName", "n" + std::to_string(id)}, {"realName", realName}, {"avasterURL", ""},
        {"sex", 1}};
}

Json orgAnswer(const Json& people) { return {{"flag", true}, {"msg", ""}, {"result", people}}; }

// A null member becomes -1, an id that no test person has, so it appears as a mismatch in the
// ElementsAre checks instead of crashing the test.
std::vector<long long> ids(const Members& members)
{
    std::vector<long long> out;
    for (const auto& member : members)
        out.push_back(member ? member->userId.integerValue() : -1);
    return out;
}

// The person views of the strip, left to right; nothing else may sit in its row.
std::vector<LumoCustomSendObjectItem*> stripPersons(const LumoCustomSendObjectView& strip)
{
    std::vector<LumoCustomSendObjectItem*> persons;
    for (const auto& view : strip.scrollView()->subviews()) {
        auto* person = dynamic_cast<LumoCustomSendObjectItem*>(view.get());
        // The function returns a value, so gtest's ASSERT macros cannot be used here. A foreign
        // view is reported, and its null still goes into the list, so that a surplus view also
        // upsets the callers' size check.
        EXPECT_NE(person, nullptr);
        persons.push_back(person);
    }
    // Sorting by x makes index i the i-th person from the left, whatever order the views were
    // added in.
    std::sort(persons.begin(), persons.end(), [](auto* a, auto* b) { return a && b && a->frame().x() < b->frame().x(); });
    return persons;
}

// --- Footer --------------------------------------------------------------------------------

class ReportFooterTest : public driver::KitTest {
protected:
    // The footer is created without a frame and is still expected to be 320 wide, the width shown
    // here. The expected frames of the footer tests change with this size.
    void SetUp() override
    {
        KitTest::SetUp();
        show(std::make_shared<kit::ViewController>(), {320, 568});
    }
};

TEST_F(ReportFooterTest, TheNamesLineJoinsFullNamesWithACommaOrShowsThePlaceholder)
{
    // Nameless persons and null entries are skipped before joining, so they leave no stray comma:
    // an empty person followed by 李四 gives just "李四". When nothing remains, the line falls back to
    // the placeholder, exactly as for an empty list.
    const struct {
        const char* name;
        Users users;
        std::string line;
    } cases[] = {
        {"no person", {}, "需要汇报的对象"},
        {"one person", {reportUser(1, "张三")}, "张三"},
        {"two persons, first first, no blank", {reportUser(1, "张三"), reportUser(2, "李四")}, "张三,李四"},
        {"without a full name the nickname", {reportUser(1, "", "小王"), reportUser(2, "李四")}, "小王,李四"},
        {"a person without any name adds nothing", {reportUser(1, ""), reportUser(2, "李四")}, "李四"},
        {"only nameless persons read as none", {reportUser(1, ""), nullptr}, "需要汇报的对象"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The joined text is checked twice, from the static function and on the label of a footer
        // built from the same users, so the two cannot drift apart.
        EXPECT_EQ(LumoMixTaskPersonnerView::setContentByUsers(c.users), c.line);
        auto footer = LumoMixTaskPersonnerView::initWithUsers(c.users);
        EXPECT_EQ(footer->contentLabel()->text(), c.line);
    }
}

TEST_F(ReportFooterTest, LaysOutTheBandTheLineTheArrowAndTheRequiredMark)
{
    auto footer = LumoMixTaskPersonnerView::initWithUsers({reportUser(1, "张三")});
    // The band has no fixed height: it is the title label's height plus 10 points above and 10
    // below. The frames further down are therefore measured from this value.
    const double band = footer->titleBackground()->frame().maxY();
    EXPECT_EQ(footer->titleLabel()->text(), "汇报对象");
    EXPECT_EQ(footer->titleLabel()->frame().origin, (kit::Point{15, 10}));
    EXPECT_DOUBLE_EQ(band, footer->titleLabel()->frame().maxY() + 10);
    EXPECT_EQ(footer->titleBackground()->frame(), (kit::Rect{0, 0, 320, band}));
    EXPECT_EQ(footer->frame(), (kit::Rect{0, 0, 320, band + 62}));

    // The arrow sits 15 points from the right edge, at x 320 - 15 - 14 = 291. An offset of 24
    // centres it in the 62-point row, since (62 - 14) / 2 = 24.
    EXPECT_EQ(footer->arrowImageView()->frame(), (kit::Rect{320 - 15 - 14, band + 24, 14, 14}));
    EXPECT_EQ(footer->selectButton()->frame(), (kit::Rect{0, band, 320, 62}));
    EXPECT_DOUBLE_EQ(footer->selectButton()->alpha(), 0.4);
    // The names line gets what the arrow leaves: 261 points from x 15, so it ends at 276, 15
    // points before the arrow.
    EXPECT_EQ(footer->contentLabel()->frame(), (kit::Rect{15, band, 320 - 15 - 14 - 15 - 15, 62}));
    EXPECT_EQ(footer->contentLabel()->textColor(), LumoMixTaskPersonnerView::kGrey);
    // The mark fits into the title's left margin: it covers x 5 to 10, and the title starts at 15.
    EXPECT_EQ(footer->requiredImageView()->frame(), (kit::Rect{5, 15, 5, 5}));
    EXPECT_FALSE(footer->requiredImageView()->isHidden());

    // A grey line 0.3 high along the bottom edge, on white.
    const double scale = 10;
    // At ten pixels to the point the 0.3-point line becomes three pixels high, enough to sample
    // its inside rather than a blended edge.
    auto drawn = formrowtest::drawRow(*footer, scale);
    // At this scale the line spans from 4.5 to 1.5 pixels above the bottom. The row 3 pixels up
    // lies wholly inside it, and the row four pixels higher is clear of it, so both samples give a
    // pure colour.
    const int lineRow = static_cast<int>(footer->frame().height() * scale) - 3; // centred 0.3 above the edge
    // These are pixels, not points: x 2, 160 and 319 of the 320-point width, which shows that the
    // line runs from edge to edge.
    for (const int x : {20, 1600, 3190}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(drawn->pixelAt(x, lineRow).rgbValue(), LumoMixTaskPersonnerView::kGrey.rgbValue());
        EXPECT_EQ(drawn->pixelAt(x, lineRow - 4).rgbValue(), graphics::Color::white().rgbValue());
    }
}

TEST_F(ReportFooterTest, ATapBelowTheBandCallsTheBlockAndSetUsersOnlyChangesTheNames)
{
    const Users users{reportUser(1, "张三")};
    auto footer = LumoMixTaskPersonnerView::initWithUsers(users);
    window_->rootViewController()->view()->addSubview(footer);
    driver::settle();

    // Ten points above the bottom is well inside the 62-point row that the button covers.
    EXPECT_TRUE(driver::tap(*footer, {100, footer->frame().height() - 10})) << "no block set: nothing happens";
    int taps = 0;
    footer->setDidSelect([&] { ++taps; });
    EXPECT_TRUE(driver::tap(*footer, {100, footer->frame().height() - 10}));
    EXPECT_EQ(taps, 1);
    // y 5 lies in the band, which is more than 20 points high because of the margins around its
    // label.
    driver::tap(*footer, {100, 5});
    EXPECT_EQ(taps, 1) << "the title band is not part of the button";

    footer->setUsers({reportUser(2, "李四"), reportUser(3, "王五")});
    EXPECT_EQ(footer->contentLabel()->text(), "李四,王五");
    EXPECT_EQ(users.size(), 1u);
    footer->setUsers({});
    EXPECT_EQ(footer->contentLabel()->text(), "需要汇报的对象");
}

// --- Strip ---------------------------------------------------------------------------------

TEST_F(ReportFooterTest, TheStripLaysPersonsOutEvery45PointsAndScrollsToTheLast)
{
    // Persons are 30 wide and start 45 apart, so n persons need 45 * (n - 1) + 30 points: five
    // need 210 and fit into 255, twelve need 525 and must scroll. No persons is a case of its own
    // with width 0, where the formula would give -15.
    const struct {
        const char* name;
        int persons;
        double contentWidth;
    } cases[] = {
        {"none", 0, 0},
        {"one", 1, 30},
        {"fits: 5 persons in 255 points", 5, 45 * 4 + 30},
        {"twelve", 12, 45 * 11 + 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LumoCustomSendObjectView::Items items;
        for (int i = 0; i < c.persons; ++i)
            items.push_back(LumoCreatorInfo::creatorInfoWithDictionary(orgUser(i + 1, "人" + std::to_string(i))));
        auto strip = LumoCustomSendObjectView::initWithFrame({0, 0, 320, 64}, items);
        window_->rootViewController()->view()->addSubview(strip);
        // Moves the clock on so that a scroll still under way has ended before the offset is read.
        advance(1);
        driver::settle();

        const auto& scroll = *strip->scrollView();
        EXPECT_EQ(scroll.frame(), (kit::Rect{15, 9, 320 - 65, 46}));
        EXPECT_EQ(strip->items().size(), std::size_t(c.persons));
        EXPECT_DOUBLE_EQ(scroll.contentSize().width, c.contentWidth);
        // The part that does not fit is the expected offset: 525 - 255 = 270 for twelve persons.
        // The maximum keeps it at 0 for rows that fit, where the difference is negative.
        const double hidden = std::max(0.0, c.contentWidth - (320 - 65));
        EXPECT_DOUBLE_EQ(scroll.contentOffset().x, hidden) << "the last person shows at the right edge";
        const auto persons = stripPersons(*strip);
        ASSERT_EQ(persons.size(), std::size_t(c.persons));
        for (int i = 0; i < c.persons; ++i) {
            EXPECT_EQ(persons[std::size_t(i)]->frame(), (kit::Rect{45.0 * i, 0, 30, 46}));
            EXPECT_EQ(persons[std::size_t(i)]->label()->text(), "人" + std::to_string(i));
            EXPECT_EQ(persons[std::size_t(i)]->imageView()->frame(), (kit::Rect{0, 0, 30, 30}));
        }
        // The cases share one root view, so each strip is taken out before the next is added.
        strip->removeFromSuperview();
    }
}

TEST_F(ReportFooterTest, SetItemsReplacesThePersonsOfTheStrip)
{
    auto strip = LumoCustomSendObjectView::initWithFrame(
        {0, 0, 320, 64}, {LumoCreatorInfo::creatorInfoWithDictionary(orgUser(1, "甲")),
                             LumoCreatorInfo::creatorInfoWithDictionary(orgUser(2, "乙"))});
    // The new list is shorter than the old one, so a person view left over from the first list
    // shows up in the size check below.
    strip->setItems({LumoCreatorInfo::creatorInfoWithDictionary(orgUser(3, "丙"))});
    EXPECT_THAT(ids(strip->items()), ElementsAre(3));
    const auto persons = stripPersons(*strip);
    ASSERT_EQ(persons.size(), 1u);
    EXPECT_EQ(persons[0]->label()->text(), "丙");
}

// --- Chooser -------------------------------------------------------------------------------

class ReportReceiver : public LumoChangeSendReportObjectViewControllerDelegate {
public:
    // Lets a test play a delegate that does not support saving. With false, the chooser is
    // expected neither to call saveReportObjects nor to close.
    bool answersSaveReportObjects() const override { return answers; }
    void saveReportObjects(const std::shared_ptr<Persons>& persons) override
    {
        ++calls;
        // Keeps the very pointer that was handed over, so a test can compare it with the chooser's
        // own list.
        handed = persons;
    }
    bool answers = true;
    int calls = 0;
    std::shared_ptr<Persons> handed;
};

// Tests call open() first, then waitForPage(), and only then tap rows, because tapTick() works on
// the cells of the loaded page. The strip can be read straight after open(), since the starting
// persons do not depend on the page.
class ReportChooserTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        LoginResultInfo::sharedLoginResult()->userId = kReportMe;
        // Serves for all tests that do not register their own reply; a later on() for the same
        // path takes its place.
        service.on("GET", kOrgUsersPath,
            Reply::json(orgAnswer(Json::array(
                {orgUser(1, "张三"), orgUser(kReportMe, "我自己"), orgUser(2, "李四"), orgUser(3, "王五")}))));
    }

    // Pushed over a root screen, so "确定" has something to return to; waits for the first page.
    void open(const Users& users)
    {
        chooser = LumoChangeSendReportObjectViewController::initWithUsers(users);
        chooser->setSaveDelegate(receiver);
        navigation = present(std::make_shared<kit::ViewController>(), {320, 568});
        navigation->pushViewController(chooser, false);
        // Only the interface settles here. The rows are to be relied on after waitForPage().
        driver::settle();
    }

    // The count covers the requests since the log was last cleared, so a second page needs 2. Both
    // conditions matter: an indicator at rest alone could also mean that the request has not
    // started yet.
    void waitForPage(std::size_t count = 1)
    {
        EXPECT_TRUE(runUntil([&] {
            driver::settle();
            return service.count(kOrgUsersPath) >= count && !chooser->activityIndicatorView()->isAnimating();
        }, 10));
        driver::settle();
    }

    // Finds a row by the full name it shows, so the names on a page must be unique, and the row
    // must have a cell in the table. Otherwise the result is null.
    LumoCirclesFriendAndCollCell* row(const std::string& realName)
    {
        for (auto* cell : driver::findAllOf<LumoCirclesFriendAndCollCell>(chooser->tableView().get()))
            if (cell->realNameLabel()->text() == realName)
                return cell;
        return nullptr;
    }

    // Reads the flag on the record behind the row. A missing row reads as not ticked, just like an
    // unchosen one.
    bool ticked(const std::string& realName)
    {
        auto* cell = row(realName);
        return cell && cell->creatorInfo()->isSelected;
    }

    // A failed ASSERT leaves only this helper; the calling test runs on.
    void tapTick(const std::string& realName)
    {
        auto* cell = row(realName);
        ASSERT_NE(cell, nullptr) << realName << "\n" << driver::dumpScreen();
        ASSERT_TRUE(driver::tap(*cell->selectBtn()));
        driver::settle();
    }

    void tapConfirm()
    {
        driver::Query query;
        query.text = "确定";
        // A label could carry the same text, so only buttons are accepted.
        query.predicate = [](const kit::View& view) { return dynamic_cast<const kit::Button*>(&view) != nullptr; };
        auto* button = driver::find(query, navigation->view().get());
        ASSERT_NE(button, nullptr) << driver::dumpScreen();
        ASSERT_TRUE(driver::tap(*button));
        // Confirming may close the chooser, so the clock passes the transition before the tests
        // look at the navigation stack.
        advance(kit::ViewController::kTransitionDuration);
        driver::settle();
    }

    std::vector<long long> stripIds() const { return ids(chooser->objectView()->items()); }

    std::shared_ptr<ReportReceiver> receiver = std::make_shared<ReportReceiver>();
    std::shared_ptr<LumoChangeSendReportObjectViewController> chooser;
    std::shared_ptr<LumoBaseNavigationController> navigation;
};

TEST_F(ReportChooserTest, StartsFromTheFormsPersonsAndListsTheOrganisationByFullName)
{
    // Person 2 has a row on the page and person 50 has none. Both count as chosen, which is why
    // the count is 2 while only one loaded row is ticked.
    open({reportUser(2, "李四"), reportUser(50, "赵六")});
    // Before the page: both starting persons show in the strip, in order.
    EXPECT_THAT(stripIds(), ElementsAre(2, 50));
    EXPECT_THAT(ids(*chooser->users()), ElementsAre(2, 50));
    waitForPage();

    const auto request = service.last(kOrgUsersPath);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.param("page"), "1");
    EXPECT_EQ(request.param("pageSize"), "100");
    EXPECT_EQ(request.query.find("search"), std::string::npos);

    EXPECT_EQ(chooser->title(), "搜索汇报对象");
    EXPECT_TRUE(chooser->isRealName());
    EXPECT_NE(chooser->pullToRefreshControl(), nullptr);
    EXPECT_EQ(driver::findText("完成 2/100"), nullptr) << "the picker's own button is gone";
    EXPECT_THAT(ids(chooser->loadedMembers()), ElementsAre(1, 2, 3)) << "without the signed-in user";
    EXPECT_TRUE(ticked("李四")) << "a starting person shows chosen once loaded";
    EXPECT_FALSE(ticked("张三"));
    EXPECT_EQ(chooser->intSelectCount(), 2);

    // The strip's top and the table's height are the same 440 points (568 - 128), so the two
    // values must change together.
    EXPECT_EQ(chooser->objectView()->frame(), (kit::Rect{0, 568 - 128, 320, 64}));
    EXPECT_DOUBLE_EQ(chooser->tableView()->frame().height(), 568 - 128);
    EXPECT_EQ(chooser->objectView()->superview(), chooser->view().get());
}

TEST_F(ReportChooserTest, PicksFollowInTheStripAndConfirmHandsTheShownPersonsOver)
{
    open({reportUser(2, "李四"), reportUser(50, "赵六")});
    waitForPage();
    tapTick("王五");
    EXPECT_THAT(stripIds(), ElementsAre(2, 50, 3));
    // A tap on a chosen row takes the person out again: 2, 50, 3 becomes 50, 3. Person 50 stays
    // although no loaded row stands for it.
    tapTick("李四");
    EXPECT_THAT(stripIds(), ElementsAre(50, 3)) << "un-choosing leaves the strip";
    EXPECT_FALSE(ticked("李四"));

    tapConfirm();
    EXPECT_EQ(receiver->calls, 1);
    ASSERT_NE(receiver->handed, nullptr);
    EXPECT_THAT(ids(*receiver->handed), ElementsAre(50, 3)) << "starting persons first, then picks";
    EXPECT_NE(receiver->handed.get(), chooser->users().get()) << "a list of the delegate's own";
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "the chooser closed";
}

TEST_F(ReportChooserTest, ConfirmWithoutAnAnsweringDelegateAndTheBackButtonHandNothingOver)
{
    const struct {
        const char* name;
        bool delegate;
        bool answers;
    } cases[] = {
        {"no delegate", false, true},
        {"a delegate that does not answer", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        receiver = std::make_shared<ReportReceiver>();
        receiver->answers = c.answers;
        open({reportUser(1, "张三")});
        // open() has already set the receiver, so this case removes it again; the receiver lives
        // on in the fixture to show that it was not called.
        if (!c.delegate)
            chooser->setSaveDelegate(nullptr);
        waitForPage();
        tapConfirm();
        EXPECT_EQ(receiver->calls, 0);
        EXPECT_EQ(navigation->viewControllers().size(), 2u) << "the chooser stays";
        // Without this, the next waitForPage() would count the request of the chooser before it
        // and could return too early.
        service.clearLog();
    }

    const Users formUsers{reportUser(1, "张三")};
    receiver = std::make_shared<ReportReceiver>();
    open(formUsers);
    waitForPage();
    // The pick makes the chooser's list differ from the form's before going back, so a list shared
    // by both would show in the size check.
    tapTick("王五");
    navigation->popViewController(false);
    driver::settle();
    EXPECT_EQ(receiver->calls, 0);
    ASSERT_EQ(formUsers.size(), 1u);
    EXPECT_EQ(formUsers[0]->userId.integerValue(), 1) << "the form's list is untouched";
}

// The limit counts every chosen person, also starting persons whose page has not been loaded.
TEST_F(ReportChooserTest, TheLimitCountsStartingPersonsNotYetLoaded)
{
    Users users;
    // Ids 1000 to 1098 leave exactly one place under the limit of 100. If only loaded rows
    // counted, the two picks below would make 2 and both would be accepted.
    for (long long id = 1000; id < 1099; ++id) // 99 persons, none of them on the loaded page
        users.push_back(reportUser(id, "员工" + std::to_string(id)));
    open(users);
    waitForPage();
    EXPECT_EQ(chooser->intSelectCount(), 99);

    tapTick("张三");
    EXPECT_TRUE(ticked("张三")) << "the 100th person is taken";
    EXPECT_EQ(stripIds().size(), 100u);
    EXPECT_THAT(messages(), IsEmpty());

    tapTick("王五");
    EXPECT_FALSE(ticked("王五")) << "the 101st person is refused";
    EXPECT_THAT(messages(), ElementsAre("最多只给100个人发送"));
    EXPECT_EQ(stripIds().size(), 100u);
    EXPECT_EQ(chooser->users()->size(), 100u);
}

TEST_F(ReportChooserTest, LoadingMoreAsksTheNextPageAndAFailedPageKeepsTheChosenPersons)
{
    Json full = Json::array();
    // Ids 101 to 200 fill the page to the requested size of 100. The first row, 101 with the name
    // 员工1, is also the starting person.
    for (long long id = 1; id <= 100; ++id)
        full.push_back(orgUser(id + 100, "员工" + std::to_string(id)));
    service.on("GET", kOrgUsersPath, Reply::json(orgAnswer(full)));
    open({reportUser(101, "员工1")});
    waitForPage();

    // The failure is registered only after page 1 has arrived, so it hits the further page alone.
    service.on("GET", kOrgUsersPath, Reply::withStatus(500));
    chooser->reloadTableViewDataSourceIsLoadMore(true);
    waitForPage(2);
    EXPECT_EQ(service.last(kOrgUsersPath).param("page"), "2");
    EXPECT_EQ(service.last(kOrgUsersPath).param("pageSize"), "100");
    EXPECT_EQ(chooser->pageNumber(), 1) << "a failed further page is asked again";
    EXPECT_THAT(stripIds(), ElementsAre(101));
    EXPECT_THAT(ids(*chooser->users()), ElementsAre(101));
    EXPECT_EQ(chooser->loadedMembers().size(), 100u);
}

TEST_F(ReportChooserTest, ThePageRequestIsCancelledWhenTheChooserGoes)
{
    // The delay keeps the request running while the chooser is closed; an immediate answer would
    // leave nothing to cancel.
    service.on("GET", kOrgUsersPath, Reply::json(orgAnswer(Json::array({orgUser(1, "张三")}))).after(1));
    open({});
    ASSERT_TRUE(runUntil([&] {
        driver::settle();
        return chooser->transfer() != nullptr;
    }, 10));
    // Holding the transfer separately keeps it readable after the chooser is gone.
    const auto transfer = chooser->transfer();
    std::weak_ptr<LumoChangeSendReportObjectViewController> weak = chooser;
    navigation->popViewController(false);
    // The fixture's own reference has to go as well, or the weak pointer could not expire. Once it
    // does, neither the running request nor the navigation stack still holds the chooser.
    chooser.reset();
    advance(kit::ViewController::kTransitionDuration);
    driver::settle();
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(transfer->isCancelled());
}

} // namespace
