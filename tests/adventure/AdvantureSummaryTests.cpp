// The level summary against the fake service: its record's readings, the sections, header and
// bar it builds from the answer, the comment count on every appearance, where the game id
// comes from, the locked level, the reload after playing, a failed load, and the maker as
// push routing calls it. The play screen and the result page are small stand-ins.
#include "tests/api/RequestTest.h"
#include "tests/ui/ScreenTest.h"

#include "adventure/records/LumoAdvantureSummaryInfo.h"
#include "adventure/summary/LumoAdvantureDiscussViewController.h"
#include "adventure/summary/LumoAdvantureLevelOpener.h"
#include "adventure/summary/LumoAdvantureSummaryContentCell.h"
#include "adventure/summary/LumoAdvantureSummaryCourseCell.h"
#include "adventure/summary/LumoAdvantureSummaryHeaderCell.h"
#include "adventure/summary/LumoAdvantureSummaryStartup.h"
#include "adventure/summary/LumoAdvantureSummaryViewController.h"
#include "adventure/summary/LumoSimpleButton.h"
#include "foundations/activity/LumoActivityCompleteInfo.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "app/common/LumoScreenMakers.h"
#include "app/session/LoginResultInfo.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Font.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/testing/Driver.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

using foundation::Json;
using testsupport::Reply;
using Level = LumoAdvantureLevelOpener::Level;
using Summary = LumoAdvantureSummaryViewController;

constexpr const char* kSummaryPath = "game/getQuestFirstedPageInfoNew";
constexpr const char* kCountPath = "basicCourse/getCommentsNum";
// Serves both as the picture address in the level's answer and as the route on the fake service,
// so the two must stay the same text.
constexpr const char* kCoverPath = "pic/level-cover.png";

// A level as the summary request's `result` gives it, not yet passed.
Json levelJson(Json extra = Json::object())
{
    // The game id is a number and the level id a text, so both forms pass through the tests. The
    // empty homePageUrl means that a header has no picture unless a test sets one.
    Json level = {{"gameId", 7}, {"gameInstId", 70}, {"questId", "30"}, {"questName", "第一关"}, {"questPass", "N"},
        {"passScore", 60}, {"oneStarScore", 60}, {"twoStarScore", 80}, {"threeStarScore", 95}, {"weight", 1},
        {"limitTime", 600}, {"homePageTitle", "森林探险：认识光合作用"}, {"homePageUrl", ""},
        {"questDesc", "本关带你了解植物如何把阳光变成养分，学完课程后回答五道题。"},
        {"questTarget", "答对四道题以上即可过关。"},
        {"courseLs", Json::array({{{"courseId", 301}, {"title", "光合作用入门"}, {"columnName", "必修"}},
                         {{"courseId", 302}, {"title", "叶绿体的结构与功能，以及它在植物生长中的作用"},
                             {"columnName", "选修"}}})}};
    // Replaces top-level keys whole: passing courseLs swaps the complete course list instead of
    // adding to it. Keys can be added or replaced this way but not removed.
    level.update(extra);
    return level;
}

// The play screen or the result page, as the stand-in makers make them.
class LevelStandIn : public kit::ViewController {
public:
    // Keeps the level it was made for and shows nothing, so pushing it changes the navigation
    // stack without sending requests of its own.
    explicit LevelStandIn(Level made) : level(std::move(made)) {}
    Level level;
};

// Sets up a signed-in user, a fake service with changeable answers and recording screen makers.
// Tests change the answer with setLevel or setAnswer, open the summary, and then read its views,
// the request log and the recorded levels.
class SummaryTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The user 42 and organisation 9 are the ids that the summary query is later checked for.
        LoginResultInfo::sharedLoginResult()->userId = 42;
        chooseOrganisation(9);
        ASSERT_TRUE(LumoAdvantureSummaryStartup::registered());
        // The maker captures the fixture, so it must not stay installed after the test. The
        // previous one is kept here and put back in TearDown.
        savedPlay_ = LumoAdvantureLevelOpener::setPlayScreenMaker([this](const Level& level) {
            played.push_back(level);
            return std::make_shared<LevelStandIn>(level);
        });
        savedResult_ = LumoAdvantureLevelOpener::setResultScreenMaker([this](const Level& level) {
            results.push_back(level);
            return std::make_shared<LevelStandIn>(level);
        });
        // The answers live as long as the service's handlers, which may still answer a request
        // of the last screen while the fixture goes.
        service.on("GET", kSummaryPath, [answers = answers_](const testsupport::RecordedRequest&) {
            // The lock is shared with setAnswer. The answer is read when a request arrives, so a
            // test can change what the next load gets without registering the route again.
            std::lock_guard lock(answers->mutex);
            return Reply::json(answers->summary);
        });
        service.on("GET", kCountPath, [answers = answers_](const testsupport::RecordedRequest&) {
            std::lock_guard lock(answers->mutex);
            return Reply::json({{"flag", true}, {"result", answers->commentCount}});
        });
        // Tests that do not set a level themselves get the one not yet passed.
        setLevel(levelJson());
    }

    void TearDown() override
    {
        // The old makers go back before the base class tears the screens down, while the fixture
        // that the recording makers point to still exists.
        LumoAdvantureLevelOpener::setPlayScreenMaker(savedPlay_);
        LumoAdvantureLevelOpener::setResultScreenMaker(savedResult_);
        ScreenTest::TearDown();
    }

    // Wraps the level in the envelope of a successful answer. Tests for a refusal call setAnswer
    // with an envelope of their own.
    void setLevel(const Json& level) { setAnswer({{"flag", true}, {"result", level}}); }
    void setAnswer(Json answer)
    {
        std::lock_guard lock(answers_->mutex);
        answers_->summary = std::move(answer);
    }
    // Takes JSON rather than a number, so a test can also set null.
    void setCommentCount(Json count)
    {
        std::lock_guard lock(answers_->mutex);
        answers_->commentCount = std::move(count);
    }

    // The summary shown and loaded.
    std::shared_ptr<Summary> open(std::shared_ptr<Summary> screen, kit::Size size = {375, 667})
    {
        // The navigation controller is kept because the tests pop screens through it and count its
        // stack.
        navigation_ = present(screen, size);
        // The bottom bar is built from a successful answer, so its presence is the sign that
        // loading is done. A test of a failed load cannot use open, as this wait would not
        // succeed.
        EXPECT_TRUE(runUntil([&] { return screen->bottomView() != nullptr; })) << "the summary did not load";
        kit::testing::settle();
        return screen;
    }
    std::shared_ptr<Summary> open(kit::Size size = {375, 667})
    {
        return open(Summary::initWithAdvantureId(7, "30"), size);
    }

    // Tag 1 is start, 2 is discussion and 3 is the result query. A null pointer comes back when
    // the bar has no such button, so the result query's button is missing on a level not yet
    // passed.
    static LumoSimpleButton* button(const Summary& screen, int tag)
    {
        return dynamic_cast<LumoSimpleButton*>(kit::testing::findTag(tag, screen.bottomView().get()));
    }
    static std::vector<std::string> buttonTitles(const Summary& screen)
    {
        auto buttons = kit::testing::findAllOf<LumoSimpleButton>(screen.bottomView().get(), false);
        // Sorting by x gives the titles from left to right, whatever order the search finds the
        // buttons in.
        std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return UIViewFrame::x(*a) < UIViewFrame::x(*b); });
        std::vector<std::string> titles;
        for (auto* found : buttons)
            titles.push_back(found->customTitleLabel()->text());
        return titles;
    }
    std::map<std::string, std::string> lastSummaryQuery() const
    {
        // The query comes back decoded, as a map, so tests can look up single parameters without
        // caring about their order.
        return apitest::decodedQuery(service.last(kSummaryPath).query);
    }
    // 1 means that just the summary is showing, 2 that a button has pushed another screen on it.
    std::size_t stackSize() const { return navigation_->viewControllers().size(); }

    std::vector<Level> played;
    std::vector<Level> results;
    std::shared_ptr<LumoBaseNavigationController> navigation_;

private:
    // Everything the service's handlers share with the test, behind one mutex. The handlers hold
    // their own pointer to it and do not touch the fixture.
    struct Answers {
        std::mutex mutex;
        Json summary;
        // Shown as "(12)" on the discussion button, the text several tests wait for.
        Json commentCount = 12;
    };
    std::shared_ptr<Answers> answers_ = std::make_shared<Answers>();
    LumoAdvantureLevelOpener::Maker savedPlay_;
    LumoAdvantureLevelOpener::Maker savedResult_;
};

// --- The record -----------------------------------------------------------------------------------

TEST(SummaryRecordTest, ReadsPassLockAndExamFlagsAsTheServiceMeansThem)
{
    // The name is there for the trace, so a failing row can be told from the others.
    struct Case {
        const char* name;
        Json fields;
        bool passed;
        bool locked;
        bool exam;
    };
    // A pass text counts when it starts with Y or T in either case, or with a number that is not
    // zero, so "007" passes and "0" does not. The lock needs the exact text "lock", in lower case
    // and without a space. For the exam flag the key's presence is enough, even with 0 or null.
    const Case cases[] = {
        {"empty", Json::object(), false, false, false},
        {"pass Yes", {{"questPass", "Yes"}}, true, false, false},
        {"pass y", {{"questPass", "y"}}, true, false, false},
        {"pass True", {{"questPass", "True"}}, true, false, false},
        {"pass t", {{"questPass", "t"}}, true, false, false},
        {"pass 7", {{"questPass", "7"}}, true, false, false},
        {"pass 007", {{"questPass", "007"}}, true, false, false},
        {"pass N", {{"questPass", "N"}}, false, false, false},
        {"pass false", {{"questPass", "false"}}, false, false, false},
        {"pass 0", {{"questPass", "0"}}, false, false, false},
        {"pass number 1", {{"questPass", 1}}, true, false, false},
        {"pass number 0", {{"questPass", 0}}, false, false, false},
        {"pass null", {{"questPass", nullptr}}, false, false, false},
        {"lock", {{"lockFlag", "lock"}}, false, true, false},
        {"Lock", {{"lockFlag", "Lock"}}, false, false, false},
        {"locked", {{"lockFlag", "locked"}}, false, false, false},
        {"lock with space", {{"lockFlag", "lock "}}, false, false, false},
        {"unlock", {{"lockFlag", "unlock"}}, false, false, false},
        {"lock null", {{"lockFlag", nullptr}}, false, false, false},
        {"exam flag 0", {{"examFlag", 0}}, false, false, true},
        {"exam flag empty", {{"examFlag", ""}}, false, false, true},
        {"exam flag null", {{"examFlag", nullptr}}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row gives just the field it is about, so the other two flags must stay false when
        // their keys are missing.
        const auto info = LumoAdvantureSummaryInfo::initWithDictionary(c.fields);
        EXPECT_EQ(info->isPassed, c.passed);
        EXPECT_EQ(info->isLocked, c.locked);
        EXPECT_EQ(info->examFlag, c.exam);
    }
}

TEST(SummaryRecordTest, NullsBecomeEmptyAbsentKeysStayAbsentAndIdsKeepTheirForm)
{
    // A null in the answer and a key missing from it must stay distinguishable in the record: null
    // becomes an empty value, a missing key an absent one.
    const auto nulls = LumoAdvantureSummaryInfo::initWithDictionary({{"gameId", nullptr}, {"questId", nullptr},
        {"homePageTitle", nullptr}, {"questDesc", nullptr}, {"passScore", nullptr}, {"courseLs", nullptr}});
    // The null game id has a value and reads as 0, so code that asks whether an id is there gets a
    // different result than for a missing key.
    EXPECT_TRUE(nulls->advantureId.hasValue());
    EXPECT_EQ(nulls->advantureId.integerValue(), 0);
    EXPECT_EQ(nulls->stageId, "");
    EXPECT_EQ(nulls->title, "");
    EXPECT_EQ(nulls->stageIntro, "");
    EXPECT_TRUE(nulls->passScore.hasValue());
    EXPECT_TRUE(nulls->summaryCourseInfos.empty());
    // Keys the answer did not have.
    EXPECT_TRUE(nulls->stageTarget.isAbsent());
    EXPECT_TRUE(nulls->imageUrl.isAbsent());
    EXPECT_TRUE(nulls->advantureInstanceId.isAbsent());

    // The level id is kept as text, since "007" read as a number would be sent back as 7. The game
    // id can arrive as the text "12" and still read as the number 12.
    const auto full = LumoAdvantureSummaryInfo::initWithDictionary(levelJson({{"questId", "007"}, {"gameId", "12"}}));
    EXPECT_EQ(full->stageId, "007") << "the level id as sent";
    EXPECT_EQ(full->advantureId.integerValue(), 12);
    EXPECT_EQ(full->advantureInstanceId.integerValue(), 70);
    EXPECT_EQ(full->stageName, "第一关");
    EXPECT_EQ(full->threeStarScore.integerValue(), 95);
    EXPECT_EQ(full->limitTime.integerValue(), 600);
    // A numeric level id becomes text as well, so the record's level id has one form.
    EXPECT_EQ(LumoAdvantureSummaryInfo::initWithDictionary({{"questId", 30}})->stageId, "30");

    const auto courses
        = LumoAdvantureSummaryInfo::initWithDictionary({{"courseLs", Json::array({{{"courseId", 5}, {"title", nullptr}},
                                                              "not a course", {{"columnName", "必修"}}})}});
    // The entry that is not an object still gets a course record, with its fields absent. The list
    // therefore keeps its length and the positions of the other courses.
    ASSERT_EQ(courses->summaryCourseInfos.size(), 3u);
    EXPECT_EQ(courses->summaryCourseInfos[0]->courseId.integerValue(), 5);
    EXPECT_EQ(courses->summaryCourseInfos[0]->title, "");
    EXPECT_TRUE(courses->summaryCourseInfos[0]->columnName.isAbsent());
    EXPECT_TRUE(courses->summaryCourseInfos[1]->courseId.isAbsent());
    EXPECT_EQ(courses->summaryCourseInfos[2]->columnName, "必修");
    // An argument that is not an object at all gives an empty record instead of a failure.
    EXPECT_TRUE(LumoAdvantureSummaryInfo::initWithDictionary("not a level")->summaryCourseInfos.empty());
}

// --- Loading and layout ---------------------------------------------------------------------------

TEST_F(SummaryTest, AsksForTheLevelWithItsGameAndBuildsSectionsOnlyForFieldsWithContent)
{
    struct Case {
        const char* name;
        Json fields;
        std::vector<std::string> sections;
    };
    // An empty text, a null, an empty list and a missing key all mean that there is no section.
    // The cases change one or more fields of the full level and name the sections that should be
    // left, in order.
    const Case cases[] = {
        {"all", Json::object(), {"关卡说明", "关卡目标", "课程列表"}},
        {"target only", {{"questDesc", ""}, {"courseLs", Json::array()}}, {"关卡目标"}},
        {"nothing", {{"questDesc", nullptr}, {"questTarget", ""}, {"courseLs", nullptr}}, {}},
        {"no course key", {{"questTarget", ""}}, {"关卡说明"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json level = levelJson(c.fields);
        // levelJson can replace a key but not take it out, so a level without the course key is
        // made here.
        if (std::string(c.name) == "no course key")
            level.erase("courseLs");
        setLevel(level);
        // Clearing the log makes sure that the query read below belongs to this pass and not to
        // the previous level.
        service.clearLog();
        auto screen = open();
        const auto query = lastSummaryQuery();
        EXPECT_EQ(query.at("questId"), "30");
        EXPECT_EQ(query.at("gameId"), "7");
        EXPECT_EQ(query.at("userId"), "42");
        EXPECT_EQ(query.at("orgId"), "9");
        EXPECT_EQ(screen->title(), "闯关");

        std::vector<std::string> names;
        for (const auto& section : screen->sectionInfos())
            names.push_back(section.value("name", ""));
        EXPECT_EQ(names, c.sections);
        auto& table = *screen->tableView();
        ASSERT_EQ(table.numberOfSections(), long(c.sections.size()));
        for (long section = 0; section < table.numberOfSections(); ++section) {
            // The course section has one row as well: a single cell holds all the courses.
            EXPECT_EQ(table.numberOfRows(section), 1);
            EXPECT_EQ(table.rectForHeader(section).height(), Summary::kSectionHeaderHeight);
        }
    }
}

// Measures the parts separately and compares them with the heights that the loaded table gives its
// rows. The narrow 320-point screen makes the long texts wrap.
TEST_F(SummaryTest, RowsAreAsHighAsTheirCellsAndTheHeaderFollowsTitleAndPicture)
{
    auto screen = open({320, 568});
    auto& table = *screen->tableView();
    const auto& info = *screen->summaryInfo();
    const graphics::Font font15 = graphics::Font::system(15);
    // The text has 18 points at each side, so it is measured at 320 - 36 = 284. The 36 added
    // afterwards is for the space above and below.
    const double intro = UILabelResize::measuredSize(info.stageIntro.str(), 320 - 36, font15).height + 36;
    EXPECT_DOUBLE_EQ(table.rectForRow({0, 0}).height(), intro);
    // A second cell is made from the same courses, outside the table, so the table's row height
    // can be compared with the height a cell works out for itself.
    auto courses = LumoAdvantureSummaryCourseCell::initWithSummaryCourseInfos(info.summaryCourseInfos);
    ASSERT_EQ(courses->courseViews().size(), 2u);
    // Starts with the 18-point top margin. A gap of 3 follows each course, the last one included,
    // and then the bottom margin of 18, so two courses of heights a and b need a + b + 42.
    double expected = 18;
    for (const auto& row : courses->courseViews()) {
        EXPECT_EQ(UIViewFrame::y(*row), expected);
        EXPECT_GE(UIViewFrame::height(*row), LumoAdvantureSummaryCourseCell::kMinimumRowHeight);
        expected += UIViewFrame::height(*row) + 3;
    }
    EXPECT_DOUBLE_EQ(UIViewFrame::height(*courses), expected + 18);
    EXPECT_DOUBLE_EQ(table.rectForRow({2, 0}).height(), expected + 18);
    // The long title wraps beside its column tag, whose right edge is 18 from the side.
    auto* tag = courses->courseViews()[1]->subviews()[0].get();
    EXPECT_DOUBLE_EQ(UIViewFrame::right(*tag), 320 - 18);
    // Without courses the two margins of 18 remain.
    EXPECT_DOUBLE_EQ(UIViewFrame::height(*LumoAdvantureSummaryCourseCell::initWithSummaryCourseInfos({})), 36);

    // Title without picture: title height + 32.
    auto* header = dynamic_cast<LumoAdvantureSummaryHeaderCell*>(table.tableHeaderView().get());
    ASSERT_NE(header, nullptr);
    // The default level has an empty picture address, so the picture view takes no height and the
    // header is its title with 32 points around it.
    EXPECT_DOUBLE_EQ(UIViewFrame::height(*header), UIViewFrame::height(*header->titleLabel()) + 32);
    EXPECT_EQ(UIViewFrame::height(*header->pictureView()), 0);

    LumoAdvantureSummaryInfo bare;
    // With neither a title nor a picture, 16 points remain.
    EXPECT_DOUBLE_EQ(UIViewFrame::height(*LumoAdvantureSummaryHeaderCell::initWithSummaryInfo(bare)), 16);
    bare.imageUrl = "pic/x.png";
    auto pictured = LumoAdvantureSummaryHeaderCell::initWithSummaryInfo(bare);
    // The picture is a square of the screen's width less 10 at each side, 320 - 20 = 300. Its
    // height follows from the address being set and does not wait for the picture to load, so the
    // table need not move when it arrives.
    EXPECT_DOUBLE_EQ(UIViewFrame::height(*pictured), 16 + 300 + 16);
    EXPECT_EQ(pictured->pictureView()->frame(), (kit::Rect{10, 16, 300, 300}));
}

// The third button, the result query, appears for a passed level, and the others then become
// narrower to make room.
TEST_F(SummaryTest, TheBarHoldsTwoOrThreeButtonsSharingTheWidth)
{
    struct Case {
        double width;
        bool passed;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {320, false, {"开始闯关", "关卡讨论"}},
        {375, false, {"开始闯关", "关卡讨论"}},
        {320, true, {"重闯本关", "关卡讨论", "结果查询"}},
        {375, true, {"重闯本关", "关卡讨论", "结果查询"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + (c.passed ? " passed" : " open"));
        setLevel(levelJson({{"questPass", c.passed ? "Y" : "N"}}));
        auto screen = open({c.width, 667});
        EXPECT_EQ(buttonTitles(*screen), c.titles);
        const auto& bar = *screen->bottomView();
        // The table has 64 points less than the 667-point window, as the failed load below shows
        // without a bar. The 60-point bar takes its space from the table's bottom, leaving 543.
        const double tableHeight = 667 - 64;
        EXPECT_EQ(bar.frame(), (kit::Rect{0, tableHeight - 60, c.width, 60}));
        EXPECT_DOUBLE_EQ(UIViewFrame::height(*screen->tableView()), tableHeight - 60);
        const double n = double(c.titles.size());
        // There is a gap of 10 before, between and after the buttons. On 320 points two buttons
        // get (320 - 30) / 2 = 145 each, and three get (320 - 40) / 3, about 93.3.
        const double width = (c.width - 10 * (n + 1)) / n;
        for (int tag = 1; tag <= int(c.titles.size()); ++tag) {
            auto* found = button(*screen, tag);
            ASSERT_NE(found, nullptr);
            EXPECT_DOUBLE_EQ(UIViewFrame::width(*found), width);
            EXPECT_DOUBLE_EQ(UIViewFrame::height(*found), 40);
            // Tags run from left to right: with two buttons on 320 points, tag 2 starts at 10 +
            // 155 = 165.
            EXPECT_DOUBLE_EQ(UIViewFrame::x(*found), 10 + (tag - 1) * (width + 10));
            EXPECT_DOUBLE_EQ(UIViewFrame::y(*found), 10);
        }
        // discussButton must be the very view in the bar, since the comment count is written
        // through it.
        EXPECT_EQ(screen->discussButton().get(), button(*screen, 2));
        EXPECT_EQ(screen->discussButton()->customTitleLabel()->textColor(), graphics::Color::black());
        EXPECT_EQ(button(*screen, 1)->customTitleLabel()->textColor(), graphics::Color::white());
    }
}

TEST_F(SummaryTest, TheCommentCountIsAskedOnEveryAppearanceAndShownAfterTheTitle)
{
    auto screen = open();
    // The count comes from a request of its own, so it can arrive after the bar has been built and
    // has to be waited for.
    ASSERT_TRUE(runUntil([&] { return screen->discussButton()->subTitleLabel()->text() == "(12)"; }));
    // Later checks count from this number, because how many requests the first opening makes is
    // fixed only as at least two.
    const auto asked = service.count(kCountPath);
    EXPECT_GE(asked, 2u) << "on appearing and when the bar is built";
    const auto query = apitest::decodedQuery(service.last(kCountPath).query);
    EXPECT_EQ(query.at("objType"), "5");
    // Comments are counted per level: objId is the level id, not the game id 7.
    EXPECT_EQ(query.at("objId"), "30");
    // The title and the count read as one group, centred but for the 4-point gap.
    const auto& discuss = *screen->discussButton();
    EXPECT_DOUBLE_EQ(UIViewFrame::x(*discuss.subTitleLabel()), UIViewFrame::right(*discuss.customTitleLabel()) + 4);
    // The sum of the group's left and right edges is the button's width plus 4, so its middle lies
    // 2 points to the right of the button's middle. The tolerance allows for rounding in the
    // arithmetic.
    EXPECT_NEAR(UIViewFrame::x(*discuss.customTitleLabel()) + UIViewFrame::right(*discuss.subTitleLabel()),
        UIViewFrame::width(discuss) + 4, 1e-9);

    // Back from the discussion with a new count: asked again, the summary itself is not.
    setCommentCount(0);
    // The new count is set before leaving the page, so the request made on coming back already
    // reads 0.
    ASSERT_TRUE(kit::testing::tap(*screen->discussButton()));
    kit::testing::settle();
    ASSERT_EQ(stackSize(), 2u);
    auto* discussion = dynamic_cast<LumoAdvantureDiscussViewController*>(navigation_->viewControllers().back().get());
    ASSERT_NE(discussion, nullptr);
    // The discussion gets the same record object as the summary, with no second load of the level.
    EXPECT_EQ(discussion->summaryInfo, screen->summaryInfo());
    EXPECT_EQ(discussion->stageId().stringValue(), "30");
    navigation_->popViewController(false);
    kit::testing::settle();
    EXPECT_TRUE(service.waitForRequests(kCountPath, asked + 1));
    EXPECT_TRUE(runUntil([&] { return screen->discussButton()->subTitleLabel()->text() == "(0)"; }));
    // Returning from the discussion refreshes the count alone, unlike returning from the play
    // screen or the result page, which loads the summary again.
    EXPECT_EQ(service.count(kSummaryPath), 1u);

    // A failed count leaves the subtitle as it was.
    setCommentCount(nullptr);
    // Replaces the route's handler for the rest of the test, so the next count request fails.
    service.on("GET", kCountPath, Reply::withStatus(500));
    // Called directly, without an appearance, so exactly one more request is expected.
    screen->queryCommentNumber();
    EXPECT_TRUE(service.waitForRequests(kCountPath, asked + 2));
    // An unchanged text cannot be waited for, so the failed answer has to be worked through before
    // the subtitle is read.
    kit::testing::settle();
    EXPECT_EQ(screen->discussButton()->subTitleLabel()->text(), "(0)");
}

// --- Where the buttons lead -----------------------------------------------------------------------

TEST_F(SummaryTest, TheGameIdComesFromTheAnswerOnlyInTaskAndClassContexts)
{
    // given is the id the summary is opened with, and started is the id the play screen must
    // receive. The answer names game 7 in all the cases, so a "7" can come only from there.
    struct Case {
        const char* name;
        std::shared_ptr<LumoActivityCompleteInfo> context;
        foundation::Value given;
        std::string started; // "" for none
    };
    // The task and class items have no id of their own and take 7 from the answer. The push has
    // none either but stays without one, and the banner keeps its 5 although it also has a
    // context.
    const Case cases[] = {
        {"grid", nullptr, 5, "5"},
        {"push", nullptr, foundation::Value(), ""},
        {"task item", LumoActivityCompleteInfo::forTaskItem(3, 900, 1), foundation::Value(), "7"},
        {"class item", LumoActivityCompleteInfo::forClassItem(3, 800, false), foundation::Value(), "7"},
        {"banner", [] {
             // The banner context is put together by hand because a field has to be set on it, so
             // it is wrapped in a function that is called at once.
             auto banner = std::make_shared<LumoActivityCompleteInfo>();
             banner->interfaceTargetype = 4;
             return banner;
         }(), 5, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        played.clear();
        service.clearLog();
        auto screen = Summary::initWithAdvantureId(c.given, 30);
        // The context is set before the screen is shown, since showing it starts the load.
        screen->activityCompleteInfo = c.context;
        open(screen);
        // The query carries the id the screen was given, even for task and class items: the
        // answer's id is not known yet when the request goes out.
        EXPECT_EQ(lastSummaryQuery().count("gameId"), c.given.isNothing() ? 0u : 1u);
        ASSERT_TRUE(kit::testing::tap(*button(*screen, 1)));
        kit::testing::settle();
        ASSERT_EQ(played.size(), 1u);
        // A missing id is compared as empty text, so stringValue is not asked of a value that
        // holds nothing.
        EXPECT_EQ(played[0].advantureId.isNothing() ? "" : played[0].advantureId.stringValue(), c.started);
        EXPECT_EQ(played[0].stageId.stringValue(), "30");
        EXPECT_EQ(played[0].examCellType, 0u);
        // The play screen gets the very same context object, or none when the summary had none.
        EXPECT_EQ(played[0].activityCompleteInfo, c.context);
        EXPECT_EQ(stackSize(), 2u);
    }
}

TEST_F(SummaryTest, TheResultQueryOpensTheLastPassedResultWithoutTheContext)
{
    // A passed level is needed here, because the result query's button exists only then.
    setLevel(levelJson({{"questPass", "true"}}));
    auto screen = Summary::initWithAdvantureId(7, 30);
    // Set on the screen directly, before it is shown, as the level opened from the result query
    // has to carry the player's game instance.
    screen->advantureInstanceId = 70;
    screen->activityCompleteInfo = LumoActivityCompleteInfo::forTaskItem(3, 900, 1);
    open(screen);
    ASSERT_TRUE(kit::testing::tap(*button(*screen, 3)));
    kit::testing::settle();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].advantureId.stringValue(), "7");
    EXPECT_EQ(results[0].stageId.stringValue(), "30");
    EXPECT_EQ(results[0].advantureInstanceId.stringValue(), "70");
    // No instance of the level is named, since the last passed result is asked for and not one
    // particular attempt.
    EXPECT_TRUE(results[0].stageInstanceId.isNothing());
    // The summary does have a context here, so this shows that it is held back on purpose for the
    // result page, while the start button passes it on.
    EXPECT_EQ(results[0].activityCompleteInfo, nullptr);
    EXPECT_TRUE(played.empty());
}

TEST_F(SummaryTest, ALockedLevelIsNotStartedFromItsSummary)
{
    setLevel(levelJson({{"lockFlag", "lock"}}));
    auto screen = open();
    // The start button can still be tapped on a locked level. The refusal happens after the tap,
    // with a message in place of the play screen.
    ASSERT_TRUE(kit::testing::tap(*button(*screen, 1)));
    kit::testing::settle();
    EXPECT_THAT(messages(), ::testing::Contains(Summary::kLockedMessage));
    EXPECT_TRUE(played.empty());
    // Neither a call to the maker nor a push may happen, so the stack still holds the summary
    // alone.
    EXPECT_EQ(stackSize(), 1u);
    // Its discussion is still open to everyone, once the toast has gone.
    advance(UIViewControllerAlertMessage::kMessageDuration + 1);
    kit::testing::settle();
    ASSERT_TRUE(kit::testing::tap(*button(*screen, 2)));
    kit::testing::settle();
    EXPECT_EQ(stackSize(), 2u);
}

TEST_F(SummaryTest, ComingBackFromPlayingReloadsTheSummary)
{
    auto screen = open();
    EXPECT_EQ(buttonTitles(*screen), (std::vector<std::string>{"开始闯关", "关卡讨论"}));
    ASSERT_TRUE(kit::testing::tap(*button(*screen, 1)));
    kit::testing::settle();
    ASSERT_EQ(stackSize(), 2u);

    // The level was passed meanwhile.
    setLevel(levelJson({{"questPass", "Y"}}));
    // The level was changed while the play screen was on top, so the reload caused by this return
    // is the first to read the passed state.
    navigation_->popViewController(false);
    kit::testing::settle();
    ASSERT_TRUE(service.waitForRequests(kSummaryPath, 2));
    // The second request can be counted before its answer has reached the page, so the test waits
    // for the third button and not just for the request.
    ASSERT_TRUE(runUntil([&] { return buttonTitles(*screen).size() == 3; }));
    kit::testing::settle();
    EXPECT_EQ(buttonTitles(*screen), (std::vector<std::string>{"重闯本关", "关卡讨论", "结果查询"}));
    EXPECT_TRUE(screen->summaryInfo()->isPassed);
    // One bar, and the table shortened once.
    EXPECT_EQ(kit::testing::findAllOf<LumoSimpleButton>(screen->view().get(), false).size(), 3u);
    // The height is 543, as after the first load. Taking the bar's 60 points off again on the
    // reload would leave 483.
    EXPECT_DOUBLE_EQ(UIViewFrame::height(*screen->tableView()), 667 - 64 - 60);
    // The reloaded bar has a new discussion button, so the count must be filled in again after the
    // reload.
    EXPECT_TRUE(runUntil([&] { return screen->discussButton()->subTitleLabel()->text() == "(12)"; }));

    // And from the result page too.
    ASSERT_TRUE(kit::testing::tap(*button(*screen, 3)));
    kit::testing::settle();
    navigation_->popViewController(false);
    kit::testing::settle();
    // The third summary request comes from returning from the result page, after the first load
    // and the return from playing.
    EXPECT_TRUE(service.waitForRequests(kSummaryPath, 3));
}

TEST_F(SummaryTest, AFailedLoadLeavesThePageEmpty)
{
    setAnswer({{"flag", false}, {"msg", "关卡已下线"}});
    auto screen = Summary::initWithAdvantureId(7, 30);
    // Presented directly and not through open, which would wait for a bar that a failed load does
    // not build.
    navigation_ = present(screen);
    ASSERT_TRUE(service.waitForRequests(kSummaryPath));
    // The message is the last visible sign of a refused load, so it serves as the signal to start
    // checking.
    ASSERT_TRUE(runUntil([] { return !messages().empty(); }));
    kit::testing::settle();
    // Exactly one message appears, and it is the text the service sent.
    EXPECT_THAT(messages(), ::testing::ElementsAre("关卡已下线"));
    EXPECT_EQ(screen->summaryInfo(), nullptr);
    EXPECT_EQ(screen->bottomView(), nullptr);
    EXPECT_EQ(screen->tableView()->tableHeaderView(), nullptr);
    EXPECT_EQ(screen->tableView()->numberOfSections(), 0);
    // Without a bar the table keeps its full 603 points.
    EXPECT_DOUBLE_EQ(UIViewFrame::height(*screen->tableView()), 667 - 64);
}

TEST_F(SummaryTest, TheMakerTakesTheArgumentsAsThePushSendsThem)
{
    // The arguments arrive as JSON under the names the maker reads. The null game id must end up
    // as no id at all, and not as 0 or empty text.
    auto made = LumoScreenMakers::makeScreen(
        LumoAdvantureSummaryStartup::kSummaryClassName, Json{{"advantureId", nullptr}, {"stageId", 30}});
    // The maker returns a general screen, so the cast also proves that the class name leads to the
    // summary.
    auto screen = std::dynamic_pointer_cast<Summary>(made);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->advantureId().isNothing());
    open(screen);
    const auto query = lastSummaryQuery();
    EXPECT_EQ(query.at("questId"), "30");
    // The missing id carries through to the request, which has no gameId key instead of an empty
    // one.
    EXPECT_EQ(query.count("gameId"), 0u);

    // The home's grid also sends the player's game instance.
    auto withGame = std::dynamic_pointer_cast<Summary>(LumoScreenMakers::makeScreen(LumoAdvantureSummaryStartup::kSummaryClassName,
        Json{{"advantureId", 7}, {"stageId", "30"}, {"advantureInstanceId", 9001}}));
    ASSERT_NE(withGame, nullptr);
    EXPECT_EQ(withGame->advantureId().stringValue(), "7");
    EXPECT_EQ(withGame->stageId().stringValue(), "30");
    EXPECT_EQ(withGame->advantureInstanceId.stringValue(), "9001");
    // The first screen's arguments had no game instance, so its member stays unset and does not
    // get a default.
    EXPECT_TRUE(screen->advantureInstanceId.isNothing());
}

TEST_F(SummaryTest, APassedLevelsSummaryAsAPicture)
{
    // The cover is drawn here, a gradient with a pale circle, so the test needs no picture file of
    // its own.
    graphics::BitmapContext context({600, 600}, 1);
    context.drawLinearGradient(
        {{graphics::Color::rgb(46, 160, 90), graphics::Color::rgb(170, 220, 120)}, {}}, {0, 0}, {600, 600});
    context.setFillColor(graphics::Color::rgb(255, 255, 255, 0.3));
    context.fillEllipse({330, 60, 200, 200});
    const auto bytes = context.makeImage().pngData();
    // The encoded picture is served by the fake service, so it goes through the same loading path
    // as the page's other requests.
    service.on("GET", kCoverPath, Reply::bytes(std::string(bytes.begin(), bytes.end()), "image/png"));
    setLevel(levelJson({{"questPass", "Y"}, {"homePageUrl", kCoverPath}}));
    auto screen = open();
    auto* header = dynamic_cast<LumoAdvantureSummaryHeaderCell*>(screen->tableView()->tableHeaderView().get());
    ASSERT_NE(header, nullptr);
    // Both the picture and the count arrive after the page is built. A snapshot taken before
    // either of them could differ from run to run.
    ASSERT_TRUE(runUntil([&] { return !UIImageViewUrlString::isLoading(*header->pictureView()); }));
    ASSERT_TRUE(runUntil([&] { return screen->discussButton()->subTitleLabel()->text() == "(12)"; }));
    kit::testing::settle();
    // The header is the title with its 32 points, then a square picture of 375 - 20 = 355, then 16
    // points below it.
    EXPECT_DOUBLE_EQ(UIViewFrame::height(*header), UIViewFrame::height(*header->titleLabel()) + 32 + 355 + 16);
    ASSERT_TRUE(kit::testing::keepSnapshot(home() / "adventure-summary-passed.png"));
}

} // namespace
