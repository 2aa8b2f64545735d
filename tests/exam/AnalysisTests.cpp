// The answer analysis: the latest attempt's list with its marks, the empty and failed answers,
// a screen gone before its answer, the question in the analysis display, the footer tip, and the
// unused answer cell's layout.
#include "exam/results/AnalysisViewController.h"
#include "exam/results/ExamAnswerCell.h"
#include "exam/results/LumoExamJudgeViewController.h"
#include "foundations/exam/questions/ExamQuestionView.h"
#include "foundations/exam/records/ExamInfo.h"
#include "foundations/exam/records/ExamPaperQuestionInfo.h"
#include "foundations/exam/records/ExamQuestionInfo.h"

#include "media/players/LumoCourseControlView.h"
#include "ui/controls/RadioButtonView.h"
#include "ui/richtext/LumoArrtibutedLabel.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/text/Strings.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableViewCell.h"
#include "platform/kit/overlays/AlertController.h"
#include "tests/support/fakeservice/AnswerGate.h"
#include "tests/ui/ScreenTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using foundation::Json;

// Replies and request counts both go by this path, so a count of zero really speaks of the request
// that the replies are registered for.
constexpr const char* kAnalysisPath = "/exam/findLatestQuestionsByActivityId";

// Builds a question with default name, content and an empty option list, then lays the extra keys
// over it. A key given in both takes the extra value, which is how a test supplies its own
// options.
Json analysisQuestion(long long id, int type, Json extra = Json::object())
{
    Json q{{"id", id}, {"questionTypeId", type}, {"name", "问题" + std::to_string(id)},
        {"content", "内容" + std::to_string(id)}, {"examQuestionOptionVos", Json::array()}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        q[it.key()] = it.value();
    return q;
}

// The outer id repeats the question's own, so the entry and the question inside it agree.
Json analysisEntry(const Json& question) { return Json{{"id", question["id"]}, {"examQuestionVo", question}}; }

// Serves a canned answer, opens the list on a navigation stack and keeps hold of both, so a test
// can inspect the screen or let go of it at a chosen moment.
class AnalysisTest : public uitest::ScreenTest {
protected:
    // Alerts go first, then the screen and its navigation, all before the base class takes down
    // what they run on.
    void TearDown() override
    {
        kit::AlertController::dismissAll();
        screen_.reset();
        navigation_.reset();
        ScreenTest::TearDown();
    }

    // Replaces the answer for later requests, so it has to come before the screen is opened.
    void serve(const Json& entries)
    {
        service.on("GET", kAnalysisPath, testsupport::Reply::json(Json{{"flag", true}, {"result", entries}}));
    }

    static std::shared_ptr<ExamInfo> paper()
    {
        auto info = std::make_shared<ExamInfo>();
        info->type = ExamInfo::kExam;
        info->typeName = ExamInfo::typeNameOf(ExamInfo::kExam);
        return info;
    }

    // The list above a plain root.
    AnalysisViewController& open(std::optional<long long> activityId)
    {
        // The root below the list makes leaving visible in the stack: two controllers while the
        // list is open, one after it has closed.
        navigation_ = present(std::make_shared<kit::ViewController>());
        screen_ = std::make_shared<AnalysisViewController>();
        screen_->examInfo = paper();
        // The id is set before the push, so it is in place when the screen loads. With no id the
        // field is left untouched.
        if (activityId)
            screen_->activityId = foundation::Value(*activityId);
        navigation_->pushViewController(screen_, false);
        kit::testing::settle();
        return *screen_;
    }

    // Asks the screen's own row method instead of the table, so a row beyond the visible part can
    // be examined too.
    std::shared_ptr<kit::TableViewCell> cell(long row)
    {
        return screen_->cellForRow(*screen_->tableView(), {0, row});
    }

    // A failed assertion in here ends this helper only; the calling test is marked as failed but
    // runs on.
    void keepSnapshot(const std::string& name)
    {
        const auto path = home() / name;
        ASSERT_TRUE(kit::testing::keepSnapshot(path));
    }

    std::shared_ptr<LumoBaseNavigationController> navigation_;
    // A second owner beside the navigation stack. Popping alone does not destroy the screen; this
    // pointer has to be reset as well.
    std::shared_ptr<AnalysisViewController> screen_;
};

TEST_F(AnalysisTest, ListsTheLatestAttemptWithNumberedRowsAndContents)
{
    serve(Json::array({analysisEntry(analysisQuestion(1, 1)), analysisEntry(analysisQuestion(2, 2)),
        analysisEntry(analysisQuestion(3, 3))}));
    auto& screen = open(91);
    ASSERT_TRUE(service.waitForRequests(kAnalysisPath, 1, 10));
    // The request having reached the service does not mean its answer has been read, so the parsed
    // entries are awaited separately.
    ASSERT_TRUE(runUntil([&] { return screen.paperQuestionInfos().size() == 3; }, 10));
    kit::testing::settle();
    EXPECT_EQ(service.requests(kAnalysisPath).front().method, "GET");
    EXPECT_EQ(service.requests(kAnalysisPath).front().param("activityId"), "91");
    EXPECT_EQ(screen.title(), "答案分析");
    // The position is written into the content itself, counted from one and followed by "、": index
    // 2 becomes "3、内容3". The row's label numbers the name instead, with a dot.
    EXPECT_EQ(screen.paperQuestionInfos()[2]->examQuestionInfo->content.str(), "3、内容3");
    EXPECT_EQ(screen.paperQuestionInfos()[0]->examQuestionInfo->content.str(), "1、内容1");
    EXPECT_EQ(cell(2)->textLabel()->text(), "3.问题3");
    EXPECT_EQ(screen.tableView()->numberOfRows(0), 3);
    EXPECT_FALSE(kit::testing::alert());
    // The footer sits right below the shortened table.
    EXPECT_EQ(screen.footerView()->frame(), (kit::Rect{0, 667 - 64 - 50, 375, 50}));
    EXPECT_EQ(screen.tableView()->frame().height(), 667 - 64 - 50);
    keepSnapshot("exam_analysis_list.png");
}

TEST_F(AnalysisTest, MarksFollowTheQuestionTypeAndMarkingState)
{
    struct Case {
        const char* name;
        int type;
        Json extra;
        AnalysisViewController::Mark::Kind kind;
        // The picture's identifier for Picture, the shown score for Badge, and empty for None.
        std::string text;
    };
    using Kind = AnalysisViewController::Mark::Kind;
    // Types 1, 2 and 6 are wrong only at a userScore of 0; a missing score counts as right. Types
    // 4 and 5 go by eqrState: 1 awaits marking, 2 shows the score even when it is 0, and 0 shows
    // nothing. Types 0 and 7 get no mark, whatever the score.
    const std::vector<Case> cases = {
        {"wrong choice", 1, Json{{"userScore", 0}}, Kind::Picture, "exam_icon_wrong"},
        {"right choice", 1, Json{{"userScore", 2}}, Kind::Picture, "icon_data_select"},
        {"unscored choice", 2, Json::object(), Kind::Picture, "icon_data_select"},
        {"wrong fill-in", 6, Json{{"userScore", 0}}, Kind::Picture, "exam_icon_wrong"},
        {"awaiting", 4, Json{{"eqrState", 1}}, Kind::Picture, "exam_icon_ap"},
        {"marked", 4, Json{{"eqrState", 2}, {"userScore", 8}}, Kind::Badge, "8"},
        {"marked subjective", 5, Json{{"eqrState", 2}, {"userScore", 0}}, Kind::Badge, "0"},
        {"not marked", 4, Json{{"eqrState", 0}}, Kind::None, ""},
        {"no type", 0, Json{{"userScore", 0}}, Kind::None, ""},
        {"unknown type", 7, Json{{"userScore", 0}}, Kind::None, ""},
    };
    // All cases go into one answer, in order, so row i shows case i.
    Json entries = Json::array();
    for (std::size_t i = 0; i < cases.size(); ++i)
        entries.push_back(analysisEntry(analysisQuestion(static_cast<long long>(i + 1), cases[i].type, cases[i].extra)));
    serve(entries);
    auto& screen = open(5);
    ASSERT_TRUE(runUntil([&] { return screen.paperQuestionInfos().size() == cases.size(); }, 10));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const auto row = cell(static_cast<long>(i));
        // A reference into the cell, valid because the row is held for the whole pass.
        const auto& accessory = row->accessoryView();
        switch (cases[i].kind) {
        case Kind::None:
            EXPECT_FALSE(accessory);
            break;
        case Kind::Picture:
            ASSERT_TRUE(accessory);
            EXPECT_EQ(accessory->accessibilityIdentifier(), std::optional<std::string>(cases[i].text));
            EXPECT_EQ(accessory->frame().size, (kit::Size{20, 20}));
            break;
        case Kind::Badge: {
            // The cast gives null for a view that is no label, so the check after it proves the
            // kind of mark before its text is read.
            auto* badge = dynamic_cast<kit::Label*>(accessory.get());
            ASSERT_TRUE(badge);
            EXPECT_EQ(badge->text(), cases[i].text);
            EXPECT_EQ(badge->backgroundColor(), graphics::Color::rgb(103, 205, 58));
            EXPECT_EQ(badge->layer().cornerRadius(), 10);
            break;
        }
        }
    }
}

TEST_F(AnalysisTest, WithoutAnActivityNothingIsAskedOrShown)
{
    auto& screen = open(std::nullopt);
    // Waiting for the spinners to go gives the screen time to act; checked at once, the zero count
    // below would prove little.
    ASSERT_TRUE(runUntil([] { return spinners() == 0; }, 5));
    kit::testing::settle();
    EXPECT_EQ(service.count(kAnalysisPath), 0u);
    EXPECT_TRUE(screen.paperQuestionInfos().empty());
    EXPECT_FALSE(kit::testing::alert());
    EXPECT_TRUE(messages().empty());
}

TEST_F(AnalysisTest, EmptyResultAlertsAndItsButtonCloses)
{
    // An empty list and a missing result must end in the same alert.
    for (const Json& answer : {Json{{"flag", true}, {"result", Json::array()}}, Json{{"flag", true}}}) {
        SCOPED_TRACE(answer.dump());
        service.on("GET", kAnalysisPath, testsupport::Reply::json(answer));
        open(12);
        ASSERT_TRUE(runUntil([] { return kit::testing::alert() != nullptr; }, 10));
        const auto alert = kit::testing::alert();
        EXPECT_EQ(alert->title(), "结果分析中...");
        EXPECT_EQ(alert->message(), "稍后再来");
        // The count is fatal because the title is then read by index.
        ASSERT_EQ(alert->numberOfButtons(), 1);
        EXPECT_EQ(alert->buttonTitle(0), "知道了");
        ASSERT_TRUE(kit::testing::pressAlertButton("知道了"));
        kit::testing::settle();
        // Closing takes time on the virtual clock. Only afterwards is the stack down to its root,
        // the count of 1.
        advance(1);
        EXPECT_EQ(navigation_->viewControllers().size(), 1u);
        // Clears the way for the second answer, whose wait would otherwise be met by an alert left
        // from the first.
        kit::AlertController::dismissAll();
    }
}

TEST_F(AnalysisTest, FailedRequestKeepsTheListWithoutAlert)
{
    service.on("GET", kAnalysisPath, testsupport::Reply::withStatus(500));
    auto& screen = open(12);
    ASSERT_TRUE(service.waitForRequests(kAnalysisPath, 1, 10));
    // Either sign will do: the indicator is gone, or none is spinning. After that the failure has
    // been handled and the absence of an alert means something.
    ASSERT_TRUE(runUntil([&] { return !screen.activityIndicatorView() || spinners() == 0; }, 10));
    kit::testing::settle();
    EXPECT_TRUE(screen.paperQuestionInfos().empty());
    EXPECT_EQ(screen.tableView()->numberOfRows(0), 0);
    EXPECT_FALSE(kit::testing::alert());
    // The root and the list: a failure does not close the screen, unlike the button of the empty
    // result's alert.
    EXPECT_EQ(navigation_->viewControllers().size(), 2u);
}

TEST_F(AnalysisTest, ScreenGoneBeforeItsAnswerIsNotCalledBack)
{
    // An empty answer would alert if it reached the screen.
    auto reply = testsupport::Reply::json(Json{{"flag", true}, {"result", Json::array()}});
    // The gate keeps the answer back until it is opened, so the screen can be destroyed while its
    // request is still pending.
    testsupport::AnswerGate gate;
    service.on("GET", kAnalysisPath, gate.hold(reply));
    open(12);
    ASSERT_TRUE(service.waitForRequests(kAnalysisPath, 1, 10));
    // Taken while the screen is alive. Both owners, the stack and the fixture, must then let go
    // before it can expire.
    std::weak_ptr<AnalysisViewController> weak = screen_;
    navigation_->popViewController(false);
    screen_.reset();
    kit::testing::settle();
    // Proves that the pending request does not keep the screen alive. The answer is released only
    // after this point.
    EXPECT_TRUE(weak.expired());
    gate.open();
    kit::testing::settle();
    EXPECT_FALSE(kit::testing::alert());
}

TEST_F(AnalysisTest, RowOpensTheQuestionWithTheStoredChoices)
{
    // Options 2 and 4 carry a result and are the chosen ones. Option 1 is correct but has no
    // result, so it must not count as chosen. As positions from zero the choices are 1 and 3.
    Json options = Json::array({Json{{"id", 1}, {"content", "甲"}, {"correct", 1}},
        Json{{"id", 2}, {"content", "乙"}, {"result", "2"}, {"correct", 1}}, Json{{"id", 3}, {"content", "丙"}},
        Json{{"id", 4}, {"content", "丁"}, {"result", "4"}}});
    serve(Json::array({analysisEntry(analysisQuestion(8, 2, Json{{"examQuestionOptionVos", options},
        {"userScore", 0}, {"desc", "解析"}}))}));
    auto& screen = open(3);
    ASSERT_TRUE(runUntil([&] { return screen.paperQuestionInfos().size() == 1; }, 10));
    kit::testing::settle();
    // Here the cell comes from the table itself, since the tap needs the view that is on the
    // screen.
    auto row = screen.tableView()->cellForRow({0, 0});
    ASSERT_TRUE(row);
    ASSERT_TRUE(kit::testing::tap(*row)) << "a finger on the row";
    kit::testing::settle();
    // The push is animated; its duration has to pass on the virtual clock before the stack is
    // read.
    advance(kit::ViewController::kTransitionDuration);
    auto judge = std::dynamic_pointer_cast<LumoExamJudgeViewController>(navigation_->viewControllers().back());
    ASSERT_TRUE(judge);
    EXPECT_EQ(judge->title(), "参与考试-答案解析");
    // The question screen shares the list's question object and does not work on an equal copy.
    EXPECT_EQ(judge->questionInfo, screen.paperQuestionInfos()[0]->examQuestionInfo);
    // The same two positions are checked twice: worked out from the stored question here, and read
    // back from the drawn option buttons below.
    EXPECT_EQ(LumoExamJudgeViewController::chosenPositions(*judge->questionInfo), (std::vector<long>{1, 3}));
    const auto& view = judge->questionView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->questionViewType(), ExamQuestionView::kAnalysisMode);
    // The list was given a paper, but the question view in this display is left without one.
    EXPECT_FALSE(view->examInfo());
    ASSERT_TRUE(view->radioButtonView());
    const auto& rows = view->radioButtonView()->optionViews();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(view->radioButtonView()->getCheckRadios(), (std::vector<long>{1, 3}));
    EXPECT_EQ(judge->tableView()->numberOfRows(0), 1);
    // The row is as high as the question view reports, so the whole question fits in the single
    // row.
    EXPECT_EQ(judge->heightForRow(*judge->tableView(), {0, 0}), static_cast<double>(view->viewHeight()));
    EXPECT_EQ(judge->heightForFooter(*judge->tableView(), 0), 1.0);

    // Leaving stops any clip of the question, with the question screen as sender.
    int stops = 0;
    const auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        LumoCourseControlView::kStopNotification, [&](const foundation::Notification& n) {
            // Only a stop sent by this question screen counts. The local pointer keeps the screen
            // alive past the pop, so the address compared stays its own.
            if (n.object == foundation::NotificationObject::fromSender(judge.get()))
                ++stops;
        });
    navigation_->popViewController(false);
    kit::testing::settle();
    // The observer refers to local variables and must be removed before they go out of scope.
    foundation::NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_EQ(stops, 1);
}

TEST_F(AnalysisTest, FooterTipCarriesTheAwaitingPictureBeforeItsWord)
{
    serve(Json::array({analysisEntry(analysisQuestion(1, 4, Json{{"eqrState", 1}}))}));
    auto& screen = open(4);
    ASSERT_TRUE(runUntil([&] { return screen.paperQuestionInfos().size() == 1; }, 10));
    kit::testing::settle();
    const auto& tip = screen.tipLabel();
    ASSERT_TRUE(tip);
    const std::string text = tip->textContainer()->text();
    const auto tipStart = text.find("温馨提示:需要管理员评分后才能看到分数， ");
    // Found at 0, the tip opens the text with nothing before it.
    EXPECT_EQ(tipStart, 0u);
    EXPECT_NE(text.find("表示“暂未评卷，评卷后将显示分数"), std::string::npos);
    // Drawing places the picture in its run, right before 表示.
    keepSnapshot("exam_analysis_tip.png");
    const auto& runs = tip->textContainer()->drawRectDictionary();
    // Fatal, because the single run is read right after.
    ASSERT_EQ(runs.size(), 1u);
    // Run positions count UTF-16 units, whereas find() above counts bytes. For this Chinese text
    // the two differ, so the prefix length is converted before comparing.
    EXPECT_EQ(runs.front().storage->realRange().location, foundation::utf16Length("温馨提示:需要管理员评分后才能看到分数， "));
    // The tip ends at 365 at the latest, leaving 10 at the right edge.
    EXPECT_LE(tip->frame().x() + tip->frame().width(), 375 - 10);
    // The label is as high as its laid-out text, so the lines are drawn inside it.
    EXPECT_EQ(tip->frame().height(), tip->textContainer()->textHeight());
    auto* picture = kit::testing::findIdentifier("exam_icon_ap", screen.footerView().get());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->frame().size, (kit::Size{14, 14}));
}

// The tip's lines show whole above the screen's bottom edge: the footer is 50 high, or higher
// where the narrower screen wraps the tip onto more lines, and the table ends where it begins.
TEST_F(AnalysisTest, TheFooterHoldsEveryLineOfTheTip)
{
    serve(Json::array({analysisEntry(analysisQuestion(1, 4, Json{{"eqrState", 1}}))}));
    for (const kit::Size size : {kit::Size{375, 667}, kit::Size{320, 480}}) {
        SCOPED_TRACE(size.width);
        // Each size gets its own navigation and screen, so the layout is worked out anew for that
        // width.
        navigation_ = present(std::make_shared<kit::ViewController>(), size);
        screen_ = std::make_shared<AnalysisViewController>();
        screen_->activityId = foundation::Value(4);
        navigation_->pushViewController(screen_, false);
        ASSERT_TRUE(runUntil([&] { return screen_->paperQuestionInfos().size() == 1; }, 10));
        kit::testing::settle();
        const kit::View& footer = *screen_->footerView();
        const kit::Rect tip = screen_->tipLabel()->frame();
        const double lines = screen_->tipLabel()->textContainer()->textHeight();
        EXPECT_EQ(tip.height(), lines);
        // Together with the next check this keeps the margin free above and below the text, so no
        // line touches the footer's edges.
        EXPECT_GE(tip.y(), AnalysisViewController::kTipMargin);
        EXPECT_LE(tip.maxY(), footer.bounds().height() - AnalysisViewController::kTipMargin);
        // The height of 50 is a minimum. It gives way as soon as the text with both margins needs
        // more, and then the footer grows by exactly that much.
        EXPECT_EQ(footer.bounds().height(), std::max(50.0, lines + 2 * AnalysisViewController::kTipMargin));
        EXPECT_EQ(footer.frame().maxY(), screen_->view()->bounds().height()) << "on the screen's bottom";
        // A higher footer takes its room from the table, never from below the screen's edge.
        EXPECT_EQ(screen_->tableView()->frame().maxY(), footer.frame().y());
    }
}

// Needs no service or navigation: the cell's layout is complete on construction, before it holds a
// question.
TEST(ExamAnswerCellLayout, FixedHeaderLineAndAnswerArea)
{
    ExamAnswerCell cell;
    // Taken from the main screen, as the cell spans its full width, whatever that is.
    const double width = kit::Screen::main().size().width;
    EXPECT_EQ(cell.questionView()->frame(), (kit::Rect{0, 0, width, 65}));
    EXPECT_EQ(cell.questionView()->backgroundColor(), graphics::Color::rgb(246, 246, 246));
    EXPECT_EQ(cell.questionLabel()->frame().origin, (kit::Point{15, 24}));
    EXPECT_TRUE(cell.questionLabel()->text().empty());
    // The answer area begins where the header ends, at 65, and reaches down to 65 + 230 = 295.
    EXPECT_EQ(cell.answerView()->frame(), (kit::Rect{0, 65, width, 230}));
}

} // namespace
