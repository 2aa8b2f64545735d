// The result screen: the state decided from the result and the paper's rules, the layout of the
// picture area, the completion cards and the bottom bar, where each button leads, the way back,
// the lottery entry, and the answering screen opening it after a submission.
#include "exam/answering/ExamAnswerViewController.h"
#include "exam/results/AnalysisViewController.h"
#include "exam/results/ExamResultViewController.h"
#include "exam/results/SurveyResultViewController.h"
#include "foundations/activity/ExamResultScreens.h"
#include "foundations/exam/records/ExamInfo.h"
#include "foundations/exam/records/ExamResultInfo.h"

#include "app/common/LumoScreenMakers.h"
#include "foundations/activity/LumoActivityCompleteInfo.h"
#include "foundations/activity/LumoActivityManagerItemInfo.h"
#include "foundations/points/LumoLotterySuspensionView.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/overlays/AlertController.h"
#include "tests/exam/AnswerScreenTest.h"
#include "tests/ui/ScreenTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using foundation::Json;

// ResultScreenTest::SetUp answers this path for its tests, so a result screen that carries an
// activity item gets a reply even when the test is about something else.
constexpr const char* kResultLotteryPath = "/awardActivityManage/getAwardOfObject";
constexpr const char* kResultAnalysisPath = "/exam/findLatestQuestionsByActivityId";
constexpr const char* kResultStartPath = "/exam/startNewExam";

// A screen the report's maker stands in with; keeps its arguments.
class ResultReportStandIn : public kit::ViewController {
public:
    // Taking the arguments whole lets a test compare the exact object handed to the maker, extra
    // or missing keys included.
    explicit ResultReportStandIn(Json arguments) : arguments(std::move(arguments)) {}
    Json arguments;
};

// Tests build a paper and a result, hand them to open(), and then read the returned screen's views
// or tap its buttons and look at top(). The fixture holds both the navigation controller and the
// screen, and a later open() in the same test replaces the pair.
class ResultScreenTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The report screen is made by class name, so replacing the maker under that name is
        // enough to catch the push and its arguments.
        replaceScreenMaker(ExamResultViewController::kAssessmentReportClassName,
            [](const Json& arguments) { return std::make_shared<ResultReportStandIn>(arguments); });
        // The default reply succeeds but carries an empty result.
        // LotteryEntryKeepsOffTheCompletionCard registers a filled one on the same path because it
        // needs the floating entry to appear.
        service.on("*", kResultLotteryPath, testsupport::Reply::json(Json{{"flag", true}, {"result", Json::object()}}));
    }

    void TearDown() override
    {
        // Alerts go first, then the fixture's own references to the screen and its stack, and the
        // base fixture is torn down last, after everything built on it.
        kit::AlertController::dismissAll();
        screen_.reset();
        navigation_.reset();
        ScreenTest::TearDown();
    }

    // The ids are fixed because AssessmentReportIsMadeWithTheAssessmentAndPaperIds expects them
    // back: 301 as the assessment id and 880 as the exam id. The type decides which kind of result
    // screen is built, and passScore matters in the cases that set analSymbol.
    static std::shared_ptr<ExamInfo> paper(unsigned long type, long long passScore = 60)
    {
        auto info = std::make_shared<ExamInfo>();
        info->id = foundation::Value(301);
        info->paperId = foundation::Value(880);
        info->type = type;
        info->typeName = ExamInfo::typeNameOf(type);
        info->passScore = foundation::Value(passScore);
        return info;
    }

    // Going through the dictionary initializer means a test also covers how raw fields are read,
    // such as a flag given as a string or a key left out.
    static std::shared_ptr<ExamResultInfo> result(Json dictionary)
    {
        return ExamResultInfo::initWithDictionary(dictionary);
    }

    // The screen above a plain root, in a window of the size.
    ExamResultViewController& open(const std::shared_ptr<ExamInfo>& info,
        const std::shared_ptr<ExamResultInfo>& resultInfo, kit::Size size = {375, 667},
        std::shared_ptr<LumoActivityCompleteInfo> context = nullptr,
        std::shared_ptr<LumoActivityManagerItemInfo> item = nullptr, unsigned long backTag = 0)
    {
        navigation_ = present(std::make_shared<kit::ViewController>(), size);
        // The back tag sits third in the context although it is the last parameter of open(). The
        // order here must follow the members of ExamResultContext, since the initializer is
        // positional.
        ExamResultContext made{info, resultInfo, backTag, std::move(context), std::move(item)};
        // The maker hands back a more general pointer, so it is cast to reach the members the
        // tests read. The cast has to succeed, because the screen is dereferenced on return.
        screen_ = std::dynamic_pointer_cast<ExamResultViewController>(ExamResultViewController::makeWithContext(made));
        navigation_->pushViewController(screen_, false);
        // The tests read frames and subviews straight after open(), so pending work is run before
        // the reference is returned. That reference stays good until the next open() or TearDown.
        kit::testing::settle();
        return *screen_;
    }

    kit::ViewController* top() const { return navigation_->viewControllers().back().get(); }

    void keepSnapshot(const std::string& name)
    {
        const auto path = home() / name;
        // A fatal assertion in a helper leaves only the helper. The test is marked failed, but its
        // remaining lines still run.
        ASSERT_TRUE(kit::testing::keepSnapshot(path));
    }

    std::shared_ptr<LumoBaseNavigationController> navigation_;
    std::shared_ptr<ExamResultViewController> screen_;
};

// --- The result state and the bar ----------------------------------------------------------------

struct ResultCase {
    const char* name;
    Json result;
    long long passScore;
    // Empty means the picture must carry no identifier at all, which is not the same as an empty
    // string.
    std::optional<std::string> picture;
    bool analysis;
    // Covers the score label and the time label together; the test expects both or neither.
    bool score;
};

TEST_F(ResultScreenTest, PublicationRulesDecidePictureScoreAndBar)
{
    // Without analSymbol the passed flag picks the picture: a score of 30 against a pass score of
    // 60 still gives "jg". With symbol 1 or 2 the pass score picks it, so 80 against 90 gives
    // "bjg" although passed is true. analScore then opens the analysis: symbol 1 needs a score of
    // at least 60 and symbol 2 at most 60. Symbol 0 keeps the score but drops picture and
    // analysis, and analFlag 1 hides all but its own picture.
    const std::vector<ResultCase> cases = {
        {"unpublished", Json{{"analFlag", 1}, {"score", 90}, {"passed", true}}, 60, "exam_img_npublished", false,
            false},
        {"no symbol, failed", Json{{"analFlag", 2}, {"score", 90}, {"passed", false}}, 60, "bjg", true, true},
        {"no symbol, passed", Json{{"analFlag", "2"}, {"score", 30}, {"passed", true}}, 60, "jg", true, true},
        {"at least, below the pass score", Json{{"analFlag", 2}, {"analSymbol", 1}, {"score", 80}, {"analScore", 60},
                                               {"passed", true}},
            90, "bjg", true, true},
        {"at least, under the threshold", Json{{"analFlag", 2}, {"analSymbol", 1}, {"score", 50}, {"analScore", 60}},
            40, "jg", false, true},
        {"at most, below the pass score", Json{{"analFlag", 2}, {"analSymbol", 2}, {"score", 50}, {"analScore", 60}},
            60, "bjg", true, true},
        {"at most, over the threshold", Json{{"analFlag", 2}, {"analSymbol", 2}, {"score", 70}, {"analScore", 60}},
            60, "jg", false, true},
        {"symbol 0", Json{{"analFlag", 2}, {"analSymbol", 0}, {"score", 70}, {"passed", true}}, 60, std::nullopt,
            false, true},
    };
    // One fifteenth of the window height, about 44.47 here. Two buttons give a bar of
    // floor(108.93) = 108, and one gives floor(56.47) = 56.
    const double unit = 667.0 / 15;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& screen = open(paper(ExamInfo::kExam, c.passScore), result(c.result));
        EXPECT_EQ(screen.resultImageView()->accessibilityIdentifier(), c.picture);
        EXPECT_EQ(screen.scoreLabel() != nullptr, c.score);
        EXPECT_EQ(screen.timeLabel() != nullptr, c.score);
        EXPECT_EQ(screen.analysisButton() != nullptr, c.analysis);
        ASSERT_TRUE(screen.resetButton());
        EXPECT_EQ(screen.resetButton()->currentTitle(), "再来一次");
        const double barHeight = c.analysis ? std::floor(2 * unit + 20) : std::floor(unit + 12);
        // The bar ends at 667 - 64 = 603 in both forms, so its top is 495 with two buttons and 547
        // with one.
        EXPECT_EQ(screen.bottomView()->frame(), (kit::Rect{0, 667 - 64 - barHeight, 375, barHeight}));
        // Placed from the bottom of the bar, 5 above its edge: y is 108 - 5 - 44 = 59 under the
        // analysis button and 56 - 5 - 44 = 7 when alone.
        EXPECT_EQ(screen.resetButton()->frame(), (kit::Rect{10, barHeight - 5 - std::floor(unit), 355, std::floor(unit)}));
        if (c.analysis) {
            EXPECT_EQ(screen.analysisButton()->currentTitle(), "答案分析");
            // This height is the unrounded unit, unlike the button below it, whose height is
            // floored.
            EXPECT_EQ(screen.analysisButton()->frame(), (kit::Rect{10, 5, 355, unit}));
        }
        // The next case opens a new screen within the same test, so an alert left by this one must
        // not carry over; TearDown runs only after the last case.
        kit::AlertController::dismissAll();
    }
}

// A null result must give the same picture and bar as a result with analFlag 1. The practice type
// also checks that the title follows the paper's type.
TEST_F(ResultScreenTest, MissingResultReadsAsUnpublished)
{
    auto& screen = open(paper(ExamInfo::kPractice), nullptr);
    EXPECT_EQ(screen.resultImageView()->accessibilityIdentifier(), std::optional<std::string>("exam_img_npublished"));
    EXPECT_FALSE(screen.scoreLabel());
    EXPECT_FALSE(screen.analysisButton());
    EXPECT_TRUE(screen.resetButton());
    EXPECT_EQ(screen.title(), "练习结果");
}

TEST_F(ResultScreenTest, ScoreIsTheWholeNumberWithTheTimeUsed)
{
    // The fraction is cut, not rounded: 85.5 shows as 85. The time splits as 3725 = 1 × 3600 + 2 ×
    // 60 + 5, hence 1时2分5秒.
    auto& screen =
        open(paper(ExamInfo::kExam), result(Json{{"analFlag", 2}, {"score", 85.5}, {"usedTime", 3725}, {"passed", true}}));
    // Both pointers are checked before the next lines dereference them, and the && keeps the
    // second check from running on a null label.
    ASSERT_TRUE(screen.scoreLabel() && screen.scoreLabel()->attributedText());
    EXPECT_EQ(screen.scoreLabel()->attributedText()->string(), "85 分");
    EXPECT_EQ(screen.timeLabel()->text(), "用时 1时2分5秒");
    // The score starts at the vertical middle of the picture area, and the time label begins
    // exactly where the score label ends.
    EXPECT_EQ(screen.scoreLabel()->frame().y(), screen.resultView()->frame().height() / 2);
    EXPECT_EQ(screen.timeLabel()->frame().y(), screen.scoreLabel()->frame().y() + screen.scoreLabel()->frame().height());
    EXPECT_EQ(screen.title(), "考试结果");
    keepSnapshot("exam_result_pass.png");
}

TEST_F(ResultScreenTest, PictureAreaTopFollowsTheScreenHeight)
{
    // The top is listed per screen height, while the size follows the width alone: at 375 wide the
    // area is 365 by 375 and the row is 375 + 97 = 472 high.
    const std::vector<std::pair<kit::Size, double>> cases = {
        {{320, 480}, 5}, {{320, 568}, 51}, {{375, 667}, 60}, {{414, 736}, 66}};
    for (const auto& [size, top] : cases) {
        SCOPED_TRACE(size.height);
        auto& screen = open(paper(ExamInfo::kExam), result(Json{{"analFlag", 1}}), size);
        EXPECT_EQ(screen.resultView()->frame(), (kit::Rect{5, top, size.width - 10, size.width}));
        // The delegate is asked directly, so the height is checked for the row itself and not
        // through a cell that happens to be laid out.
        EXPECT_EQ(screen.tableView()->tableDelegate()->heightForRow(*screen.tableView(), {0, 0}), size.width + 97);
    }
    // Taken after the loop, so the picture shows the last size, 414 by 736.
    keepSnapshot("exam_result_unpublished.png");
}

TEST_F(ResultScreenTest, SurveysVotesAndAssessmentsShowACompletionCard)
{
    // These types need no result, so null is passed. Only the wording differs between them; card,
    // picture and bar share one layout.
    const std::vector<std::pair<unsigned long, std::string>> cases = {
        {ExamInfo::kSurvey, "你已完成本次调研"}, {ExamInfo::kVote, "你已完成本次投票"},
        {ExamInfo::kAssessment, "你已完成本次测评"}};
    for (const auto& [type, text] : cases) {
        SCOPED_TRACE(text);
        auto& screen = open(paper(type), nullptr);
        ASSERT_TRUE(screen.finishLabel());
        EXPECT_EQ(screen.finishLabel()->text(), text);
        // The card is a centred square: (375 - 235) / 2 = 70. Inside it the 80-wide picture is
        // centred as well, (235 - 80) / 2 = 77.5, and the text starts 30 below the picture's lower
        // edge at 130.
        EXPECT_EQ(screen.resultView()->frame(), (kit::Rect{70, 60, 235, 235}));
        EXPECT_EQ(screen.resultImageView()->frame(), (kit::Rect{77.5, 50, 80, 80}));
        EXPECT_EQ(screen.finishLabel()->frame().y(), 160);
        EXPECT_FALSE(screen.scoreLabel());
        EXPECT_FALSE(screen.resetButton());
        ASSERT_TRUE(screen.analysisButton());
        EXPECT_EQ(screen.analysisButton()->currentTitle(), "查看报告");
        // The report button stands alone in the bar, so the one-button height applies: floor(44.47
        // + 12) = 56.
        EXPECT_EQ(screen.bottomView()->frame().height(), std::floor(667.0 / 15 + 12));
    }
    keepSnapshot("exam_result_finished.png");
}

// Type 9 stands for a type the screen has no layout for. The report button is still there, and
// tapping it must push nothing, which shows as the result screen staying on top.
TEST_F(ResultScreenTest, OtherPaperTypesShowAnEmptyRowAndReportDoesNothing)
{
    auto& screen = open(paper(9), nullptr);
    EXPECT_FALSE(screen.resultView());
    ASSERT_TRUE(screen.analysisButton());
    kit::testing::tap(*screen.analysisButton());
    kit::testing::settle();
    EXPECT_EQ(top(), screen_.get());
}

// --- Where the buttons lead ------------------------------------------------------------------------

TEST_F(ResultScreenTest, AnalysisOpensWithTheContextsActivity)
{
    // The reply is registered before the tap because opening the analysis screen sends the
    // request. It holds one question, which the last check counts.
    service.on("GET", kResultAnalysisPath,
        testsupport::Reply::json(Json{{"flag", true},
            {"result", Json::array({Json{{"id", 1}, {"examQuestionVo", Json{{"id", 5}, {"questionTypeId", 1}}}}})}}));
    auto context = std::make_shared<LumoActivityCompleteInfo>();
    // 77 differs from the paper's 301 and 880, so the checks below show that the id comes from the
    // context and not from the paper.
    context->activityId = foundation::Number(77);
    auto& screen = open(paper(ExamInfo::kExam), result(Json{{"analFlag", 2}, {"passed", true}}), {375, 667}, context);
    kit::testing::tap(*screen.analysisButton());
    kit::testing::settle();
    auto* analysis = dynamic_cast<AnalysisViewController*>(top());
    ASSERT_TRUE(analysis);
    EXPECT_EQ(analysis->activityId.integerValue(), 77);
    EXPECT_EQ(analysis->examInfo, screen.examInfo);
    // Waiting first matters, since front() on an empty list of requests would be undefined.
    ASSERT_TRUE(service.waitForRequests(kResultAnalysisPath, 1, 10));
    EXPECT_EQ(service.requests(kResultAnalysisPath).front().param("activityId"), "77");
    // The request being recorded does not mean its reply has been read yet, so the question list
    // is polled for up to 10 seconds.
    EXPECT_TRUE(runUntil([&] { return analysis->paperQuestionInfos().size() == 1; }, 10));
}

TEST_F(ResultScreenTest, AssessmentReportIsMadeWithTheAssessmentAndPaperIds)
{
    auto& screen = open(paper(ExamInfo::kAssessment), nullptr);
    kit::testing::tap(*screen.analysisButton());
    kit::testing::settle();
    auto* report = dynamic_cast<ResultReportStandIn*>(top());
    ASSERT_TRUE(report);
    EXPECT_EQ(report->arguments, (Json{{"assessmentId", 301}, {"examId", 880}}));
}

TEST_F(ResultScreenTest, TryAgainPushesANewAttemptWithThePreviousResult)
{
    service.on("*", kResultStartPath, testsupport::Reply::json(Json{{"flag", true}, {"result", Json::array()}}));
    auto context = std::make_shared<LumoActivityCompleteInfo>();
    auto item = std::make_shared<LumoActivityManagerItemInfo>();
    // Kept in a variable because the check below compares pointers: the new attempt must receive
    // this very object, not an equal copy.
    const auto previous = result(Json{{"analFlag", 1}});
    // An unpublished result still offers another try. Context, item and the back tag 3 are all
    // passed in so the test can follow each one into the new answering screen.
    auto& screen = open(paper(ExamInfo::kPractice), previous, {375, 667}, context, item, 3);
    kit::testing::tap(*screen.resetButton());
    kit::testing::settle();
    auto* answer = dynamic_cast<ExamAnswerViewController*>(top());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->resultInfo, previous);
    EXPECT_EQ(answer->examInfo, screen.examInfo);
    EXPECT_TRUE(answer->isAnswerVC);
    EXPECT_EQ(answer->lumoExamBackTypeTag, 3u);
    EXPECT_EQ(answer->activityCompleteInfo, context);
    EXPECT_EQ(answer->activityManaInfo, item);
}

// The stack is built by hand because open() puts the result directly above the root, where going
// back one screen and going back to the root would look alike. With three screens, one step back
// leaves 2 and a return to the root leaves 1.
TEST_F(ResultScreenTest, BackPostsRefreshAndReturnsByTheCode)
{
    int refreshes = 0;
    const auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        ExamResultViewController::kRefreshNotification, [&](const foundation::Notification&) { ++refreshes; });
    // A screen between the root and the result: code 0 returns to the root.
    navigation_ = present(std::make_shared<kit::ViewController>());
    navigation_->pushViewController(std::make_shared<kit::ViewController>(), false);
    screen_ = std::make_shared<ExamResultViewController>();
    screen_->examInfo = paper(ExamInfo::kExam);
    navigation_->pushViewController(screen_, false);
    kit::testing::settle();
    ASSERT_EQ(navigation_->viewControllers().size(), 3u);
    kit::Button item;
    // Called directly with a throwaway button as the sender, so the test does not depend on where
    // the back button is placed.
    screen_->clickBackBarButtonItem(item);
    kit::testing::settle();
    foundation::NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(navigation_->viewControllers().size(), 1u);
}

// The answering screen's survey and vote results open the survey result of the same paper.
TEST_F(ResultScreenTest, SurveyReportOpensTheSurveyResult)
{
    // The context supplies 66 and the last argument of open() supplies the back tag 4; both must
    // arrive on the survey screen along with the same paper object.
    auto context = std::make_shared<LumoActivityCompleteInfo>();
    context->activityId = foundation::Number(66);
    auto& screen = open(paper(ExamInfo::kVote), nullptr, {375, 667}, context, nullptr, 4);
    kit::testing::tap(*screen.analysisButton());
    kit::testing::settle();
    auto* survey = dynamic_cast<SurveyResultViewController*>(top());
    ASSERT_TRUE(survey);
    EXPECT_EQ(survey->examInfo, screen.examInfo);
    EXPECT_EQ(survey->activityId.integerValue(), 66);
    EXPECT_EQ(survey->lumoExamBackTypeTag, 4u);
}

// No context is given, so the 42 in the request can only come from the activity item.
TEST_F(ResultScreenTest, LotteryEntryIsAskedOnceForTheActivityItem)
{
    auto item = std::make_shared<LumoActivityManagerItemInfo>();
    item->activityId = foundation::Number(42);
    auto& screen = open(paper(ExamInfo::kExam), result(Json{{"analFlag", 1}}), {375, 667}, nullptr, item);
    // The first request must be on record before the reload. Otherwise the final count of 1 could
    // not tell a single early request from one caused by the reload.
    ASSERT_TRUE(service.waitForRequests(kResultLotteryPath, 1, 10));
    // A second layout of the row asks nothing more.
    screen.tableView()->reloadData();
    kit::testing::settle();
    const auto requests = service.requests(kResultLotteryPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front().param("enterObjType"), "HD");
    EXPECT_EQ(requests.front().param("enterObjId"), "42");
}

// The floating entry of an activity's award keeps off the completion card on every screen size.
TEST_F(ResultScreenTest, LotteryEntryKeepsOffTheCompletionCard)
{
    // Unlike the default reply, this one names an activity, which is what makes the entry appear.
    service.on("*", kResultLotteryPath,
        testsupport::Reply::json(Json{{"flag", true}, {"result", {{"activityId", 7}, {"activityName", "调研抽奖"}}}}));
    auto item = std::make_shared<LumoActivityManagerItemInfo>();
    item->activityId = foundation::Number(42);
    for (const kit::Size size : {kit::Size{320, 480}, kit::Size{320, 568}, kit::Size{375, 667}, kit::Size{414, 736},
             kit::Size{375, 812}}) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        // The count carries on from one size to the next, so each pass waits for one more than it
        // started with; waiting for a fixed 1 would be met by the first screen's request.
        const std::size_t asked = service.count(kResultLotteryPath);
        auto& screen = open(paper(ExamInfo::kSurvey), nullptr, size, nullptr, item);
        ASSERT_TRUE(service.waitForRequests(kResultLotteryPath, asked + 1, 10));
        LumoLotterySuspensionView* entry = nullptr;
        // The entry is added only after the reply has been handled, so the view tree is searched
        // until it turns up. The assignment inside the condition keeps the pointer that was found.
        ASSERT_TRUE(runUntil([&] { return (entry = kit::testing::findOf<LumoLotterySuspensionView>(screen.view().get())); }));
        // The card sits inside the table, so its bounds are converted to the screen view's
        // coordinates before they are compared with the entry's frame.
        const kit::Rect card = screen.resultView()->convertRectTo(screen.resultView()->bounds(), screen.view().get());
        EXPECT_FALSE(entry->frame().intersects(card)) << "the entry covers the card";
        // The entry is held 90 from the right edge, for example x = 285 at a width of 375.
        EXPECT_EQ(entry->frame().x(), size.width - 90);
        EXPECT_LE(entry->frame().maxY(), screen.bottomView()->frame().y()) << "the entry covers the bar";
    }
}

// The item is present but its activityId is never set, so this covers a missing id, not a missing
// item.
TEST_F(ResultScreenTest, NoLotteryWithoutAnActivityItem)
{
    open(paper(ExamInfo::kExam), result(Json{{"analFlag", 1}}), {375, 667}, nullptr,
        std::make_shared<LumoActivityManagerItemInfo>());
    // Settling gives a request the chance to go out; counting straight away would prove little.
    kit::testing::settle();
    EXPECT_EQ(service.count(kResultLotteryPath), 0u);
}

// --- Opened by the answering screen -------------------------------------------------------------

class ResultAfterSubmissionTest : public answertest::AnswerScreenTest {
protected:
    void SetUp() override
    {
        AnswerScreenTest::SetUp();
        // The answering screen reaches the result screen through this maker, so it is set before a
        // test opens a paper, and the real screen is what lands on the stack.
        ExamResultScreens::setMaker(&ExamResultViewController::makeWithContext);
    }
    void TearDown() override
    {
        AnswerScreenTest::TearDown();
        // Back to the maker the start-up installs.
        ExamResultScreens::setMaker(&ExamResultViewController::makeWithContext);
    }
};

TEST_F(ResultAfterSubmissionTest, SubmittedPaperLandsOnTheResultScreen)
{
    // The paper and the submission reply must be in place before open(), since the answering
    // screen loads its questions on its own. One question is enough to submit.
    serve(answertest::paperOfChoices(1));
    acceptSubmissions();
    auto info = paper(ExamInfo::kExam);
    open(info, 3);
    answerAllAndSubmit();
    // Submitting first asks for confirmation; the submission goes out after this button is
    // pressed.
    ASSERT_TRUE(kit::testing::pressAlertButton("确定"));
    waitForSubmission();
    // The result screen is pushed some time after the submission is answered. Until then the cast
    // gives null, and the loop keeps polling for up to 10 seconds.
    ASSERT_TRUE(runUntil([&] {
        return dynamic_cast<ExamResultViewController*>(navigation_->viewControllers().back().get()) != nullptr;
    }, 10));
    auto* result = dynamic_cast<ExamResultViewController*>(navigation_->viewControllers().back().get());
    EXPECT_EQ(result->examInfo, info);
    EXPECT_EQ(result->lumoExamBackTypeTag, 3u);
    // Checks that the submission's result was handed over, without tying the test to its contents.
    EXPECT_TRUE(result->examResultInfo);
}

} // namespace
