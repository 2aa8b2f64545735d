// The answering screen against the fake service: the start request and its failures, the
// progress and paging, the page checks, the directory, the practice answer switch, the swipe back
// held off, and answers surviving a killed screen (written to the table of the user and the paper
// as they are given).
#include "tests/exam/AnswerScreenTest.h"

#include "exam/answering/ExamDirectoryViewController.h"

#include "platform/foundation/values/Class.h"
#include "platform/kit/Application.h"
#include "ui/views/LumoProgressView.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/testing/Driver.h"

#include <gmock/gmock.h>

using namespace kit::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace answertest {
namespace {

// Gives these tests a suite name of their own. It does not override configure, so the flow context
// is just what open sets.
class AnswerScreenCases : public AnswerScreenTest {};

// The paper is a survey, yet the request must carry type 1; the paper's own type shows in the
// title instead.
TEST_F(AnswerScreenCases, StartsThePaperWithTypeOneWhateverItsType)
{
    // The reply has to be in place before open, which pushes the screen and waits for the pages
    // built from it.
    serve(paperOfChoices(2));
    auto info = paper(ExamInfo::kSurvey);
    open(info);
    const auto start = service.last(kStartPath);
    // User 7 and organisation 3 come from the fixture's SetUp, and 880 is kPaperId.
    EXPECT_EQ(start.param("userId"), "7");
    EXPECT_EQ(start.param("orgId"), "3");
    EXPECT_EQ(start.param("id"), "880");
    EXPECT_EQ(start.param("type"), "1");
    EXPECT_EQ(screen().title(), "调研详情");
    EXPECT_EQ(screen().numLabel()->text(), "进度 1 / 2");
}

TEST_F(AnswerScreenCases, EveryFailedStartReturnsAfterPointEightSeconds)
{
    struct Case {
        const char* name;
        std::optional<testsupport::Reply> reply;
        long long paperId;
    };
    // The "no flag" row carries a usable question, so it shows that a missing flag alone counts as
    // a failure. The last row has no reply because its paper has no id to start with.
    const std::vector<Case> cases{
        {"refused", testsupport::Reply::json(Json{{"flag", false}, {"msg", "未开始"}}), kPaperId},
        {"no flag", testsupport::Reply::json(Json{{"result", paperOfChoices(1)}}), kPaperId},
        {"server error", testsupport::Reply::withStatus(500), kPaperId},
        {"no paper id", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset of navigation_, open would push onto the previous row's stack and the
        // controller counts below would be off. Clearing the log makes the wait for one request
        // mean this row's request.
        resetKit();
        navigation_.reset();
        service.clearLog();
        if (c.reply)
            service.on("*", kStartPath, *c.reply);
        auto info = paper(ExamInfo::kExam, 60);
        // An empty value, not a zero, stands for the missing id.
        if (c.paperId == 0)
            info->id = foundation::Value();
        // Pages never come here, so waiting for them would itself report a failure.
        auto opened = open(info, 0, false);
        if (c.reply) {
            EXPECT_TRUE(service.waitForRequests(kStartPath, 1, 10));
        }
        EXPECT_TRUE(runUntil([&] { return opened->hasFailedToStart(); }, 10));
        // The two steps bracket the delay: at 0.7 s the root and the screen are both still there,
        // at 0.9 s only the root is left.
        advance(0.7);
        EXPECT_EQ(navigation_->viewControllers().size(), 2u) << "not before 0.8 s";
        advance(0.2);
        settle();
        EXPECT_EQ(navigation_->viewControllers().size(), 1u) << "back after 0.8 s";
        // `opened` keeps the screen alive after the pop, so its state can still be read.
        EXPECT_TRUE(opened->questionViews().empty());
        EXPECT_FALSE(opened->bottomView());
    }
}

TEST_F(AnswerScreenCases, AnEmptyPaperGetsNoBottomBarAndNoClock)
{
    serve(Json::array());
    // The paper has a total time of 60, so a missing clock comes from the empty list and not from
    // a paper without a time limit.
    auto opened = open(paper(ExamInfo::kExam, 60), 0, false);
    EXPECT_TRUE(runUntil([&] { return service.count(kStartPath) == 1; }, 10));
    kit::testing::settle();
    // Goes well past the 0.8 s after which a failed start returns. An empty paper is no failure,
    // so the screen has to stay.
    advance(2);
    EXPECT_FALSE(opened->bottomView());
    EXPECT_FALSE(opened->timer());
    EXPECT_EQ(navigation_->viewControllers().size(), 2u);
}

TEST_F(AnswerScreenCases, ProgressAndThePagesButtons)
{
    serve(paperOfChoices(3));
    open(paper(ExamInfo::kExam));
    EXPECT_EQ(screen().nextButton()->currentTitle(), "下一题");

    previous();
    EXPECT_EQ(screen().pageIndex(), 0) << "上一题 on the first page does nothing";
    EXPECT_THAT(screen().examAnswerInfos(), IsEmpty());

    // An option is needed before moving on, as a page without one is refused and would not be
    // committed.
    choose(0);
    next();
    EXPECT_EQ(screen().numLabel()->text(), "进度 2 / 3");
    // The bar counts the page on show, not the pages finished: on the second of three it stands at
    // 2/3 although one answer is committed.
    EXPECT_DOUBLE_EQ(screen().numProgressView()->progress(), 2.0 / 3.0);
    choose(1);
    next();
    EXPECT_EQ(screen().numLabel()->text(), "进度 3 / 3");
    EXPECT_EQ(screen().nextButton()->currentTitle(), "提交");
    // Pages one and two were committed as they were left; the last page is not yet in the list.
    EXPECT_EQ(screen().examAnswerInfos().size(), 2u);

    // Returning to the second page takes its commit out and leaves that of the first, so moving on
    // again adds the page once and not twice.
    previous();
    EXPECT_EQ(screen().pageIndex(), 1);
    EXPECT_EQ(screen().examAnswerInfos().size(), 1u) << "going back withdraws the page's commit";
    EXPECT_EQ(screen().nextButton()->currentTitle(), "下一题");
}

// The first page is also the last, so the button must read as submit from the start and not just
// after paging.
TEST_F(AnswerScreenCases, OneQuestionShowsSubmitAtOnce)
{
    serve(paperOfChoices(1));
    open(paper(ExamInfo::kExam));
    EXPECT_EQ(screen().numLabel()->text(), "进度 1 / 1");
    EXPECT_EQ(screen().nextButton()->currentTitle(), "提交");
    choose(0);
    next();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->tag(), ExamAnswerViewController::kConfirmTag);
    EXPECT_EQ(alert()->title(), "温馨提示");
    EXPECT_EQ(alert()->message(), "确认提交？");
    EXPECT_EQ(alert()->buttonTitle(0), "确定");
    EXPECT_EQ(alert()->buttonTitle(1), "取消");
    // The page was committed before the question was asked, which is why cancelling has to take it
    // back. A second press then starts from an uncommitted page.
    pressAlertButton("取消");
    EXPECT_THAT(screen().examAnswerInfos(), IsEmpty()) << "cancelling withdraws the last page";
}

TEST_F(AnswerScreenCases, RefusedPagesStayWithTheirToast)
{
    struct Case {
        const char* name;
        unsigned long paperType;
        Json entries;
        // Run after open, since choosing an option acts on the page on show.
        std::function<void()> answer;
        const char* toast;
    };
    const auto nothing = [] {};
    // Every paper here has a second question, so an accepted page would move on to index 1.
    // Staying at 0 therefore proves the refusal, which a one-question paper could not show.
    const std::vector<Case> cases{
        {"exam, no option", ExamInfo::kExam, paperOfChoices(2), nothing, "有检测题未完成，不能交卷"},
        {"practice, no option", ExamInfo::kPractice, paperOfChoices(2), nothing, "请先选择答题选项"},
        {"multiple, one option", ExamInfo::kExam,
            Json::array({entry(question(102, 2, 3, Json::array({option(21, true), option(22), option(23)}))),
                entry(question(103, 5, 1))}),
            [this] { choose(0); }, "多选题至少要选择两选项！"},
        {"written, empty", ExamInfo::kExam, Json::array({entry(question(104, 4, 1)), entry(question(105, 5, 1))}),
            nothing, "作答内容不能为空"},
        {"fill-in, every blank empty", ExamInfo::kExam,
            Json::array({entry(question(106, 6, 1, Json::array(), Json{{"content", "填$spaces$和$spaces$"}})),
                entry(question(105, 5, 1))}),
            nothing, "作答内容不能为空"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The toast is matched as the complete list of messages, so a row has to begin without
        // those of the row before.
        resetKit();
        navigation_.reset();
        serve(c.entries);
        open(paper(c.paperType));
        c.answer();
        next();
        EXPECT_EQ(screen().pageIndex(), 0);
        EXPECT_THAT(messages(), ElementsAre(c.toast));
        EXPECT_THAT(screen().examAnswerInfos(), IsEmpty());
    }
}

TEST_F(AnswerScreenCases, OneFilledBlankAndAnEmptySubjectivePagePass)
{
    serve(Json::array({entry(question(106, 6, 1, Json::array(), Json{{"content", "填$spaces$和$spaces$"}})),
        entry(question(105, 5, 1)), entry(question(107, 5, 1))}));
    open(paper(ExamInfo::kExam));
    // fill skips empty texts, so the first blank is never touched. One filled blank is enough to
    // pass.
    fill({"", "x"});
    next();
    EXPECT_EQ(screen().pageIndex(), 1);
    // The subjective page is left without any input. The third question keeps this press an
    // ordinary step forward and not a submission.
    next();
    EXPECT_EQ(screen().pageIndex(), 2);
    // The separator in front of "x" keeps the place of the empty first blank; without it "x" would
    // read as the answer to that blank.
    EXPECT_EQ(screen().examAnswerInfos().at(0)["probResult"], "@lu$mo@x");
}

TEST_F(AnswerScreenCases, TheDirectoryCountsAnsweredChoicePagesOnly)
{
    serve(paperOfEachType());
    open(paper(ExamInfo::kExam));
    answerRight(); // page 0, single
    next();
    choose(0); // page 1, multiple, one option: answered for the directory, not yet committable
    // Item type 3 stands for any item other than the directory's; the screen must stay on top.
    screen().clickBarButtonItem(*std::make_shared<kit::Button>(), 3);
    settle();
    EXPECT_EQ(navigation_->topViewController().get(), &screen()) << "other items do nothing";
    screen().clickBarButtonItem(*std::make_shared<kit::Button>(), ExamAnswerViewController::kDirectoryItemType);
    settle();
    auto* directory = dynamic_cast<ExamDirectoryViewController*>(navigation_->topViewController().get());
    ASSERT_TRUE(directory);
    EXPECT_EQ(directory->qustionInfos().size(), 6u);
    // These are page positions, not question ids. Page 1 counts with a single option, although it
    // would be refused by the page check, because the directory asks whether something is chosen
    // and not whether it can be committed.
    EXPECT_THAT(directory->selectedQuestions(), ElementsAre(0, 1));
    navigation_->popViewController(false);
    settle();
    EXPECT_EQ(screen().pageIndex(), 1) << "back from the directory, the page stays";
    // Opening the directory commits nothing: the one entry is page 0, which was left by the next
    // button.
    EXPECT_EQ(screen().examAnswerInfos().size(), 1u);
}

TEST_F(AnswerScreenCases, ThePracticeSwitchKeepsOptionsTextsAndBlanks)
{
    serve(Json::array({entry(question(104, 4, 1, Json::array(), Json{{"refrence", "参考"}})),
        entry(question(106, 6, 1, Json::array(), Json{{"content", "填$spaces$和$spaces$"}, {"refrence", "a@lu$mo@b"}})),
        entry(question(101, 1, 1, Json::array({option(11, true), option(12)})))}));
    open(paper(ExamInfo::kPractice));
    ASSERT_TRUE(screen().answerButton());
    // The same button goes both ways, so two presses lead from answering to the analysis and back.
    const auto toggle = [&] {
        tap(*screen().answerButton());
        settle();
    };

    write("我的观点");
    toggle();
    EXPECT_EQ(page().questionViewType(), ExamQuestionView::kAnalysisMode);
    EXPECT_EQ(page().TextView()->text(), "我的观点");
    toggle();
    EXPECT_EQ(page().questionViewType(), ExamQuestionView::kAnsweringMode);
    EXPECT_EQ(page().TextView()->text(), "我的观点");
    EXPECT_TRUE(page().TextView()->isEditable());
    next();

    // "z" differs from the reference "b" on purpose: if the analysis left its own text in the
    // fields, the second blank would come back as "b".
    fill({"a", "z"});
    toggle();
    toggle();
    std::vector<std::string> texts;
    for (const auto& field : blanks())
        texts.push_back(field->text());
    EXPECT_THAT(texts, ElementsAre("a", "z"));
    next();

    // The wrong option is chosen so that a kept choice cannot be mistaken for the right one marked
    // by the analysis. Its id 12 must be the one committed below.
    choose(1);
    toggle();
    toggle();
    EXPECT_THAT(page().radioButtonView()->getCheckRadios(), ElementsAre(1));
    // This is the last page, so the press commits it and then asks. The list is read while the
    // question is open, because cancelling would withdraw the third entry.
    next();
    ASSERT_TRUE(alert());
    const auto& committed = screen().examAnswerInfos();
    ASSERT_EQ(committed.size(), 3u);
    EXPECT_EQ(committed[0]["probResult"], "我的观点");
    EXPECT_EQ(committed[1]["probResult"], "a@lu$mo@z");
    EXPECT_EQ(committed[2]["optionIds"], Json::array({12}));
}

TEST_F(AnswerScreenCases, AKilledScreenLeavesEveryAnswerForTheNextOne)
{
    serve(Json::array({entry(question(101, 1, 1, Json::array({option(11, true), option(12)}))),
        entry(question(104, 4, 1)),
        entry(question(106, 6, 1, Json::array(), Json{{"content", "填$spaces$和$spaces$"}})),
        entry(question(107, 5, 1))}));
    open(paper(ExamInfo::kExam, 600));
    choose(1);
    next();
    write("写下的");
    next();
    // Page 3 is typed into and left to rest, never committed.
    const auto fields = blanks();
    typeInto(*fields[0], "p");
    typeInto(*fields[1], "q");
    // Neither field has ended editing, so the resting time after the last input is what must bring
    // the texts into the table. The two commits checked next show that this happens without
    // committing the page.
    advance(1.1);
    EXPECT_EQ(screen().examAnswerInfos().size(), 2u);

    // The kill: no leave path runs, the screen and the store's connections go.
    resetKit();
    screen_.reset();
    navigation_.reset();
    // The screen and its connections are gone, so the next screen can get the answers from the
    // table alone.
    storage::Database::closeIdleConnections();

    open(paper(ExamInfo::kExam, 600));
    EXPECT_THAT(page().radioButtonView()->getCheckRadios(), ElementsAre(1));
    // The first page is on show, yet the later ones already hold their answers: restoring happens
    // for the whole paper on opening, not when a page is reached.
    EXPECT_EQ(screen().questionViews()[1]->TextView()->text(), "写下的");
    std::vector<std::string> texts;
    // Asks page 3 directly, since the fixture's blanks() reads the page on show, which is the
    // first.
    screen().questionViews()[2]->blankView()->enumerateTextFieldStorageUseBlock(
        [&texts](const auto&, const std::vector<std::string>& all) { texts = all; });
    EXPECT_THAT(texts, ElementsAre("p", "q"));

    // Another user, or another paper, sees none of it.
    resetKit();
    screen_.reset();
    navigation_.reset();
    // Same paper and same question ids, so just the user tells the stored answers apart.
    signIn(8);
    open(paper(ExamInfo::kExam, 600));
    EXPECT_THAT(page().radioButtonView()->getCheckRadios(), IsEmpty());
    resetKit();
    screen_.reset();
    navigation_.reset();
    // Back to the first user, whose answer to question 101 is stored under paper 880. Paper 881
    // serves the same question, so a lookup by user and question alone would wrongly find it.
    signIn(kUserId);
    open(paper(ExamInfo::kExam, 600, kPaperId + 1));
    EXPECT_THAT(page().radioButtonView()->getCheckRadios(), IsEmpty());
}

TEST_F(AnswerScreenCases, TheOptionChosenAndResigningActiveWriteThePageOnShow)
{
    serve(Json::array({entry(question(101, 1, 1, Json::array({option(11, true), option(12)}))),
        entry(question(104, 4, 1))}));
    open(paper(ExamInfo::kExam));
    choose(0);
    // Read from the table right after the tap, before any paging, so it was the choice itself that
    // wrote the answer.
    auto stored = LumoExamContentAnswerInfo::clickAnswerParaNumber(foundation::Value(101), foundation::Value(kPaperId));
    ASSERT_TRUE(stored);
    ASSERT_TRUE(stored->optionIds);
    EXPECT_EQ(stored->optionIds->size(), 1u);
    EXPECT_TRUE(screen().examAnswerInfos().empty()) << "written by question, not committed";
    next();

    ASSERT_TRUE(page().TextView());
    // The text is set without ending the edit, and the page is not left. The notification that the
    // application is about to go inactive is then expected to save it.
    page().TextView()->setText("未结束的");
    foundation::NotificationCenter::defaultCenter().post(kit::Application::WillResignActiveNotification);
    stored = LumoExamContentAnswerInfo::clickAnswerParaNumber(foundation::Value(104), foundation::Value(kPaperId));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->probResult.str(), "未结束的");
}

TEST_F(AnswerScreenCases, LeavingAsksByPaperTypeAndKeepsTheTable)
{
    struct Case {
        unsigned long type;
        const char* message;
    };
    // The message depends on the paper type. The rows differ in nothing else, so one walk through
    // cancel and leave serves them all.
    for (const Case& c : {Case{ExamInfo::kExam, "您还未完成考试，退出将无法获得分数，确定要退出？"},
             Case{ExamInfo::kPractice, "当前练习还未完成，将无任何分数哦"},
             Case{ExamInfo::kSurvey, "当前调研还未完成，退出将自动放弃哦，确定退出？"},
             Case{ExamInfo::kVote, "您还未完成投票，退出将无法获得分数，确定要退出？"}}) {
        SCOPED_TRACE(c.type);
        resetKit();
        navigation_.reset();
        serve(paperOfChoices(2));
        open(paper(c.type));
        choose(0);
        next();
        screen().clickBackBarButtonItem(*std::make_shared<kit::Button>());
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->tag(), ExamAnswerViewController::kLeaveTag);
        EXPECT_EQ(alert()->message(), c.message);
        // Cancelling keeps the root and the screen on the stack, and the back item must be able to
        // ask again afterwards.
        pressAlertButton("取消");
        EXPECT_EQ(navigation_->viewControllers().size(), 2u);
        screen().clickBackBarButtonItem(*std::make_shared<kit::Button>());
        pressAlertButton("确定退出");
        advance(1);
        settle();
        EXPECT_EQ(navigation_->viewControllers().size(), 1u);
        // Question 201 is the first one of paperOfChoices. Leaving gives up the attempt but not
        // the stored answers, so the paper can be taken up again with them.
        EXPECT_TRUE(hasStoredAnswer(201));
    }
}

TEST_F(AnswerScreenCases, TheSwipeBackNeverLeavesThePaperButLeavesTheScreensAboveIt)
{
    serve(paperOfChoices(2));
    open(paper(ExamInfo::kExam, 600));
    choose(0);
    next();
    // The swipe must be ignored altogether: no question is asked, the page stays at 1 and its one
    // commit is not withdrawn.
    swipeBack(*navigation_);
    EXPECT_EQ(navigation_->topViewController().get(), &screen()) << "only the back item leaves";
    EXPECT_FALSE(alert());
    EXPECT_EQ(screen().pageIndex(), 1);
    EXPECT_EQ(screen().examAnswerInfos().size(), 1u);

    screen().clickBarButtonItem(*std::make_shared<kit::Button>(), ExamAnswerViewController::kDirectoryItemType);
    settle();
    ASSERT_TRUE(dynamic_cast<ExamDirectoryViewController*>(navigation_->topViewController().get()));
    // The swipe is held off for the paper alone, so a screen above it can still be swiped away.
    // The swipe after that checks that the hold is back once the paper is on top again.
    swipeBack(*navigation_);
    EXPECT_EQ(navigation_->topViewController().get(), &screen()) << "the directory is swiped away";
    swipeBack(*navigation_);
    EXPECT_EQ(navigation_->topViewController().get(), &screen()) << "and the paper stays after it";

    screen().clickBackBarButtonItem(*std::make_shared<kit::Button>());
    pressAlertButton("确定退出");
    advance(1);
    settle();
    ASSERT_EQ(navigation_->viewControllers().size(), 1u);
    // A plain screen on the same navigation controller shows that leaving the paper gives the
    // gesture back. Were it still held, the two controllers would remain.
    navigation_->pushViewController(std::make_shared<kit::ViewController>(), false);
    settle();
    swipeBack(*navigation_);
    EXPECT_EQ(navigation_->viewControllers().size(), 1u) << "the swipe works again once the paper is left";
}

} // namespace
} // namespace answertest

namespace answertest {
namespace {

TEST_F(AnswerScreenCases, LaunchersReachTheScreenByName)
{
    // The class is looked up by its name as text, so renaming it without its registration breaks
    // callers without a compile error. It must also be creatable from there and known as a
    // subclass of the refreshing table screen.
    const auto* named = foundation::Class::named("ExamAnswerViewController");
    ASSERT_TRUE(named);
    ASSERT_TRUE(named->canCreate());
    EXPECT_TRUE(std::dynamic_pointer_cast<ExamAnswerViewController>(named->create()));
    const auto* base = foundation::Class::named("RefreshTableViewController");
    ASSERT_TRUE(base);
    EXPECT_TRUE(named->isSubclassOf(*base));
}

TEST_F(AnswerScreenCases, TheTableFollowsTheKeyboard)
{
    serve(Json::array({entry(question(104, 4, 1)), entry(question(105, 5, 1))}));
    open(paper(ExamInfo::kExam));
    const double height = screen().tableView()->frame().height();
    // At rest the table is 667 - 64 - 60 - 50 = 493 high.
    EXPECT_DOUBLE_EQ(height, 667 - 64 - 60 - 50);
    screen().keyboardWillShowWithKeyboardHeight(216, 0.25);
    // With the keyboard up the 50 is no longer taken off: 667 - 216 - 60 - 64 = 327. The table
    // thus shrinks by 166 and not by the keyboard's full 216.
    EXPECT_DOUBLE_EQ(screen().tableView()->frame().height(), 667 - 216 - 60 - 64);
    // Hiding has to restore the height at rest exactly. Adding the 216 back to the current height
    // would give 543, which is 50 too much.
    screen().keyboardWillHideWithDuration(0.25);
    EXPECT_DOUBLE_EQ(screen().tableView()->frame().height(), height);
}

} // namespace
} // namespace answertest
