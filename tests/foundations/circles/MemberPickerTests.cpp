// The member picker against the fake learning service: its letter sections and index, the
// signed-in user left out, the limit and the Done title, the chosen and removed lists, the
// search, the hooks of subclasses and answers that hold no members.
#include "foundations/circles/LumoCirclesFriendAndCollCell.h"
#include "foundations/circles/LumoCirclesFriendViewController.h"

#include "app/session/LoginResultInfo.h"
#include "app/session/LumoCreatorInfo.h"
#include "tests/ui/ScreenTest.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"

#include "platform/foundation/values/Class.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/text/SearchBar.h"
#include "platform/kit/text/TextField.h"

#include <gmock/gmock.h>

using foundation::Json;
using testsupport::Reply;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
namespace driver = kit::testing;

namespace {

// Canned answers are served at the colleague path, the picker loads them, and the tests tap its
// rows and read back its sections, lists and Done title. The fixture sets the signed-in user and
// the answer before the picker is shown, because the load starts with the screen; a test that
// needs another answer or an earlier choice sets it before open(). Members are compared by userId,
// since the chosen list and the loaded list may hold different records of one person. The helpers
// work through the fixture's picker member, which some tests replace with a picker of their own.
constexpr const char* kColleaguePath = "discussSubject/getColleagueListInGroup";
// The same id goes into the login record and into the staff answer. That match is what makes the
// picker leave this person out.
constexpr long long kPickerMe = 7;

Json pickerColleague(long long id, const std::string& nickName, const std::string& realName = "")
{
    return {{"userId", id}, {"nickName", nickName}, {"realName", realName}, {"avasterURL", ""}, {"sex", 1}};
}

// Wraps a result in the success envelope. It takes whatever JSON it is given, so a test can also
// send a result that is not a list.
Json pickerAnswer(const Json& people) { return {{"flag", true}, {"msg", ""}, {"result", people}}; }

// Six colleagues and the signed-in user, in the server's order.
Json pickerStaff()
{
    // The names cover the sorting cases: a leading digit, an accented letter, lower case and
    // Chinese. The real name Eve on 李四 would show up in a search for "eve" if real names were
    // searched.
    return pickerAnswer(Json::array({pickerColleague(1, "张三", "张建国"), pickerColleague(kPickerMe, "我自己"), pickerColleague(2, "Alice", "王丽"),
        pickerColleague(3, "9号安全员"), pickerColleague(4, "Émile"), pickerColleague(5, "李四", "Eve"), pickerColleague(6, "bob")}));
}

// Makes a fresh record, separate from the one the picker loads for the same id, so a match between
// them has to go by userId.
std::shared_ptr<LumoCreatorInfo> pickerPerson(long long id, const std::string& nickName)
{
    return LumoCreatorInfo::creatorInfoWithDictionary(pickerColleague(id, nickName));
}

// Keeps the order of the members, so the tests can check order as well as content.
std::vector<long long> pickerIds(const LumoCirclesFriendViewController::Members& members)
{
    std::vector<long long> out;
    for (const auto& member : members)
        out.push_back(member->userId.integerValue());
    return out;
}

// Copies the ids out during the call and keeps no hold on the shared lists, so later changes to
// them cannot alter what was recorded.
class PickerReceiver : public LumoCirclesFriendVCDelegate {
public:
    void circlesFriend(LumoCirclesFriendViewController&, const std::shared_ptr<Members>& adds,
        const std::shared_ptr<Members>& removes) override
    {
        ++calls;
        chosen = pickerIds(*adds);
        removed = pickerIds(*removes);
    }
    int calls = 0;
    std::vector<long long> chosen;
    std::vector<long long> removed;
};

class MemberPickerTest : public uitest::ScreenTest {
protected:
    // Runs before the picker is shown, so the login id, the answer and the group are in place when
    // the first query goes out.
    void SetUp() override
    {
        ScreenTest::SetUp();
        LoginResultInfo::sharedLoginResult()->userId = kPickerMe;
        service.on("GET", kColleaguePath, Reply::json(pickerStaff()));
        picker->setGroupId(42);
    }

    // Pushed over a root screen, so that Done has something to return to; waits for the load.
    void open()
    {
        navigation = present(std::make_shared<kit::ViewController>(), {320, 568});
        navigation->pushViewController(picker, false);
        waitForLoad();
    }

    void waitForLoad()
    {
        // The query is posted to the main loop, so the wait runs it.
        EXPECT_TRUE(runUntil([&] {
            // Three conditions are needed together. An idle spinner alone would also be true
            // before the query starts, so a request must have been counted, and the view must be
            // loaded before its spinner is asked.
            driver::settle();
            return service.count(kColleaguePath) > 0 && picker->isViewLoaded() &&
                !picker->activityIndicatorView()->isAnimating();
        }, 10));
        driver::settle();
    }

    // The cell showing the nickname, in whichever table shows it.
    LumoCirclesFriendAndCollCell* row(const std::string& nickName)
    {
        for (auto* cell : driver::findAllOf<LumoCirclesFriendAndCollCell>())
            if (cell->nameLabel()->text() == nickName)
                return cell;
        return nullptr;
    }

    // Reads the mark from the member record behind the cell, not from the button. False can also
    // mean that no cell shows the name.
    bool ticked(const std::string& nickName)
    {
        auto* cell = row(nickName);
        return cell && cell->creatorInfo()->isSelected;
    }

    // True means the tick button took the tap, not that the member was chosen: a pick over the
    // limit also returns true.
    bool tapTick(const std::string& nickName)
    {
        auto* cell = row(nickName);
        return cell && driver::tap(*cell->selectBtn());
    }

    void waitForToastToGo()
    {
        // One second more than the message's own duration, so that it is gone before the next tap
        // or message check.
        advance(UIViewControllerAlertMessage::kMessageDuration + 1);
        driver::settle();
    }

    std::string doneTitle() const { return picker->rightBarView()->titleLabel()->text(); }

    std::shared_ptr<LumoCirclesFriendViewController> picker = std::make_shared<LumoCirclesFriendViewController>();
    std::shared_ptr<LumoBaseNavigationController> navigation;
};

TEST_F(MemberPickerTest, ListsColleaguesByInitialWithHashFirstAndWithoutTheSignedInUser)
{
    open();
    EXPECT_EQ(service.last(kColleaguePath).param("groupId"), "42");
    EXPECT_EQ(service.last(kColleaguePath).param("search"), "");
    EXPECT_EQ(picker->title(), "选择圈子成员");
    EXPECT_EQ(doneTitle(), "完成 0/3");
    // Sections go by nickname: "9号安全员" falls under "#", "Émile" under "E" without its accent, 李四
    // under "L" and 张三 under "Z".
    EXPECT_THAT(picker->indexArray(), ElementsAre("#", "A", "B", "E", "L", "Z"));
    EXPECT_EQ(picker->tableView()->sectionIndexTitles(), picker->indexArray());
    EXPECT_THAT(pickerIds(picker->loadedMembers()), ElementsAre(1, 2, 3, 4, 5, 6)) << "server order, without me";
    EXPECT_THAT(pickerIds(picker->peopleDict().at("#")), ElementsAre(3));
    EXPECT_EQ(picker->tableView()->headerView(0)->subviews().size(), 1u);
    EXPECT_EQ(driver::findText("我自己"), nullptr);

    // "Z" is the last section and may lie below the visible rows, where there is no cell yet.
    // Tapping its index title scrolls it into view.
    auto* cell = row("张三");
    if (!cell) {
        ASSERT_TRUE(driver::tapSectionIndexTitle(*picker->tableView(), "Z"));
        cell = row("张三");
    }
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->realNameLabel()->text(), "张建国");
    EXPECT_EQ(cell->frame().height(), 60);
}

TEST_F(MemberPickerTest, AListOfOnlyTheSignedInUserIsEmptyWithoutTheEmptyPicture)
{
    // Replaces the fixture's answer, which works only because the query has not been sent before
    // open().
    service.on("GET", kColleaguePath, Reply::json(pickerAnswer(Json::array({pickerColleague(kPickerMe, "我自己")}))));
    open();
    EXPECT_THAT(picker->loadedMembers(), IsEmpty());
    EXPECT_THAT(picker->indexArray(), IsEmpty());
    // The picture may not have been created at all, or it may exist and be hidden; both count as
    // not shown.
    EXPECT_TRUE(!picker->noContentImageView() || picker->noContentImageView()->isHidden());
}

TEST_F(MemberPickerTest, TheLimitCountsEveryChosenMemberAndRefusesTheNextWithTheCircleMessage)
{
    // One chosen earlier as another record of a loaded pickerColleague, one the list does not hold.
    auto chosen = std::make_shared<LumoCirclesFriendViewController::Members>();
    // Alice is given as a separate record with the id of a loaded colleague, and 99 is in no
    // answer. Her row must appear ticked, and 99 must still use up one of the three places.
    chosen->push_back(pickerPerson(2, "Alice"));
    chosen->push_back(pickerPerson(99, "别的圈子"));
    picker->setMemberHaveAdds(chosen);
    std::vector<std::size_t> heard;
    // The callback notes the list's length at each change, so a refused pick would show up as a
    // second entry.
    picker->setDidAddItem([&](const auto& list) { heard.push_back(list->size()); });
    open();
    EXPECT_TRUE(ticked("Alice"));
    EXPECT_EQ(doneTitle(), "完成 2/3");

    ASSERT_TRUE(tapTick("bob"));
    EXPECT_EQ(doneTitle(), "完成 3/3");
    // The picker adds to the list it was given: 6 is appended after the two earlier members.
    EXPECT_THAT(pickerIds(*chosen), ElementsAre(2, 99, 6)) << "the caller's own list";

    ASSERT_TRUE(tapTick("Émile"));
    EXPECT_FALSE(ticked("Émile"));
    EXPECT_THAT(messages(), ElementsAre("最多只能邀请3个成员"));
    EXPECT_EQ(doneTitle(), "完成 3/3");
    EXPECT_THAT(heard, ElementsAre(3u)) << "a refused pick tells nobody";
}

TEST_F(MemberPickerTest, ChoosingAgainTakesAMemberOffTheRemovedListAndDoneHandsBothOver)
{
    auto chosen = std::make_shared<LumoCirclesFriendViewController::Members>();
    chosen->push_back(pickerPerson(1, "张三"));
    picker->setMemberHaveAdds(chosen);
    auto receiver = std::make_shared<PickerReceiver>();
    picker->setDelegate(receiver);
    open();
    ASSERT_TRUE(driver::tapSectionIndexTitle(*picker->tableView(), "Z"));

    // 张三 was chosen from the start, so this first tap takes the mark off and moves id 1 from the
    // chosen list to the removed one.
    ASSERT_TRUE(tapTick("张三"));
    EXPECT_THAT(*chosen, IsEmpty());
    EXPECT_THAT(pickerIds(*picker->memberHaveRemoves()), ElementsAre(1));
    EXPECT_EQ(doneTitle(), "完成 0/3");

    // Done with nothing chosen is refused and sends nothing.
    picker->rightBarButton();
    // Done looks at the chosen list only. The removed list holds id 1 at this point, and Done is
    // refused all the same.
    EXPECT_THAT(messages(), ElementsAre("未选择成员啊！亲"));
    EXPECT_EQ(receiver->calls, 0);
    EXPECT_EQ(navigation->topViewController().get(), picker.get());
    waitForToastToGo();

    // Choosing 张三 again takes id 1 off the removed list and appends it to the empty chosen list.
    // 李四 follows, which gives 1, 5.
    ASSERT_TRUE(driver::tapText("张三")) << "a tap on the row toggles too";
    ASSERT_TRUE(driver::tapText("李四"));
    EXPECT_THAT(pickerIds(*chosen), ElementsAre(1, 5));
    EXPECT_THAT(*picker->memberHaveRemoves(), IsEmpty()) << "never both chosen and removed";

    ASSERT_TRUE(driver::tap(*picker->rightBarView()));
    EXPECT_EQ(receiver->calls, 1);
    EXPECT_THAT(receiver->chosen, ElementsAre(1, 5));
    EXPECT_THAT(receiver->removed, IsEmpty());
    // Gives the transition back to the root screen time to finish before the top controller is
    // read.
    advance(1);
    driver::settle();
    EXPECT_NE(navigation->topViewController().get(), picker.get());
}

TEST_F(MemberPickerTest, SearchMatchesNicknamesIgnoringCaseAndDiacriticsButNotRealNames)
{
    open();
    struct Case {
        const char* text;
        std::vector<long long> found;
    };
    // "e" finds Alice and Émile but not 李四, whose real name is Eve. "建国" occurs only in the real
    // name 张建国 and finds nobody.
    for (const Case& c : {Case{"e", {2, 4}}, Case{"ALI", {2}}, Case{"emi", {4}}, Case{"eve", {}}, Case{"建国", {}},
             Case{"三", {1}}}) {
        SCOPED_TRACE(c.text);
        // Calls the search hook directly, without typing, so each text is tested on its own and
        // the results come in the server's order.
        picker->shouldReloadTableForSearchString(*picker->searchDisplayController(), c.text);
        EXPECT_EQ(pickerIds(picker->resultsData()), c.found);
    }

    // Through the bar: the results table shares the picker's rows, and a tap there toggles.
    ASSERT_TRUE(driver::typeInto(*picker->searchBar()->searchField(), "e"));
    driver::settle();
    auto& results = *picker->searchDisplayController()->searchResultsTableView();
    EXPECT_EQ(results.numberOfSections(), 1);
    EXPECT_EQ(results.numberOfRows(0), 2);
    EXPECT_TRUE(results.sectionIndexTitles().empty());
    ASSERT_TRUE(tapTick("Émile"));
    // Émile is the second match for "e" after Alice, hence index 1. The Done title counts the pick
    // too, so choosing in the results works on the same selection.
    EXPECT_TRUE(picker->resultsData()[1]->isSelected);
    EXPECT_EQ(doneTitle(), "完成 1/3");

    picker->searchDisplayController()->setActive(false);
    driver::settle();
    // Ending the search drops its results, but the query text is what decides the next ones, as
    // the empty text below shows.
    EXPECT_THAT(picker->resultsData(), IsEmpty());
    picker->shouldReloadTableForSearchString(*picker->searchDisplayController(), "");
    EXPECT_THAT(picker->resultsData(), IsEmpty()) << "an empty text finds nobody";
}

// A recipient picker as other features make it: its own pickerAnswer through the parse step.
class RecipientPicker : public LumoCirclesFriendViewController {
public:
    // Replaces the service request: the page held in memory goes straight to the parse step.
    // Setting page as well as calling a reload is how a test simulates a refresh.
    void queryDataSourceIsLoadMore(bool isLoadMore) override
    {
        ++queries;
        setPageNumber(1);
        successResultWithJson(page, isLoadMore);
    }
    Json page = pickerStaff();
    int queries = 0;
};

TEST_F(MemberPickerTest, ASubclassKeepsItsLimitMessageRealNamesAndHearsEveryChange)
{
    auto recipients = std::make_shared<RecipientPicker>();
    recipients->setMaxSelectNumber(1);
    recipients->setIsCircles(false);
    std::vector<std::vector<long long>> heard;
    recipients->setDidAddItem([&](const auto& list) { heard.push_back(pickerIds(*list)); });
    present(recipients, {320, 568});
    // No request reaches the fake service here, so the fixture's waitForLoad would not finish. A
    // filled index is the sign that the page was parsed.
    ASSERT_TRUE(runUntil([&] {
        driver::settle();
        return !recipients->indexArray().empty();
    }, 10));
    recipients->setIsRealName(true);
    // The rows were built before the real-name switch was set, so the table is reloaded for its
    // cells to take it up.
    recipients->tableView()->reloadData();
    driver::settle();
    // doneTitle() reads the fixture's picker, so this one has to take its place before the helpers
    // are used.
    picker = recipients;
    EXPECT_EQ(doneTitle(), "完成 0/1");
    ASSERT_NE(row("Alice"), nullptr);
    EXPECT_TRUE(row("Alice")->isRealName());
    EXPECT_EQ(row("Alice")->realNameLabel()->text(), "王丽");

    ASSERT_TRUE(tapTick("Alice"));
    ASSERT_TRUE(tapTick("bob"));
    EXPECT_THAT(messages(), ElementsAre("最多只给1个人发送"));
    waitForToastToGo();
    ASSERT_TRUE(tapTick("Alice"));
    // Only two changes are reported: Alice chosen, then Alice taken off. The refused pick of bob
    // in between leaves no entry.
    EXPECT_THAT(heard, ElementsAre(ElementsAre(2), IsEmpty()));

    // A refresh rebuilds the index and the count from the new list.
    ASSERT_TRUE(tapTick("Alice"));
    // The new page holds a new record for Alice, id 2, and a newcomer whose name also sorts under
    // "A". The choice has to carry over by id, and the old sections must go.
    recipients->page = pickerAnswer(Json::array({pickerColleague(2, "Alice"), pickerColleague(8, "安娜")}));
    recipients->reloadTableViewDataSourceIsLoadMore(false);
    driver::settle();
    EXPECT_THAT(recipients->indexArray(), ElementsAre("A"));
    EXPECT_THAT(pickerIds(recipients->peopleDict().at("A")), UnorderedElementsAre(2, 8)) << "no repeats";
    EXPECT_TRUE(ticked("Alice"));
    EXPECT_EQ(doneTitle(), "完成 1/1");
}

TEST_F(MemberPickerTest, AnswersWithoutMembersLeaveAnEmptyList)
{
    struct Case {
        const char* name;
        Reply reply;
    };
    // Four ways to get no members: a refusal from the service, a body that does not parse, text
    // where the list belongs, and an HTTP error. All must end with the spinner stopped and no
    // sections.
    for (const Case& c : {Case{"failure envelope", Reply::json({{"flag", false}, {"msg", "圈子不存在"}, {"result", nullptr}})},
             Case{"not JSON", Reply::text("<html>busy</html>")}, Case{"people not in a list", Reply::json(pickerAnswer("张三"))},
             Case{"server error", Reply::withStatus(500)}}) {
        SCOPED_TRACE(c.name);
        service.on("GET", kColleaguePath, c.reply);
        auto screen = std::make_shared<LumoCirclesFriendViewController>();
        picker = screen;
        // The service keeps counting across the cases, so the wait compares with the count before
        // this screen was shown. Otherwise an earlier case's request would satisfy it.
        const std::size_t before = service.count(kColleaguePath);
        present(screen, {320, 568});
        EXPECT_TRUE(runUntil([&] {
            driver::settle();
            return service.count(kColleaguePath) > before && !screen->activityIndicatorView()->isAnimating();
        }, 10));
        EXPECT_THAT(screen->loadedMembers(), IsEmpty());
        EXPECT_THAT(screen->indexArray(), IsEmpty());
        EXPECT_EQ(screen->tableView()->numberOfSections(), 0);
        EXPECT_EQ(doneTitle(), "完成 0/3");
    }
}

TEST_F(MemberPickerTest, TheRegistryMakesThePickerByName)
{
    const foundation::Class* cls = foundation::Class::named("LumoCirclesFriendViewController");
    ASSERT_NE(cls, nullptr);
    // The registry hands back a general object, so the cast is what proves that the name leads to
    // the picker's own type.
    EXPECT_NE(std::dynamic_pointer_cast<LumoCirclesFriendViewController>(cls->create()), nullptr);
}

} // namespace
