// The class detail against the fake service: its request and stages, the first load folding all
// but the first stage and later loads keeping what the user folded, the start-time and
// compulsory-order gates as a table, the item launcher's context, the notice and answer badges
// with their stored counts, answers that are no class, the three entry forms with their back
// item and swipe-back, and the makers as the tab bar calls them.
#include "tests/training/QuestionTest.h"

#include "training/LumoManageClassDetailCell.h"
#include "training/LumoManageClassDetailViewController.h"
#include "training/LumoManageClassInfoViewController.h"
#include "training/LumoManageClassInterlocutionViewController.h"
#include "training/LumoManageClassNoticeViewController.h"

#include "adventure/result/LumoAdvantureResultViewController.h"
#include "adventure/summary/LumoAdvantureSummaryViewController.h"
#include "exam/answering/ExamDetailViewController.h"
#include "foundations/activity/LumoActivityCompleteInfo.h"
#include "foundations/course/records/LumoCourseNotifications.h"
#include "storage/LumoUserDefaults.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"
#include "ui/data/LumoSandglass.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/PanGestureRecognizer.h"

#include <gmock/gmock.h>

namespace questiontest {
namespace driver = kit::testing;
namespace {

constexpr const char* kDetailPath = "classes/queryTrainingClassInfo";
constexpr const char* kCountPath = "classes/queryNoticeCount";
// The stored badge counts use this id as text, "31", for their key.
constexpr long long kClassId = 31;
constexpr long long kHourMs = 3600000;
constexpr long long kDayMs = 24 * kHourMs;

// Builds one course item as the service sends it. A state of 2 reads as learned and a compulsory
// of "Y" as compulsory. The item's own id and its resourceId differ on purpose, so a test can tell
// which of them a screen received.
Json item(long long id, long long resourceId, const std::string& name, long long type, long long state,
    const std::string& compulsory = "N")
{
    return Json{{"id", id}, {"resourceId", resourceId}, {"resourceName", name}, {"resourceType", type},
        {"resourceTypeName", type == 1 ? "课程" : type == 8 ? "闯关" : "考试"}, {"userCount", 3}, {"state", state},
        {"isCompulsory", compulsory}, {"courseId", resourceId}};
}

Json stage(const std::string& name, long long start, Json items)
{
    // Counted before the items are moved into the answer, since a moved-from array need not keep
    // its size.
    const auto count = static_cast<long long>(items.size());
    return Json{{"startTime", start}, {"endTime", start + 30 * kDayMs}, {"courseStageName", name},
        {"courseItemsCount", count}, {"courseItems", std::move(items)}};
}

// Wraps the stages and both badge counts in the service's usual envelope; counts left out are 0,
// which shows no badge.
Json detailAnswer(Json stages, long long notices = 0, long long answers = 0)
{
    return answer(Json{{"noticeCount", notices}, {"answerCount", answers}, {"stages", std::move(stages)}});
}

// Adds the class detail's own answers and helpers to the question fixture. A test serves its
// detail answer first, then calls open and then loaded, because the screen asks the service once
// it shows.
class ClassDetailTest : public QuestionTest {
protected:
    void SetUp() override
    {
        QuestionTest::SetUp();
        // Read once, so that all stage starts in a test are offsets from the same moment and two
        // stages can share exactly the same start.
        now_ = LumoSandglass::timestamp();
        serveCount(0);
        // The screens the detail opens answer too, so no failure toast covers the detail.
        service.on("GET", "classes/queryNotices", testsupport::Reply::json(answer(Json::array())));
        service.on("GET", kBoardPath, testsupport::Reply::json(answer(Json::array())));
        service.on("GET", "classes/queryTrainingClasseDesc", testsupport::Reply::json(answer(Json{{"id", kClassId}})));
    }

    // Calling this again in a test changes what the next request gets; the refresh tests rely on
    // that.
    void serveDetail(Json answer)
    {
        service.on("GET", kDetailPath, testsupport::Reply::json(std::move(answer)));
    }
    void serveCount(long long count)
    {
        service.on("GET", kCountPath, testsupport::Reply::json(answer(count)));
    }

    // Shows the given detail, or a plain one for class 31, in a navigation stack and keeps the
    // stack so that tests can see what was pushed onto it.
    std::shared_ptr<LumoManageClassDetailViewController> open(
        std::shared_ptr<LumoManageClassDetailViewController> detail = nullptr, kit::Size size = {375, 667})
    {
        if (!detail)
            detail = LumoManageClassDetailViewController::initWithClassId(kClassId);
        navigation_ = present(detail, size);
        return detail;
    }

    // Waits for the detail's n-th answer to be handled.
    void loaded(std::size_t count = 1)
    {
        // The count runs over the whole test, not from the last call: after loaded() the next
        // refresh is loaded(2). The drain then lets the answer's handler finish before anything is
        // checked.
        waitForAnswers(kDetailPath, count);
        drain();
    }

    // Gives the badge's text, "" when the button has no badge view and "?" when there is one
    // without a label, so a badge that lacks its number is not taken for no badge.
    static std::string badge(const LumoManageClassWidgetButton& button)
    {
        const auto& view = button.tipsNumberImageView();
        if (!view)
            return "";
        auto* label = driver::findOf<kit::Label>(view.get(), false);
        return label ? label->text() : "?";
    }

    // Taps once no request's overlay covers the screen.
    bool tapWhenIdle(kit::View& view)
    {
        settleUntil([] { return spinners() == 0; });
        // The overlay may still be fading when the last spinner is gone, and a tap would then hit
        // it instead of the button.
        advance(kit::ProgressHUD::kFadeDuration);
        return driver::tap(view);
    }

    void clearToasts()
    {
        // One second past a message's duration, so a toast of one table case is gone before the
        // next case looks at the messages.
        advance(UIViewControllerAlertMessage::kMessageDuration + 1);
        driver::settle();
    }

    // In milliseconds, like the stage times and kDayMs.
    long long now_ = 0;
    // Set by open; tests that build their own stack or only make screens leave it null.
    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

TEST_F(ClassDetailTest, RecordsReadTheirKeys)
{
    struct Case {
        const char* name;
        Json state;
        Json compulsory;
        bool learned;
        bool isCompulsory;
    };
    // The state counts as 2 whether it comes as number or text, but compulsory is strict: "Y"
    // alone sets it, while "y" and true do not. Nulls give false for both.
    const Case cases[] = {
        {"state 2, Y", 2, "Y", true, true},
        {"state text 2, y", "2", "y", true, false},
        {"state 1, true", 1, true, false, false},
        {"nulls", nullptr, nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A complete item in which just the two keys under test are replaced, so the remaining
        // checks show that odd values there do not disturb the other fields.
        Json dictionary = item(5, 71, "消防器材的使用", 8, 0);
        dictionary["state"] = c.state;
        dictionary["isCompulsory"] = c.compulsory;
        const auto record = LumoManageClassDetailInfo::initWithDictionary(dictionary);
        EXPECT_EQ(record->isLearned, c.learned);
        EXPECT_EQ(record->isCompulsory, c.isCompulsory);
        EXPECT_EQ(record->courseItemId.integerValue(), 5);
        EXPECT_EQ(record->resourceId.integerValue(), 71);
        EXPECT_EQ(record->examinationType, 8u);
        EXPECT_EQ(record->title.str(), "消防器材的使用");
    }
    // The start is null and the other keys are absent. Time 0 lies before any start the tests use,
    // so such a stage is open by date.
    const auto empty = LumoManageClassDetailSectionInfo::initWithDictionary(Json{{"startTime", nullptr}});
    EXPECT_EQ(empty->startTimestamp.integerValue(), 0) << "a stage without start counts as started long ago";
    EXPECT_TRUE(empty->classDetailInfos.empty());
    EXPECT_EQ(empty->stageName.str(), "");
}

// Covers the folding over two loads: the first answer decides it, the second has to leave it
// alone.
TEST_F(ClassDetailTest, FirstLoadFoldsAllButTheFirstStageAndRefreshesKeepTheFolding)
{
    // The three stages share these two items, so a row count of 2 means open and 0 means folded,
    // and each header shows （2） after its name.
    const Json items = Json::array({item(1, 71, "门店安全", 1, 2), item(2, 72, "安全考试", 2, 1)});
    serveDetail(detailAnswer(Json::array({stage("第一阶段", now_ - 3 * kDayMs, items),
        stage("第二阶段", now_ - 2 * kDayMs, items), stage("第三阶段", now_ - kDayMs, items)})));
    auto detail = open();
    loaded();
    EXPECT_EQ(detail->title(), "班级详情");
    const auto request = service.last(kDetailPath);
    EXPECT_EQ(request.param("userId"), "7");
    EXPECT_EQ(request.param("classId"), "31");
    auto& table = *detail->tableView();
    EXPECT_EQ(table.tableHeaderView(), detail->widgetView());
    ASSERT_EQ(table.numberOfSections(), 3);
    EXPECT_EQ(table.numberOfRows(0), 2);
    EXPECT_EQ(table.numberOfRows(1), 0);
    EXPECT_EQ(table.numberOfRows(2), 0);
    EXPECT_EQ(detail->heightForHeader(table, 0), 45.0);
    // Ten points more than the open header's 45.
    EXPECT_EQ(detail->heightForHeader(table, 1), 55.0) << "a folded stage keeps a gap below";
    EXPECT_NE(driver::findText("第三阶段（2）", detail->view().get()), nullptr);

    // The user opens the third stage by its header, then an item finishes elsewhere.
    auto* name = driver::findText("第三阶段（2）", detail->view().get());
    ASSERT_NE(name, nullptr);
    // The title is found by its text and the header is reached through its parent. The button's
    // tag carries the section index, which tells the tap which stage to unfold.
    auto* header = dynamic_cast<LumoManageClassDetailSectionHeaderView*>(name->superview());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->button()->tag(), 2);
    EXPECT_TRUE(driver::tap(*header->button()));
    EXPECT_EQ(table.numberOfRows(2), 2);
    // Has the detail ask again, as a finished item does. Folding as on the first load would close
    // the third stage once more and give 0 rows there.
    foundation::NotificationCenter::defaultCenter().post(NotificationRefreshManageClassDetail);
    loaded(2);
    EXPECT_EQ(table.numberOfRows(0), 2);
    EXPECT_EQ(table.numberOfRows(1), 0);
    EXPECT_EQ(table.numberOfRows(2), 2) << "a refresh keeps what the user opened";
    auto cell = std::dynamic_pointer_cast<LumoManageClassDetailCell>(table.cellForRow({0, 0}));
    ASSERT_NE(cell, nullptr);
    // Item 1 has state 2, so its title takes the learned colour.
    EXPECT_EQ(cell->titleLabel()->textColor(), LumoManageClassDetailCell::kLearnedColor);
    EXPECT_EQ(cell->frame().height(), 50);
}

TEST_F(ClassDetailTest, AnAnswerThatIsNoClassKeepsTheStages)
{
    serveDetail(detailAnswer(Json::array({stage("第一阶段", now_ - kDayMs, Json::array({item(1, 71, "门店安全", 1, 2)}))})));
    auto detail = open();
    loaded();
    ASSERT_EQ(detail->classDetailSectionInfos().size(), 1u);
    // The second answer carries a refusal and no stages. The detail has to show its message and
    // keep the list it already has, rather than empty the table.
    serveDetail(Json{{"flag", false}, {"msg", "班级已关闭"}});
    detail->reloadTableViewDataSourceIsLoadMore(false);
    loaded(2);
    EXPECT_THAT(messages(), ::testing::Contains(std::string("班级已关闭")));
    EXPECT_EQ(detail->classDetailSectionInfos().size(), 1u);
    EXPECT_EQ(detail->tableView()->numberOfRows(0), 1);
}

TEST_F(ClassDetailTest, GatesAsATable)
{
    // Stage 0 started three days ago, its compulsory item learned; stage 1 yesterday with an
    // unfinished compulsory item; stage 2 at the same time as stage 1; stage 3 this morning;
    // stage 4 on 31 December 2029, a Monday whose week already belongs to 2030.
    const long long yesterday = now_ - kDayMs;
    // The week of this Monday contains 1 January 2030, so a date format with the week-based year
    // would print 2030年12月31日; the expected toast has 2029.
    const long long lateDecember = 1893376800000LL; // 2029-12-31 10:00 in Shanghai
    // Only the later stage meets the compulsory gate. Item 3 is compulsory with state 1 and starts
    // before stage 3, so item 5 is refused. Item 4 starts at the same time as item 3 and opens.
    // Item 2 is unfinished too, but optional, and blocks nothing.
    serveDetail(detailAnswer(Json::array({
        stage("入门", now_ - 3 * kDayMs, Json::array({item(1, 81, "必修一", 8, 2, "Y"), item(2, 82, "选修", 8, 1)})),
        stage("进阶", yesterday, Json::array({item(3, 83, "必修二", 8, 1, "Y")})),
        stage("同期", yesterday, Json::array({item(4, 84, "同期课", 8, 0)})),
        stage("提高", now_ - kHourMs, Json::array({item(5, 85, "提高课", 8, 0)})),
        stage("结业", lateDecember, Json::array({item(6, 86, "结业考", 8, 0)})),
    })));
    auto detail = open();
    loaded();
    const std::string refused = "您前面还有未完成的必修课，请先完成再继续";
    struct Case {
        const char* name;
        kit::IndexPath path;
        std::string toast; // empty: the item opens
    };
    // The first case takes row 1, not row 0: that item is not learned, so it opens the summary
    // screen the loop expects, while a learned level would open its result.
    const Case cases[] = {
        {"the first stage", {0, 1}, ""},
        {"the unfinished stage itself", {1, 0}, ""},
        {"a stage of the same start", {2, 0}, ""},
        {"a later stage", {3, 0}, refused},
        {"a stage not started, with the year of its date", {4, 0}, "此阶段要在2029年12月31日10:00才开始哦，到时再看吧"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls the table's delegate method directly, so a row is selected even where its stage is
        // folded after the first load.
        detail->didSelectRow(*detail->tableView(), c.path);
        driver::settle();
        if (c.toast.empty()) {
            // The opened level asks the service for itself; only the gates' toasts count here.
            EXPECT_THAT(messages(), ::testing::Not(::testing::Contains(refused)));
            EXPECT_THAT(messages(), ::testing::Not(::testing::Contains(::testing::HasSubstr("才开始哦"))));
            // Two controllers mean the detail and the opened item; a refused item leaves the
            // detail alone on the stack.
            ASSERT_EQ(navigation_->viewControllers().size(), 2u);
            auto summary
                = std::dynamic_pointer_cast<LumoAdvantureSummaryViewController>(navigation_->viewControllers().back());
            ASSERT_NE(summary, nullptr);
            const auto& item = detail->classDetailSectionInfos()[static_cast<std::size_t>(c.path.section)]
                                   ->classDetailInfos[static_cast<std::size_t>(c.path.row)];
            // The level is opened by its resource and not by its place in the class: row {0, 1}
            // has to give 82, not the item id 2.
            EXPECT_EQ(summary->stageId().integerValue(), item->resourceId.integerValue());
            // Back to the detail, so that the next case counts its screens from one again.
            navigation_->popToRootViewController(false);
            driver::settle();
        } else {
            EXPECT_THAT(messages(), ::testing::Contains(c.toast));
            EXPECT_EQ(navigation_->viewControllers().size(), 1u);
        }
        clearToasts();
    }
}

TEST_F(ClassDetailTest, AnItemOpensWithTheClassContextAndBackTagTwo)
{
    // One stage that started yesterday, with nothing compulsory, so neither gate stands in the way
    // of the two items.
    serveDetail(detailAnswer(
        Json::array({stage("入门", now_ - kDayMs, Json::array({item(11, 91, "安全考试", 2, 0), item(12, 92, "闯关", 8, 2)}))})));
    // The exam screen looks up its activity by itself, so that request needs an answer as well.
    service.on("GET", "exam/findExamActivityById",
        testsupport::Reply::json({{"flag", true}, {"result", {{"id", 91}, {"name", "安全考试"}, {"type", 1}}}}));
    auto detail = open();
    loaded();

    detail->didSelectRow(*detail->tableView(), {0, 0});
    ASSERT_TRUE(settleUntil([&] { return navigation_->viewControllers().size() == 2; }));
    auto exam = std::dynamic_pointer_cast<ExamDetailViewController>(navigation_->viewControllers().back());
    ASSERT_NE(exam, nullptr);
    EXPECT_EQ(exam->lumoExamBackTypeTag, 2u);
    ASSERT_NE(exam->activityCompleteInfo, nullptr);
    const auto& context = *exam->activityCompleteInfo;
    EXPECT_EQ(context.interfaceTargetype, 2u);
    // The two ids must not be swapped: 11 is the item within the class, 91 the exam, which serves
    // both as resource and as activity.
    EXPECT_EQ(context.courseItemId.integerValue(), 11);
    EXPECT_EQ(context.resourceId.integerValue(), 91);
    EXPECT_EQ(context.activityId.integerValue(), 91);
    // Item 11 has state 0; the learned level below, with state 2, gives true.
    EXPECT_FALSE(context.manageClassDetailIsLearned);
    navigation_->popToRootViewController(false);
    driver::settle();

    // A learned level opens its result, told that the item was learned.
    detail->didSelectRow(*detail->tableView(), {0, 1});
    ASSERT_TRUE(settleUntil([&] { return navigation_->viewControllers().size() == 2; }));
    auto result = std::dynamic_pointer_cast<LumoAdvantureResultViewController>(navigation_->viewControllers().back());
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->activityCompleteInfo, nullptr);
    EXPECT_TRUE(result->activityCompleteInfo->manageClassDetailIsLearned);
}

// Follows a badge through its life. It shows the service's count minus the count stored when the
// list was last opened: 5 - 0 = 5, then 5 - 5 = 0 and no badge, then 6 - 5 = 1.
TEST_F(ClassDetailTest, BadgesCountWhatIsNewSinceTheListWasOpened)
{
    serveDetail(detailAnswer(Json::array(), 5, 3));
    // The notice count arrives by two roads, the detail's answer and this one. Both say 5, so the
    // order of their arrival does not change the badge.
    serveCount(5);
    auto detail = open();
    loaded();
    waitForAnswers(kCountPath);
    const auto& bar = *detail->widgetView();
    EXPECT_TRUE(settleUntil([&] { return badge(*bar.noticeButton()) == "5"; }));
    EXPECT_EQ(badge(*bar.askButton()), "3");

    ASSERT_TRUE(tapWhenIdle(*bar.noticeButton()));
    // The tap itself clears the badge, and the count is stored at the same time, under the class
    // id as text.
    EXPECT_EQ(badge(*bar.noticeButton()), "");
    EXPECT_NE(std::dynamic_pointer_cast<LumoManageClassNoticeViewController>(navigation_->viewControllers().back()),
        nullptr);
    const auto stored = LumoUserDefaults::dictionaryForKey(LumoUserDefaults::kManageClassNoticeCount);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].first, "31");
    EXPECT_EQ(stored[0].second.integerValue(), 5);

    // Back on the detail the count comes again: nothing new.
    navigation_->popToRootViewController(false);
    // Coming back to the detail sends a second count request. Its answer has to be waited for, or
    // the badge would be read before anything could have brought it back.
    waitForAnswers(kCountPath, 2);
    drain();
    EXPECT_EQ(badge(*bar.noticeButton()), "");

    // A sixth notice.
    serveDetail(detailAnswer(Json::array(), 6, 3));
    foundation::NotificationCenter::defaultCenter().post(NotificationRefreshManageClassDetail);
    loaded(2);
    // The count road still answers 5, which would show nothing, so this 1 comes from the refreshed
    // detail answer.
    EXPECT_EQ(badge(*bar.noticeButton()), "1");

    // The question badge works the same way but keeps its count in a dictionary of its own, so
    // opening one list does not clear the other's badge.
    ASSERT_TRUE(tapWhenIdle(*bar.askButton()));
    EXPECT_EQ(badge(*bar.askButton()), "");
    EXPECT_NE(std::dynamic_pointer_cast<LumoManageClassInterlocutionViewController>(
                  navigation_->viewControllers().back()),
        nullptr);
    const auto answers = LumoUserDefaults::dictionaryForKey(LumoUserDefaults::kManageClassAnswerCount);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].second.integerValue(), 3);
}

TEST_F(ClassDetailTest, AStoredCountAboveTheServicesShowsNoBadge)
{
    // The stored 9 exceeds the served 5, and a difference of -4 must not be shown. The entry of
    // class 32 is there to catch a mixed-up key: with its 1 the badge would read 4.
    LumoUserDefaults::setDictionary({{"31", foundation::Value(9LL)}, {"32", foundation::Value(1LL)}},
        LumoUserDefaults::kManageClassNoticeCount);
    serveDetail(detailAnswer(Json::array(), 5, 0));
    serveCount(5);
    auto detail = open();
    loaded();
    waitForAnswers(kCountPath);
    // An empty badge is also what the screen shows before any answer, so both answers have to be
    // handled before the check means anything.
    drain();
    EXPECT_EQ(badge(*detail->widgetView()->noticeButton()), "");
    EXPECT_EQ(badge(*detail->widgetView()->askButton()), "");
}

TEST_F(ClassDetailTest, WidgetBarAndStatisticsItemOpenTheirScreens)
{
    // Replaces the two screens by recorders. Each one made is added to the list with its class
    // name and arguments, in order of creation, so the sizes 1 and 2 below are running totals.
    standIn(LumoManageClassDetailViewController::kQRCodeSignInClassName);
    standIn(LumoManageClassDetailViewController::kStatisticsClassName);
    serveDetail(detailAnswer(Json::array()));
    auto detail = open();
    loaded();
    const auto& bar = *detail->widgetView();

    ASSERT_TRUE(tapWhenIdle(*bar.signButton()));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->name, "LumoQRCodeClassSignInViewController");
    // The whole argument object is compared, so an extra or a lost key fails too. The plain form
    // passes isIBeacon as false.
    EXPECT_EQ(made[0]->arguments, (Json{{"classId", 31}, {"isIBeacon", false}}));
    EXPECT_EQ(navigation_->viewControllers().back(), made[0]);
    // The bar belongs to the detail, so the detail has to be on top again before its next button
    // can be tapped.
    navigation_->popToRootViewController(false);
    driver::settle();

    ASSERT_TRUE(tapWhenIdle(*bar.introButton()));
    // The introduction is the real screen and no recorder, so it is checked by its type and class
    // id.
    auto introduction
        = std::dynamic_pointer_cast<LumoManageClassInfoViewController>(navigation_->viewControllers().back());
    ASSERT_NE(introduction, nullptr);
    EXPECT_EQ(introduction->classId.integerValue(), 31);
    navigation_->popToRootViewController(false);
    driver::settle();

    // Searched from the navigation stack's view, since the item sits in the navigation bar and not
    // in the detail's own view.
    auto* statistics = driver::findText("统计", navigation_->view().get());
    ASSERT_NE(statistics, nullptr);
    ASSERT_TRUE(tapWhenIdle(*statistics));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1]->name, "LumoManageClassStatisticsViewController");
    EXPECT_EQ(made[1]->arguments, (Json{{"classId", 31}}));
    EXPECT_EQ(navigation_->viewControllers().back(), made[1]);
}

TEST_F(ClassDetailTest, MakersTakeTheArgumentsTheTabBarSends)
{
    struct Case {
        Json arguments;
        bool custom;
        bool beacon;
    };
    // The class id alone makes the plain form. With isIBeacon true the maker takes the beacon
    // form, which is a custom push as well.
    for (const Case& c : {Case{{{"classId", 42}}, false, false}, Case{{{"classId", 42}, {"isIBeacon", true}}, true, true}}) {
        SCOPED_TRACE(c.arguments.dump());
        auto detail = std::dynamic_pointer_cast<LumoManageClassDetailViewController>(
            LumoScreenMakers::makeScreen("LumoManageClassDetailViewController", c.arguments));
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->classId.integerValue(), 42);
        EXPECT_EQ(detail->isCustomPush(), c.custom);
        EXPECT_EQ(detail->isIBeacon, c.beacon);
    }
    // A scanned code nests the class id under otherParams and sends it as text; "77" still has to
    // read as 77. This form is a custom push without being a beacon one.
    const auto qr = LumoManageClassDetailViewController::initWithQRCodeJSONModel(
        Json{{"lumo", "1"}, {"otherParams", {{"classId", "77"}}}});
    EXPECT_EQ(qr->classId.integerValue(), 77);
    EXPECT_TRUE(qr->isCustomPush());
    EXPECT_FALSE(qr->isIBeacon);

    // For false the key is left out altogether, which checks the maker's default and not just a
    // value passed through.
    for (const bool joined : {false, true}) {
        Json arguments{{"classId", 43}};
        if (joined)
            arguments["isJoinedSuccess"] = true;
        auto introduction = std::dynamic_pointer_cast<LumoManageClassInfoViewController>(
            LumoScreenMakers::makeScreen("LumoManageClassInfoViewController", arguments));
        ASSERT_NE(introduction, nullptr);
        EXPECT_EQ(introduction->classId.integerValue(), 43);
        EXPECT_EQ(introduction->isJoinedSuccess(), joined);
    }
}

// Runs three entries one after the other on the same root, so the counts given to loaded go up to
// 3, and a swipe-back setting left behind by one entry would show in the next.
TEST_F(ClassDetailTest, EntryFormsAndTheirBackItem)
{
    serveDetail(detailAnswer(Json::array()));
    // From a beacon sign-in: the root of a presented stack, closed by its own back item.
    auto root = std::make_shared<kit::ViewController>();
    auto rootNavigation = present(root);
    auto beacon = LumoManageClassDetailViewController::initWithIBeaconClassId(kClassId);
    // The detail is the root of this stack and has nothing to pop to, so its back item has to
    // dismiss the whole presentation.
    auto presented = std::make_shared<LumoBaseNavigationController>(beacon);
    root->presentViewController(presented, false);
    loaded();
    ASSERT_NE(presented->interactivePopGestureRecognizer(), nullptr);
    EXPECT_FALSE(presented->interactivePopGestureRecognizer()->isEnabled()) << "no swipe back while it shows";
    // The custom back item is found by its tag, which is the item type.
    auto* back = driver::findTag(static_cast<int>(LumoManageClassDetailViewController::kCustomBackItemType),
        presented->view().get());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(driver::tap(*back));
    ASSERT_TRUE(settleUntil([&] {
        // Each try moves the clock half a second, which lets the closing transition run to its
        // end.
        advance(0.5);
        return root->presentedViewController() == nullptr;
    }));

    // The same form pushed onto a stack: back goes to the stack's root; swipe-back comes back
    // when another screen covers it.
    auto middle = std::make_shared<kit::ViewController>();
    // The extra screen tells the two ways back apart: going back one step would leave root and
    // middle, going to the root leaves one controller.
    rootNavigation->pushViewController(middle, false);
    auto pushed = LumoManageClassDetailViewController::initWithIBeaconClassId(kClassId);
    rootNavigation->pushViewController(pushed, false);
    loaded(2);
    EXPECT_FALSE(rootNavigation->interactivePopGestureRecognizer()->isEnabled());
    // Swipe-back is switched off for the stack, not for one screen, so the detail has to give it
    // back as soon as another screen covers it.
    rootNavigation->pushViewController(std::make_shared<kit::ViewController>(), false);
    driver::settle();
    EXPECT_TRUE(rootNavigation->interactivePopGestureRecognizer()->isEnabled());
    rootNavigation->popViewController(false);
    driver::settle();
    // The item type alone selects the action here, so a throwaway button will do as the sender.
    pushed->clickBarButtonItem(*std::make_shared<kit::Button>(), LumoManageClassDetailViewController::kCustomBackItemType);
    ASSERT_TRUE(settleUntil([&] {
        advance(0.5);
        return rootNavigation->viewControllers().size() == 1;
    }));

    // Pushed from a list: the stack's own back item, swipe-back as usual.
    auto plain = LumoManageClassDetailViewController::initWithClassId(kClassId);
    rootNavigation->pushViewController(plain, false);
    loaded(3);
    EXPECT_FALSE(plain->isCustomPush());
    // No view carries the custom back tag, so the stack's own back item is in use.
    EXPECT_EQ(driver::findTag(static_cast<int>(LumoManageClassDetailViewController::kCustomBackItemType),
                  rootNavigation->view().get()),
        nullptr);
    EXPECT_TRUE(rootNavigation->interactivePopGestureRecognizer()->isEnabled());
}

} // namespace
} // namespace questiontest
