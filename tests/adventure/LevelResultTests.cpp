// The level result page against the fake service: its record, which result it asks for, the
// stars drawn one by one and the decoration, the picture, verdict and score colour by stars, the
// bars (window dumps), the answer cards from the service or from the attempt, the analysis gate,
// retry and next level in every branch, the completion of task and class items, the navigation
// items, the cards' legends, the maker, and a three-star result as a picture.
#include "tests/adventure/LevelPlayTest.h"

#include "adventure/home/LumoAdvantureDetailsViewController.h"
#include "adventure/home/LumoAdvantureViewController.h"
#include "adventure/play/LumoAdvantureAnalysisViewController.h"
#include "adventure/play/LumoAdvantureResultCell.h"
#include "adventure/records/LumoAdvantureResultInfo.h"
#include "adventure/result/LumoAdvantureResultStartup.h"
#include "adventure/result/LumoAdvantureResultViewController.h"
#include "adventure/summary/LumoAdvantureLevelOpener.h"
#include "adventure/summary/LumoAdvantureSummaryViewController.h"
#include "foundations/activity/LumoActivityCompleteInfo.h"
#include "foundations/course/records/LumoCourseNotifications.h"
#include "ui/views/UIViewFrame.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/session/LoginResultInfo.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/graphics/AttributedString.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/overlays/AlertController.h"
#include "platform/kit/testing/Driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace levelresulttest {
namespace {

using foundation::Json;
using testsupport::Reply;
using Page = LumoAdvantureResultViewController;

// Opens the level result page over scripted service replies and checks what it asks for, draws,
// posts and where it leads. The fixture holds one reply for each kind of request in an object
// shared with the service handlers, and logs four notifications in posted. A test therefore sets
// its replies first, then opens the page, which loads at once, and then moves the clock with
// advance for the star timer, toasts and transitions. The helpers above the fixture build the
// default three-star result, and tests override single keys of it.
constexpr const char* kCurrentPath = "game/getQuestResultNew";
constexpr const char* kLastPassedPath = "game/getLastPassQuestResult";
constexpr const char* kNextPath = "game/getNextQuest";
constexpr const char* kFinishTaskPath = "task/finishTaskItem";
constexpr const char* kClassHistoryPath = "classes/writeUserCourseHistory";

// An empty screen registered under the task list's class name; the back item test places it below
// the page and expects to land on it.
struct LevelResultTaskList : kit::ViewController, foundation::Object {
    LUMO_OBJECT_NAMED(LevelResultTaskList, "TaskDetailListViewController")
};
// The same for the class detail, the target of the back item in a class context.
struct LevelResultClassDetail : kit::ViewController, foundation::Object {
    LUMO_OBJECT_NAMED(LevelResultClassDetail, "LumoManageClassDetailViewController")
};

// Builds one paper entry. The keys in extra are merged last, so they can add options or replace a
// default such as the score.
Json paperQuestion(long long id, int type, Json extra = Json::object())
{
    // The user's score follows the id: odd ids get the full 2 points and even ids 0, so a run of
    // questions mixes right and wrong answers. Id 3 gives 2, id 4 gives 0.
    Json q{{"id", id}, {"questionTypeId", type}, {"content", "题目" + std::to_string(id)}, {"score", 2},
        {"userScore", id % 2 == 0 ? 0 : 2}};
    q.update(extra);
    return Json{{"id", id}, {"examQuestionVo", q}};
}

Json analysisEntry(const std::string& name, long long firstId, int count)
{
    // Starts as an explicit array, since a default Json is null and a count of 0 would then give
    // null instead of an empty list.
    Json questions = Json::array();
    for (int i = 0; i < count; ++i)
        questions.push_back(paperQuestion(firstId + i, 1));
    return Json{{"examName", name}, {"examPaperQuestionsVo", questions}};
}

// A result as the service's `result` gives it: three stars, with two analysis entries.
Json resultJson(Json extra = Json::object())
{
    // The entries have 3 and 7 questions on purpose of the layout test, which expects row heights
    // of 141 and 211 from them.
    Json result{{"currScore", 85}, {"bestScore", 92}, {"currCorrectNum", 4}, {"bestCorrectNum", 5}, {"starNum", 3},
        {"isPass", true}, {"bigQuestId", 3}, {"bigQuestName", "安全基础"}, {"smallQuestId", 30},
        {"smallQuestName", "第一关"},
        {"answerAnalysisList", {analysisEntry("消防安全知识", 1, 3), analysisEntry("用电安全", 11, 7)}}};
    // The merge works on top-level keys: passing answerAnalysisList replaces both entries as a
    // whole.
    result.update(extra);
    return result;
}

TEST(LevelResultRecordTest, ReadsTheServiceKeysAndReplacesNulls)
{
    // Sends the score and the pass flag as text, replacing the defaults, so 77 instead of 85 shows
    // that the override was read and converted.
    const auto full = LumoAdvantureResultInfo::initWithDictionary(resultJson({{"currScore", "77"}, {"isPass", "true"}}));
    EXPECT_EQ(full->score, 77);
    EXPECT_EQ(full->bestScore, 92);
    EXPECT_EQ(full->correctNumber, 4);
    EXPECT_EQ(full->bestCorrectNumber, 5);
    EXPECT_EQ(full->starNumber, 3);
    EXPECT_TRUE(full->isPassed);
    EXPECT_EQ(full->bigStageId.integerValue(), 3);
    EXPECT_EQ(full->bigStageName.str(), "安全基础");
    EXPECT_EQ(full->smallStageId.integerValue(), 30);
    EXPECT_EQ(full->smallStageName.str(), "第一关");
    ASSERT_EQ(full->answerAnalysisInfos.size(), 2u);
    EXPECT_EQ(full->answerAnalysisInfos[1]->examPaperQuestionInfos.size(), 7u);

    // Mixes null keys with missing ones: a null name becomes empty text, a null id 0 and a null
    // list an empty list, while bigQuestId is left out and must stay absent.
    const auto nulls = LumoAdvantureResultInfo::initWithDictionary(
        Json{{"currScore", nullptr}, {"bigQuestName", nullptr}, {"smallQuestId", nullptr}, {"isPass", nullptr},
            {"answerAnalysisList", nullptr}});
    EXPECT_EQ(nulls->score, 0);
    EXPECT_FALSE(nulls->isPassed);
    EXPECT_TRUE(nulls->bigStageName.hasValue() && nulls->bigStageName.empty()) << "null text becomes empty";
    EXPECT_TRUE(nulls->smallStageId.hasValue() && nulls->smallStageId.integerValue() == 0);
    EXPECT_TRUE(nulls->answerAnalysisInfos.empty());
    EXPECT_TRUE(nulls->bigStageId.isAbsent()) << "absent stays absent";

    // Text in place of a dictionary must still give a record that can be read.
    EXPECT_TRUE(LumoAdvantureResultInfo::initWithDictionary(Json("not a record"))->answerAnalysisInfos.empty());
}

// Scripts the service for the page's requests, records the notifications it posts and opens it on
// the navigation stack. The replies can be changed between two openings within one test.
class LevelResultTest : public advanturetest::LevelPlayTest {
protected:
    void SetUp() override
    {
        LevelPlayTest::SetUp();
        chooseOrganisation(9);
        ASSERT_TRUE(LumoAdvantureResultStartup::registered());
        // Both result paths give the same reply, so a test learns which one the page chose from
        // the request log and not from what is shown.
        for (const char* path : {kCurrentPath, kLastPassedPath}) {
            // The handler holds its own share of the replies and not the fixture, so they live as
            // long as the handler does. The lock keeps a reply from being copied while a test
            // replaces it.
            service.on("POST", path, [answers = answers_](const testsupport::RecordedRequest&) {
                std::lock_guard lock(answers->mutex);
                return answers->result;
            });
        }
        service.on("POST", kNextPath, [answers = answers_](const testsupport::RecordedRequest&) {
            std::lock_guard lock(answers->mutex);
            return answers->next;
        });
        // Finishing a task item and writing the class history share one completion reply; tests
        // tell them apart by path.
        for (const char* path : {kFinishTaskPath, kClassHistoryPath}) {
            service.on("GET", path, [answers = answers_](const testsupport::RecordedRequest&) {
                std::lock_guard lock(answers->mutex);
                return answers->completion;
            });
        }
        // Screens returned to load something harmless.
        service.otherwise([](const testsupport::RecordedRequest&) { return Reply::json({{"flag", true}, {"result", {}}}); });
        // Gives a test that sets nothing a passed three-star result.
        setResult(resultJson());
        auto& center = foundation::NotificationCenter::defaultCenter();
        for (const char* name : {LumoAdvantureViewController::NotificationReEnterCurrentAdvanture,
                 LumoAdvantureViewController::NotificationEnterNextAdvanture, NotificationRefreshTaskDetailState,
                 NotificationRefreshManageClassDetail}) {
            // The observer captures the fixture, so its token is kept and TearDown must remove it.
            // The name is captured by value because the loop variable changes.
            tokens_.push_back(center.addObserver(name, [this, name](const foundation::Notification& notification) {
                // Keeps the notification's object if it is text and an empty string otherwise,
                // which is why the completion test expects "" there.
                posted.push_back({name, notification.object.value().is_string() ? notification.object.value().get<std::string>() : "",
                    notification.userInfo});
            }));
        }
    }

    // Observers go first, since they write into the fixture and must not run once it is gone.
    // Alerts and the page are let go before the base class takes down what it set up.
    void TearDown() override
    {
        for (const auto token : tokens_)
            foundation::NotificationCenter::defaultCenter().removeObserver(token);
        kit::AlertController::dismissAll();
        page.reset();
        LevelPlayTest::TearDown();
    }

    // Wraps the result in the service's usual envelope with flag true; use setResultReply for
    // failures such as a status 500.
    void setResult(const Json& result) { setResultReply(Reply::json({{"flag", true}, {"result", result}})); }
    void setResultReply(Reply reply)
    {
        std::lock_guard lock(answers_->mutex);
        answers_->result = std::move(reply);
    }
    // SetUp chooses no next-level reply, so a test that presses the next button has to call this
    // first.
    void setNext(Reply reply)
    {
        std::lock_guard lock(answers_->mutex);
        answers_->next = std::move(reply);
    }
    void setCompletion(Reply reply)
    {
        std::lock_guard lock(answers_->mutex);
        answers_->completion = std::move(reply);
    }

    // The page pushed over the screens below it (the host first), loaded and settled; the star
    // timer has just started.
    Page& open(std::shared_ptr<Page> made, std::vector<std::shared_ptr<kit::ViewController>> below = {},
        bool waitForBars = true)
    {
        // The fixture keeps the page alive until the next open replaces it. References returned by
        // an earlier open should not be used after that.
        page = std::move(made);
        // The host is put at the bottom, so the first screen passed in below has stack index 1,
        // which the tests on index rely on.
        below.insert(below.begin(), host);
        navigation->setViewControllers(below, false);
        navigation->pushViewController(page, false);
        kit::testing::settle();
        // The bottom bar appears once the result has loaded, so it serves as the sign of a
        // finished load. A test whose load fails passes false, as the bar would not come.
        if (waitForBars)
            EXPECT_TRUE(runUntil([&] { return page->bottomView() != nullptr; })) << "the page did not load";
        kit::testing::settle();
        return *page;
    }
    // The page of an attempt in the context.
    Page& openWith(std::shared_ptr<LumoActivityCompleteInfo> context = nullptr,
        std::vector<std::shared_ptr<kit::ViewController>> below = {})
    {
        // Passes both attempt ids, 70 and 300, so the page asks for the current result. The
        // context is set before the page is pushed, because loading and the bars depend on it.
        auto made = Page::initWithAdvantureId(7, "30", 70, 300);
        made->activityCompleteInfo = std::move(context);
        return open(made, std::move(below));
    }

    static long starsDrawn(const Page& shown)
    {
        // The star row has three subviews of its own before the stars are added: with five
        // subviews two stars are drawn. Without a row the count is 0.
        return shown.starView() ? static_cast<long>(shown.starView()->subviews().size()) - 3 : 0;
    }

    kit::ViewController* top() const { return navigation->topViewController().get(); }

    // The card of the row scrolled into sight.
    LumoAdvantureResultCell* showCard(long row)
    {
        auto& table = *page->tableView();
        // The furthest the table can scroll, or 0 when everything fits. With content 600 high in a
        // frame of 409 this is 191, so a row starting at 391 is scrolled to 191 and still comes
        // into sight.
        const double most = std::max(0.0, table.contentSize().height - table.frame().height());
        table.setContentOffset({0, std::min(table.rectForRow({0, row}).y(), most)}, false);
        kit::testing::settle();
        // Null if the row has no cell of this type; callers assert on it before use.
        return dynamic_cast<LumoAdvantureResultCell*>(table.cellForRow({0, row}).get());
    }

    // The item of the navigation bar's left side whose button has the tag.
    LumoBarButtonItem* leftItem(int tag) const
    {
        for (const auto& item : page->navigationItem().leftBarButtonItems())
            if (auto* found = dynamic_cast<LumoBarButtonItem*>(item.get()); found && found->button()->tag() == tag)
                return found;
        // Null is a result the tests use: it shows that a bar has no back item (tag 1) or no close
        // item (tag 31).
        return nullptr;
    }

    struct Posted {
        std::string name;
        std::string object;
        Json userInfo;
    };
    std::vector<Posted> posted;
    std::shared_ptr<Page> page;

private:
    // Lives apart from the fixture so that the service handlers can share it; the mutex guards all
    // three replies.
    struct Answers {
        std::mutex mutex;
        Reply result;
        Reply next;
        // Completion succeeds unless a test says otherwise.
        Reply completion = Reply::json({{"flag", true}});
    };
    std::shared_ptr<Answers> answers_ = std::make_shared<Answers>();
    std::vector<foundation::NotificationCenter::Token> tokens_;
};

TEST_F(LevelResultTest, AsksForTheAttemptsResultOrTheLastPassedOne)
{
    struct Case {
        const char* name;
        // An id given as {} is absent, and the expected body then lacks its key altogether rather
        // than sending null.
        foundation::Value advantureInstanceId;
        foundation::Value stageInstanceId;
        const char* path;
        Json body;
    };
    // The level attempt id decides the path: with 300 the current result is asked for, without it
    // the last passed one. The game attempt id is sent whenever there is one and does not affect
    // the choice.
    const Case cases[] = {
        {"after playing", 70, 300, kCurrentPath,
            Json{{"userId", 42}, {"orgId", 9}, {"questId", "30"}, {"questInstId", 300}, {"gameInstId", 70}}},
        {"from the summary", 70, {}, kLastPassedPath, Json{{"userId", 42}, {"orgId", 9}, {"questId", "30"}, {"gameInstId", 70}}},
        {"from a task item", {}, {}, kLastPassedPath, Json{{"userId", 42}, {"orgId", 9}, {"questId", "30"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is emptied for each case so that the count of one request below covers this page
        // alone.
        service.clearLog();
        open(Page::initWithAdvantureId({}, "30", c.advantureInstanceId, c.stageInstanceId));
        const auto request = service.lastRequest(c.path);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->json(), c.body);
        EXPECT_EQ(service.requests().size(), 1u) << "the result is asked for once";
    }
}

TEST_F(LevelResultTest, StarsComeOneByOneAndTheDecorationAfterTheThird)
{
    auto& shown = openWith();
    ASSERT_TRUE(shown.timer() && shown.timer()->isValid());
    EXPECT_EQ(shown.timer()->interval(), 0.3);
    // The time is counted from the opening of the page, not from the step before.
    struct Step {
        double at;
        long stars;
        bool decoration;
    };
    // Probes just before and right at the ticks: nothing at 0.29, the first star at 0.3, the third
    // at 0.9. The decoration needs a fourth tick at 1.2, and the step at 3.0 shows that no fourth
    // star follows.
    const Step steps[] = {{0.29, 0, false}, {0.3, 1, false}, {0.6, 2, false}, {0.89, 2, false}, {0.9, 3, false},
        {1.19, 3, false}, {1.2, 3, true}, {3.0, 3, true}};
    double now = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.at);
        // Advances by the difference: the step at 0.6 moves the clock 0.3 on from the step at 0.3.
        advance(step.at - now);
        now = step.at;
        EXPECT_EQ(starsDrawn(shown), step.stars);
        EXPECT_EQ(shown.totalStarNumber(), step.stars);
        EXPECT_EQ(!shown.flowerImageView()->isHidden(), step.decoration);
    }
    EXPECT_FALSE(shown.timer()->isValid()) << "the timer stops itself";
    const auto& row = *shown.starView();
    // Stars follow the row's three own subviews, hence 3 + i. Their centres are the middles of
    // three equal parts of a width of 175: about 29.2, 87.5 and 145.8.
    for (long i = 0; i < 3; ++i)
        EXPECT_NEAR(row.subviews()[static_cast<std::size_t>(3 + i)]->center().x, 175.0 / 6 * static_cast<double>(2 * i + 1), 1e-9);
    EXPECT_EQ(row.center(), shown.backgroundImageView()->center()) << "the row is centred on the picture";
}

TEST_F(LevelResultTest, PictureVerdictScoreColourAndGateFollowTheStars)
{
    const auto success = LumoBundleImage::named("Task_bg_Success_");
    const auto failure = LumoBundleImage::named("Task_bg_Failure_");
    ASSERT_TRUE(success && failure);
    // starNum is what the service sends and stars is what gets drawn; they differ in the last
    // case, where 5 is drawn as 3.
    struct Case {
        long long starNum;
        bool successPicture;
        const char* verdict;
        graphics::Color verdictColour;
        graphics::Color digitsColour;
        long stars;
        bool decoration;
    };
    const graphics::Color grey = graphics::Color::rgb(100, 100, 100);
    const graphics::Color orange = graphics::Color::rgb(236, 113, 57);
    const graphics::Color green = graphics::Color::rgb(99, 168, 44);
    const graphics::Color gold = graphics::Color::rgb(255, 174, 0);
    const Case cases[] = {
        {0, false, "很可惜，闯关失败了～重闯试试吧", grey, gold, 0, false},
        {1, true, "闯关通过了哦！不过成绩马马虎虎", orange, green, 1, false},
        {2, true, "恭喜闯关成功！表现得很不错哦！", orange, green, 2, false},
        {3, true, "太牛了！这次满分通过了！", orange, green, 3, true},
        {5, true, "太牛了！这次满分通过了！", orange, green, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.starNum);
        // The score stays at 100 in all cases, so the digits take three characters and the colours
        // can depend on the stars alone.
        setResult(resultJson({{"starNum", c.starNum}, {"currScore", 100}}));
        auto& shown = openWith();
        // Two seconds are past the tick at 1.2, so stars and decoration have reached their final
        // state.
        advance(2);
        EXPECT_TRUE(shown.backgroundImageView()->image().samePixels(c.successPicture ? success : failure));
        EXPECT_EQ(shown.verdictLabel()->text(), c.verdict);
        EXPECT_EQ(shown.verdictLabel()->textColor(), c.verdictColour);
        EXPECT_EQ(shown.verdictLabel()->frame(), (kit::Rect{0, 125, 320, 20}));
        EXPECT_EQ(static_cast<bool>(shown.starView()), c.stars > 0) << "no star row without stars";
        EXPECT_EQ(starsDrawn(shown), c.stars);
        EXPECT_EQ(!shown.flowerImageView()->isHidden(), c.decoration);

        const auto text = shown.scoreLabel()->attributedText();
        ASSERT_TRUE(text);
        EXPECT_EQ(text->string(), "本次成绩：100分");
        graphics::Range digits;
        // "本次成绩：" takes positions 0 to 4, so the digits start at 5 and, with a score of 100, cover
        // three characters. Position 8 is the closing "分", which has its own grey.
        const auto look = text->attributesAt(5, &digits);
        EXPECT_EQ(digits.location, 5u);
        EXPECT_EQ(digits.length, 3u);
        EXPECT_EQ(look.foregroundColor, c.digitsColour);
        EXPECT_EQ(text->attributesAt(8).foregroundColor, graphics::Color::rgb(102, 102, 102));

        // The analysis opens from one star up.
        auto* cell = showCard(1);
        ASSERT_TRUE(cell);
        // The third circle of the second card: the analysis must open at index 2 with the second
        // entry of the list.
        ASSERT_TRUE(kit::testing::tap(*cell->pointButtons()[2]));
        kit::testing::settle();
        if (c.stars == 0) {
            EXPECT_THAT(messages(), testing::Contains(std::string("需达到一星级才能查看")));
            EXPECT_EQ(top(), page.get());
            advance(4); // the toast goes
        } else {
            auto* analysis = dynamic_cast<LumoAdvantureAnalysisViewController*>(top());
            ASSERT_TRUE(analysis);
            EXPECT_EQ(analysis->index(), 2);
            // Compares the pointers, so the analysis must show the very record the page holds and
            // not a copy.
            EXPECT_EQ(analysis->answerAnalysisInfo(), shown.resultInfo()->answerAnalysisInfos[1]);
        }
    }
}

// Stars and the pass flag are separate inputs: the verdict goes by starNum, the completion by
// isPass, even when the two disagree.
TEST_F(LevelResultTest, APassWithoutStarsShowsFailureButStillCompletesTheTaskItem)
{
    setResult(resultJson({{"starNum", 0}, {"isPass", true}}));
    auto& shown = openWith(LumoActivityCompleteInfo::forTaskItem(30, 88, 1));
    EXPECT_EQ(shown.verdictLabel()->text(), "很可惜，闯关失败了～重闯试试吧");
    // The notification comes after the finishing request is answered, so the test has to wait for
    // it and cannot check right after opening.
    EXPECT_TRUE(runUntil([&] { return !posted.empty(); }));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, NotificationRefreshTaskDetailState);
}

TEST_F(LevelResultTest, BarsAndTableAreLaidOutByContext)
{
    auto& shown = openWith();
    const auto& table = *shown.tableView();
    EXPECT_EQ(shown.title(), "闯关结果");
    EXPECT_EQ(shown.titleView()->frame(), (kit::Rect{0, 0, 320, 40}));
    // The view is 568 - 64 = 504 high, so a bar of 55 starts at 449. The table fills the space
    // from 40 down to there, 409 high.
    EXPECT_EQ(shown.bottomView()->frame(), (kit::Rect{0, 568 - 64 - 55, 320, 55}));
    EXPECT_EQ(table.frame(), (kit::Rect{0, 40, 320, 568 - 64 - 95}));
    EXPECT_EQ(table.backgroundColor(), graphics::Color::rgb(250, 250, 250));
    EXPECT_EQ(table.tableHeaderView(), shown.resultView());
    EXPECT_EQ(shown.resultView()->frame().height(), 250);
    EXPECT_EQ(table.numberOfRows(0), 2);
    // Three questions give a row of 141 and seven a taller one of 211, so the height depends on
    // the number of questions.
    EXPECT_EQ(table.rectForRow({0, 0}).height(), 141);
    EXPECT_EQ(table.rectForRow({0, 1}).height(), 211);

    // The dump compares classes, frames and texts together; a changed font size or margin shows up
    // here as a text difference.
    EXPECT_EQ(kit::testing::dump(*shown.titleView()), R"(kit::View (0,0,320,40)
  kit::Label (15,12.75,60,14.5) "挑战关卡："
  kit::Label (75,12.75,245,14.5) "安全基础 — 第一关"
)");
    // Gap g = (320 - 2 * 140) / 5 = 8: buttons at 1.5g and 1.5g + 140 + 2g.
    EXPECT_EQ(kit::testing::dump(*shown.bottomView()), R"(kit::View (0,449,320,55)
  LumoLineView (0,0,320,0.5)
  kit::Button (12,5,140,40)
    kit::ImageView (70,20,0,0) [no image] hidden
    kit::Label (70,20,0,0) hidden
    kit::ImageView (28,10,20,20) [image 20x20]
    kit::Label (60,11,60,18) "重闯本关"
  kit::Button (168,5,140,40) tag=1
    kit::ImageView (70,20,0,0) [no image] hidden
    kit::Label (70,20,0,0) hidden
    kit::ImageView (28,10,20,20) [image 20x20]
    kit::Label (60,11,45,18) "下一关"
)");

    // A task context keeps only the retry button, centred by the same rule.
    openWith(LumoActivityCompleteInfo::forTaskItem(30, 88, 2));
    EXPECT_EQ(kit::testing::dump(*page->bottomView()), R"(kit::View (0,449,320,55)
  LumoLineView (0,0,320,0.5)
  kit::Button (67.5,5,140,40)
    kit::ImageView (70,20,0,0) [no image] hidden
    kit::Label (70,20,0,0) hidden
    kit::ImageView (28,10,20,20) [image 20x20]
    kit::Label (60,11,60,18) "重闯本关"
)");
    // The second button must be missing from the view tree, not merely hidden.
    const auto buttons = kit::testing::findAllOf<kit::Button>(page->bottomView().get());
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_NEAR(buttons[0]->frame().x(), 1.5 * (320 - 140) / 4.0, 1e-4);
}

TEST_F(LevelResultTest, WithoutAnyCardTheStarsStandOnAWhiteCover)
{
    setResult(resultJson({{"answerAnalysisList", Json::array()}, {"starNum", 2}}));
    // No level attempt id and no played contents are given, so with an empty service list there is
    // nothing to build cards from.
    auto& shown = open(Page::initWithAdvantureId(7, "30", 70, {}));
    const auto& table = *shown.tableView();
    EXPECT_EQ(table.numberOfRows(0), 0);
    // The result view moves from the table's header to the cover, so the header has to be gone.
    EXPECT_FALSE(table.tableHeaderView());
    ASSERT_TRUE(shown.starBackView());
    EXPECT_EQ(shown.starBackView()->frame(), table.frame());
    EXPECT_EQ(shown.starBackView()->superview(), shown.view().get());
    const auto& siblings = shown.view()->subviews();
    // Gives the place among the subviews, where a later one is drawn over an earlier one. A view
    // that is not there gives the number of subviews.
    const auto position = [&siblings](const kit::View* view) {
        return std::find_if(siblings.begin(), siblings.end(), [view](const auto& s) { return s.get() == view; }) - siblings.begin();
    };
    EXPECT_EQ(position(shown.starBackView().get()), position(&table) + 1) << "right above the table";
    // Without the score part the result view is 165 high instead of 250, and it is centred in the
    // cover.
    EXPECT_EQ(shown.resultView()->frame().height(), 165);
    EXPECT_EQ(shown.resultView()->center(), (kit::Point{160, table.frame().height() / 2}));
    EXPECT_FALSE(shown.scoreLabel()) << "no scores without cards";
}

TEST_F(LevelResultTest, ServiceCardsAreNumberedAndPlayedCardsAreBuiltFromTheAnswers)
{
    auto& served = openWith();
    const auto& infos = served.resultInfo()->answerAnalysisInfos;
    ASSERT_EQ(infos.size(), 2u);
    // The page puts a number before the text, counted from 1 within each entry: question 2 becomes
    // "2、题目2".
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(infos[0]->examPaperQuestionInfos[i]->examQuestionInfo->content.str(),
            std::to_string(i + 1) + "、题目" + std::to_string(i + 1));
    // Counting starts again in the second entry, although its first question has the id 11.
    EXPECT_EQ(infos[1]->examPaperQuestionInfos[0]->examQuestionInfo->content.str(), "1、题目11");

    // Without a service list: one card per question content, the k-th reading the k-th list.
    setResult(resultJson({{"answerAnalysisList", Json::array()}}));
    // Makes a paper of two questions: a choice with options firstOption, the correct one, and
    // firstOption + 1, then a question of type 4 without options, answered by text.
    const auto paper = [](long long contentId, int type, long long firstOption) {
        return LumoAdvantureContentInfo::initWithDictionary(Json{{"contentType", type}, {"contentId", contentId},
            {"examPaperQuestionsVos",
                {paperQuestion(contentId, 1,
                     {{"examQuestionOptionVos", {{{"id", firstOption}, {"correct", 1}}, {{"id", firstOption + 1}, {"correct", 0}}}}}),
                    paperQuestion(contentId + 1, 4)}}});
    };
    auto played = Page::initWithAdvantureId(7, "30", 70, 300);
    // Kinds 1 and 5 stand between the papers to show that they get no card and use up no answer
    // list: paper 600 is the fourth content but the second card, and so reads the second list.
    played->totalContentInfos = {LumoAdvantureContentInfo::initWithDictionary(Json{{"contentType", 1}}), paper(500, 2, 1),
        LumoAdvantureContentInfo::initWithDictionary(Json{{"contentType", 5}}), paper(600, 4, 7), paper(700, 3, 20)};
    // Two lists for three papers. In the first the wrong option 2 is chosen; in the second the
    // right option 7, followed by a written answer.
    played->userSelectAnswers = foundation::JsonList(Json{Json::array({Json{{"optionIds", {2}}, {"isCorrect", {false}}}}),
        Json::array({Json{{"optionIds", {7}}, {"isCorrect", {true}}}, Json{{"probResult", "答"}}})});
    auto& shown = open(played);
    const auto& built = shown.resultInfo()->answerAnalysisInfos;
    ASSERT_EQ(built.size(), 3u) << "kinds 2, 3 and 4 only";
    // Collects the result text of each option of the first question: a chosen option holds its own
    // id as text, the others are empty.
    const auto chosen = [&built](std::size_t k) {
        std::vector<std::string> results;
        for (const auto& option : built[k]->examPaperQuestionInfos[0]->examQuestionInfo->examQuestionOptionInfos)
            results.push_back(option->result.str());
        return results;
    };
    EXPECT_EQ(chosen(0), (std::vector<std::string>{"", "2"}));
    EXPECT_EQ(chosen(1), (std::vector<std::string>{"7", ""}));
    EXPECT_EQ(chosen(2), (std::vector<std::string>{"", ""})) << "no third list: nothing marked";
    // A card keeps the lists of all papers, not just its own, so its position is needed to find
    // the right one.
    EXPECT_EQ(built[1]->userLocalAnswers, played->userSelectAnswers);
    EXPECT_EQ(shown.tableView()->numberOfRows(0), 3);
    auto* card = showCard(1);
    ASSERT_TRUE(card);
    // The right choice of option 7 is marked green; the written answer, which comes without
    // isCorrect, is grey.
    EXPECT_EQ(card->marks(), (std::vector<LumoAdvantureResultCell::Mark>{LumoAdvantureResultCell::Mark::Green,
                                 LumoAdvantureResultCell::Mark::Grey}));

    // A circle of the second card opens its analysis, which reads the second list.
    ASSERT_TRUE(kit::testing::tap(*card->pointButtons()[1]));
    kit::testing::settle();
    auto* analysis = dynamic_cast<LumoAdvantureAnalysisViewController*>(top());
    ASSERT_TRUE(analysis);
    EXPECT_EQ(analysis->index(), 1);
    ASSERT_EQ(analysis->examCells().size(), 2u);
    // The second cell must show the text of the second list, which proves that card and answers
    // were matched by position.
    EXPECT_EQ(analysis->examCells()[1]->TextView()->text(), "答");
}

TEST_F(LevelResultTest, RetryReturnsToTheNearestHomeOrTheSummary)
{
    struct Case {
        const char* name;
        // Null means that no home lies below the page, and the retry is then expected to end at
        // the host.
        std::shared_ptr<kit::ViewController> home;
        const char* object;
    };
    const Case cases[] = {
        {"level home", std::make_shared<LumoAdvantureViewController>(), "NotificationObjectMainAdvanture"},
        {"one game's home", LumoAdvantureDetailsViewController::initWithAdvantureId(7), "NotificationObjectMoreAdvanture"},
        {"no home", nullptr, "NotificationObjectMainAdvanture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        posted.clear();
        std::vector<std::shared_ptr<kit::ViewController>> below;
        if (c.home)
            below.push_back(c.home);
        // A plain screen between the home and the page, so going back one step would not be
        // enough.
        below.push_back(std::make_shared<kit::ViewController>());
        openWith(nullptr, below);
        ASSERT_TRUE(kit::testing::tap(*kit::testing::findText("重闯本关", page->bottomView().get())));
        kit::testing::settle();
        const auto* expected = c.home ? c.home.get() : host.get();
        EXPECT_EQ(top(), expected);
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].name, LumoAdvantureViewController::NotificationReEnterCurrentAdvanture);
        EXPECT_EQ(posted[0].object, c.object);
        EXPECT_EQ(posted[0].userInfo["stageId"], "30");
        // The stack index of the screen returned to: the host is 0, and a home right above it is
        // 1.
        EXPECT_EQ(posted[0].userInfo["index"], c.home ? 1 : 0);
        EXPECT_EQ(posted[0].userInfo["vc"], LumoAdvantureViewController::screenIdentity(expected));
    }

    // In a task or class context: back to the summary in the stack, else a fresh one.
    posted.clear();
    auto summary = LumoAdvantureSummaryViewController::initWithAdvantureId(7, "30");
    // The item is already learned, so opening the page posts no completion and the list of
    // notifications can be checked for being empty at the end.
    auto context = LumoActivityCompleteInfo::forClassItem(30, 5, true);
    openWith(context, {summary, std::make_shared<kit::ViewController>()});
    ASSERT_TRUE(kit::testing::tap(*kit::testing::findText("重闯本关", page->bottomView().get())));
    advance(1);
    EXPECT_EQ(top(), summary.get());

    // The fresh summary loads its level, which names the game again (the game id of a task or
    // class item comes from that answer).
    service.on("GET", "game/getQuestFirstedPageInfoNew",
        Reply::json({{"flag", true}, {"result", {{"gameId", 7}, {"questId", "30"}}}}));
    // The same context without a summary in the stack, so retry has to make a new one.
    openWith(context);
    ASSERT_TRUE(kit::testing::tap(*kit::testing::findText("重闯本关", page->bottomView().get())));
    advance(1);
    auto* fresh = dynamic_cast<LumoAdvantureSummaryViewController*>(top());
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->advantureId(), foundation::Value(7));
    EXPECT_EQ(fresh->stageId(), foundation::Value("30"));
    // The new summary must carry the context on, or playing the level again would no longer count
    // for the class item.
    EXPECT_EQ(fresh->activityCompleteInfo, context);
    // In a context the retry leads to the summary and tells no home, neither with the old summary
    // nor with the new one.
    EXPECT_TRUE(posted.empty());
}

TEST_F(LevelResultTest, NextLevelInEveryBranch)
{
    const auto nextAnswer = [](Json result) { return Reply::json({{"flag", true}, {"code", 200}, {"result", result}}); };
    // A failed assertion in here leaves just the lambda, and the test goes on after the call.
    const auto press = [this] {
        ASSERT_TRUE(kit::testing::tap(*kit::testing::findText("下一关", page->bottomView().get())));
    };
    auto home = std::make_shared<LumoAdvantureViewController>();
    const std::vector<std::shared_ptr<kit::ViewController>> below{home, std::make_shared<kit::ViewController>()};

    // The overlay shows while the answer is on its way.
    Reply delayed = nextAnswer({{"gameId", 7}, {"questId", "31"}, {"lockFlag", "lock"}});
    // Holds the answer back long enough for the overlay to be seen before it arrives.
    delayed.delay = 0.3;
    setNext(delayed);
    openWith(nullptr, below);
    press();
    kit::testing::settle();
    EXPECT_THAT(messages(), testing::Contains(std::string("加载中...")));
    ASSERT_FALSE(kit::testing::overlays().empty());
    EXPECT_EQ(kit::testing::overlays().front()->margin(), 5);
    // The log is not cleared in this test, so the counts passed to later waits add up over all
    // branches.
    waitForAnswers(kNextPath);
    EXPECT_EQ(service.lastRequest(kNextPath)->json(), (Json{{"userId", 42}, {"orgId", 9}, {"gameId", 7}, {"questId", "30"}}));
    // The list must hold this message alone, which also shows that the loading overlay has gone.
    EXPECT_THAT(messages(), testing::ElementsAre("当前关卡还没过关，不能进入下一关哦"));
    EXPECT_EQ(top(), page.get()) << "a locked level keeps the page";
    // Lets the message disappear before the next branch looks at the screen.
    advance(4);

    // An open next level: back to the home, which is told.
    setNext(nextAnswer({{"gameId", 7}, {"questId", "31"}, {"lockFlag", "unlock"}}));
    openWith(nullptr, below);
    press();
    waitForAnswers(kNextPath, 2);
    EXPECT_EQ(top(), home.get());
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, LumoAdvantureViewController::NotificationEnterNextAdvanture);
    EXPECT_EQ(posted[0].userInfo["index"], 1);

    // No further level (no result, or a null game id): the alert; "取消" keeps the page, "确定"
    // returns to the home without telling it.
    const Reply noMore[] = {nextAnswer(nullptr), nextAnswer({{"gameId", nullptr}, {"questId", "31"}})};
    // Two requests have been made so far. The four rounds below wait for 3 to 6, and the failing
    // request is the seventh.
    std::size_t asked = 2;
    // Both forms of "no further level" are tried with both buttons, each time on a new page, since
    // confirming leaves the old one.
    for (const auto& reply : noMore) {
        for (long button : {0L, 1L}) {
            SCOPED_TRACE(button);
            posted.clear();
            setNext(reply);
            openWith(nullptr, below);
            press();
            waitForAnswers(kNextPath, ++asked);
            const auto alert = kit::testing::alert();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->tag(), 6489);
            EXPECT_EQ(alert->title(), "");
            EXPECT_EQ(alert->message(), "已没有更多关卡啦,去其他闯关类型玩玩?");
            EXPECT_EQ(alert->buttonTitle(0), "取消");
            EXPECT_EQ(alert->buttonTitle(1), "确定");
            EXPECT_EQ(page->passes(), (std::vector<std::size_t>{1}));
            ASSERT_TRUE(kit::testing::pressAlertButton(button));
            kit::testing::settle();
            EXPECT_EQ(top(), button == 1 ? static_cast<kit::ViewController*>(home.get()) : page.get());
            EXPECT_TRUE(posted.empty());
        }
    }

    // A failed request only hides the overlay.
    setNext(Reply::withStatus(500));
    openWith(nullptr, below);
    press();
    waitForAnswers(kNextPath, ++asked);
    EXPECT_EQ(top(), page.get());
    EXPECT_EQ(kit::testing::alert(), nullptr);
    // The failure shows no alert and keeps the page, so the overlay must not stay behind and block
    // it.
    EXPECT_EQ(spinners(), 0u);
}

TEST_F(LevelResultTest, APassedLevelCompletesTheTaskOrClassItemOnce)
{
    // A null path means that no completion request may be sent, a null notification that nothing
    // may be posted. They are separate because a finishing request can be sent and still fail.
    struct Case {
        const char* name;
        std::shared_ptr<LumoActivityCompleteInfo> context;
        bool passed;
        bool serviceFails;
        const char* path;
        const char* notification;
    };
    // Task items in state 0 or 1 are finished and one in state 2 is left alone; likewise a class
    // item is written unless it is already learned. Without a pass nothing is sent.
    const Case cases[] = {
        {"task item to do", LumoActivityCompleteInfo::forTaskItem(30, 88, 0), true, false, kFinishTaskPath,
            NotificationRefreshTaskDetailState},
        {"task item started", LumoActivityCompleteInfo::forTaskItem(30, 88, 1), true, false, kFinishTaskPath,
            NotificationRefreshTaskDetailState},
        {"task item done", LumoActivityCompleteInfo::forTaskItem(30, 88, 2), true, false, nullptr, nullptr},
        {"task item, not passed", LumoActivityCompleteInfo::forTaskItem(30, 88, 0), false, false, nullptr, nullptr},
        {"task item, finishing fails", LumoActivityCompleteInfo::forTaskItem(30, 88, 0), true, true, kFinishTaskPath,
            nullptr},
        {"class item", LumoActivityCompleteInfo::forClassItem(30, 5, false), true, false, kClassHistoryPath,
            NotificationRefreshManageClassDetail},
        {"class item learned", LumoActivityCompleteInfo::forClassItem(30, 5, true), true, false, nullptr, nullptr},
        {"no context", nullptr, true, false, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Notifications and requests are both cleared, so that the counts of exactly one hold for
        // each case.
        posted.clear();
        service.clearLog();
        setCompletion(c.serviceFails ? Reply::json({{"flag", false}, {"msg", "失败"}}) : Reply::json({{"flag", true}}));
        setResult(resultJson({{"isPass", c.passed}}));
        openWith(c.context);
        if (c.path)
            ASSERT_TRUE(service.waitForRequests(c.path));
        // Cases that expect no request have nothing to wait for; settling gives an unwanted one or
        // a late notification the time to appear.
        kit::testing::settle();
        // Compares through string_view, since two plain character pointers would be compared by
        // address. The other path must have a count of 0.
        EXPECT_EQ(service.count(kFinishTaskPath), c.path && std::string_view(c.path) == kFinishTaskPath ? 1u : 0u);
        EXPECT_EQ(service.count(kClassHistoryPath), c.path && std::string_view(c.path) == kClassHistoryPath ? 1u : 0u);
        if (c.path && std::string_view(c.path) == kFinishTaskPath)
            EXPECT_EQ(service.lastRequest(kFinishTaskPath)->param("taskItemId"), "88");
        // The history entry names the course item, 5, and the level, 30, as two separate
        // parameters; mixing them up would record the wrong item.
        if (c.path && std::string_view(c.path) == kClassHistoryPath) {
            const auto request = *service.lastRequest(kClassHistoryPath);
            EXPECT_EQ(request.param("courseItemId"), "5");
            EXPECT_EQ(request.param("instId"), "30");
            EXPECT_EQ(request.param("state"), "2");
        }
        // This covers the failing case as well: its request was sent, but no screen may be told to
        // refresh.
        if (!c.notification) {
            EXPECT_TRUE(posted.empty());
            continue;
        }
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].name, c.notification);
        EXPECT_EQ(posted[0].object, "");
        // The task notification names its item in the user info, while the class one carries none,
        // so a null value is expected.
        const Json expectedInfo
            = c.notification == std::string_view(NotificationRefreshTaskDetailState) ? Json{{"taskItemId", 88}} : Json();
        EXPECT_EQ(posted[0].userInfo, expectedInfo);
    }
}

TEST_F(LevelResultTest, NavigationItemsAndSwipeBack)
{
    // Without a context: the close item returns to the summary.
    auto summary = LumoAdvantureSummaryViewController::initWithAdvantureId(7, "30");
    auto& shown = openWith(nullptr, {summary, std::make_shared<kit::ViewController>()});
    // The page makes itself the navigation delegate and refuses the swipe, so the way back leads
    // through its own bar item.
    ASSERT_EQ(navigation->navigationDelegate().get(), static_cast<LumoNavigationDelegate*>(&shown));
    EXPECT_FALSE(shown.gestureRecognizerShouldBegin());
    auto* close = leftItem(31);
    ASSERT_TRUE(close);
    // Back and close exclude each other: this page has the close item, and the contexts below have
    // the back item.
    EXPECT_FALSE(leftItem(1)) << "no back item";
    ASSERT_TRUE(kit::testing::tap(*close->button()));
    advance(1);
    EXPECT_EQ(top(), summary.get());

    // Task and class contexts keep the back item, which returns to the task list or class detail.
    struct Case {
        const char* name;
        std::shared_ptr<LumoActivityCompleteInfo> context;
        std::shared_ptr<kit::ViewController> target;
    };
    // Both items are already completed, so opening the page sends no completion request that could
    // disturb the check.
    const Case cases[] = {
        {"task", LumoActivityCompleteInfo::forTaskItem(30, 88, 2), std::make_shared<LevelResultTaskList>()},
        {"class", LumoActivityCompleteInfo::forClassItem(30, 5, true), std::make_shared<LevelResultClassDetail>()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A plain screen lies between the target and the page, so the back item has to look for
        // its target in the stack and not just go back one step.
        openWith(c.context, {c.target, std::make_shared<kit::ViewController>()});
        auto* back = leftItem(1);
        ASSERT_TRUE(back);
        EXPECT_FALSE(leftItem(31)) << "no close item";
        ASSERT_TRUE(kit::testing::tap(*back->button()));
        advance(1);
        EXPECT_EQ(top(), c.target.get());
    }
}

TEST_F(LevelResultTest, AFailedLoadLeavesTheTableEmptyWithoutBars)
{
    setResultReply(Reply::withStatus(500));
    auto made = Page::initWithAdvantureId(7, "30", 70, 300);
    // Passes false because a failed load makes no bars, and waiting for them would fail the test.
    // It waits for the service's answer below instead.
    auto& shown = open(made, {}, false);
    waitForAnswers(kCurrentPath);
    kit::testing::settle();
    EXPECT_FALSE(shown.titleView());
    EXPECT_FALSE(shown.bottomView());
    EXPECT_FALSE(shown.resultView());
    EXPECT_EQ(shown.tableView()->numberOfRows(0), 0);
}

TEST_F(LevelResultTest, EveryCardsLegendStaysInSight)
{
    // Five cards of one row of circles; the legend takes two lines at phone widths.
    Json entries = Json::array();
    for (int i = 0; i < 5; ++i)
        entries.push_back(analysisEntry("卷" + std::to_string(i + 1), 1 + 10 * i, 3));
    // Five cards make the table longer than its frame, so cards leave and come back into sight
    // while scrolling.
    setResult(resultJson({{"answerAnalysisList", entries}}));
    auto& shown = openWith();
    auto& table = *shown.tableView();
    auto* first = dynamic_cast<LumoAdvantureResultCell*>(table.cellForRow({0, 0}).get());
    ASSERT_TRUE(first);
    // How far the legend reaches below its card: one ending at 150 in a card 141 high runs over by
    // 9, and the footer must then be at least 9 high.
    const double overflow = UIViewFrame::bottom(*first->legendLabel()) - UIViewFrame::height(*first);
    EXPECT_GT(overflow, 0) << "the legend runs below its card";
    ASSERT_TRUE(table.tableFooterView());
    EXPECT_GE(table.tableFooterView()->frame().height(), overflow) << "room under the last card";
    EXPECT_EQ(table.tableFooterView()->backgroundColor(), graphics::Color::clear()) << "the room hides nothing";

    // Whichever way the table was scrolled, each card lies above the card below it.
    const auto checkOrder = [&table] {
        // Pairs each card's vertical position with its place among the subviews. Sorted from top
        // to bottom, the places must fall, since a later subview is drawn on top and a card's
        // legend must not be covered by the next card.
        std::vector<std::pair<double, std::size_t>> cards;
        const auto& subviews = table.subviews();
        for (std::size_t i = 0; i < subviews.size(); ++i)
            if (dynamic_cast<LumoAdvantureResultCell*>(subviews[i].get()))
                cards.push_back({subviews[i]->frame().y(), i});
        std::sort(cards.begin(), cards.end());
        // With a single card the loop below would check nothing and pass.
        ASSERT_GE(cards.size(), 2u);
        for (std::size_t i = 1; i < cards.size(); ++i)
            EXPECT_GT(cards[i - 1].second, cards[i].second) << "card at " << cards[i - 1].first;
    };
    checkOrder();
    // Down to the end, then back up a little at a time: each card coming back into sight
    // above one still shown.
    const double end = table.contentSize().height - table.frame().height();
    // Steps of 60 are less than a card's height, so cards return one after another. The offset is
    // cut off at 0, for instance 100, 40, 0, so the top is checked too before the loop ends.
    for (double y = end;; y = std::max(0.0, y - 60)) {
        SCOPED_TRACE(y);
        table.setContentOffset({0, y}, false);
        kit::testing::settle();
        checkOrder();
        if (y == 0)
            break;
    }
}

TEST_F(LevelResultTest, TheOpenerMakesThePageWithTheLevelsIdsAndContext)
{
    // All ids differ from one another, so an exchange of two of them on the way to the page would
    // be noticed.
    LumoAdvantureLevelOpener::Level level;
    level.advantureId = 7;
    level.stageId = "30";
    level.advantureInstanceId = 70;
    level.stageInstanceId = 300;
    level.activityCompleteInfo = LumoActivityCompleteInfo::forTaskItem(30, 88, 0);
    // The opener returns a general screen; the cast gives null if it made some other kind of page.
    auto made = std::dynamic_pointer_cast<Page>(LumoAdvantureLevelOpener::resultScreen(level));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->advantureId(), foundation::Value(7));
    EXPECT_EQ(made->stageId(), foundation::Value("30"));
    EXPECT_EQ(made->advantureInstanceId(), foundation::Value(70));
    EXPECT_EQ(made->stageInstanceId(), foundation::Value(300));
    EXPECT_EQ(made->activityCompleteInfo, level.activityCompleteInfo);
    // The class must also be found by its name at run time.
    EXPECT_NE(foundation::Class::named("LumoAdvantureResultViewController"), nullptr);
}

TEST_F(LevelResultTest, AThreeStarResultAsAPicture)
{
    // Takes away names noted earlier, so that the check below reports just the pictures this page
    // could not find.
    LumoBundleImage::takeMissingNames();
    auto& shown = openWith();
    // Past the tick at 1.2 that shows the decoration, so the picture has all three stars and the
    // flowers.
    advance(1.5);
    EXPECT_FALSE(shown.flowerImageView()->isHidden());
    EXPECT_THAT(LumoBundleImage::takeMissingNames(), testing::IsEmpty());
    ASSERT_TRUE(kit::testing::keepSnapshot(home() / "level-result-three-stars.png"));
}

} // namespace
} // namespace levelresulttest
