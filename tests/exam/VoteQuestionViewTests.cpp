// The single-question view of surveys and votes: header, type badge, option list by mode, its
// height, and the analysis block.
#include "foundations/exam/questions/LumoRadioCustomButton.h"
#include "foundations/exam/questions/LumoVoteQuestionView.h"
#include "foundations/exam/records/ExamQuestionInfo.h"

#include "ui/views/UILabelResize.h"

#include "platform/graphics/Font.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace kit::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Builds survey and vote questions from JSON, shows them through LumoVoteQuestionView on a screen
// of a chosen width, and checks the colours, frames, selections and marks that come out. A
// question passes from voteQuestion to showQuestion, which places the view, lets the screen settle
// and hands the view back to be measured. The analysis block takes another path: a static call
// builds it from plain texts, with no question behind it. SetUp installs the picture table and
// registers the row class before a view is made.
constexpr graphics::Color kVoteGreen = graphics::Color::rgb(114, 197, 46);
constexpr graphics::Color kVoteBlue = graphics::Color::rgb(130, 186, 241);

// Each picture name has a colour of its own; with two alike, a comparison by colour could not tell
// the right mark from the wrong one.
const std::map<std::string, graphics::Color> kVotePictures{{"rush_learn_bg_abc01", graphics::Color::rgb(200, 0, 0)},
    {"rush_learn_bg_abc02", graphics::Color::rgb(0, 200, 0)}, {"rush_icon_wrong", graphics::Color::rgb(0, 0, 200)},
    {"rush_icon_right", graphics::Color::rgb(200, 200, 0)}};

// Four options "A" to "D"; `correct` and `stored` list the positions that are right and that
// carry a stored result.
std::shared_ptr<ExamQuestionInfo> voteQuestion(int type, const std::string& content, std::vector<int> correct = {},
    std::vector<int> stored = {})
{
    foundation::Json vos = foundation::Json::array();
    for (int i = 0; i < 4; ++i) {
        // Positions count from 0, so {0, 2} makes A and C right.
        const bool isCorrect = std::find(correct.begin(), correct.end(), i) != correct.end();
        const bool isStored = std::find(stored.begin(), stored.end(), i) != stored.end();
        // The ids run from 10 to 13 and never equal a position, so an expected selection such as
        // {1, 3} can only mean positions. The text starts as a std::string because adding a char
        // to a bare literal would move the pointer instead of appending the letter.
        vos.push_back({{"id", 10 + i}, {"content", std::string("选项") + char('A' + i)}, {"correct", isCorrect ? 1 : 0},
            {"result", isStored ? "1" : ""}});
    }
    return ExamQuestionInfo::initWithDictionary(
        {{"questionTypeId", type}, {"content", content}, {"examQuestionOptionVos", vos}});
}

class VoteScreen : public kit::ViewController {
public:
    void viewDidLoad() override { view()->setBackgroundColor(graphics::Color::white()); }
};

class VoteQuestionViewTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        usePictures(kVotePictures);
        LumoRadioCustomButton::registerClass();
    }

    // Shows a screen of that width and the question's view on it.
    std::shared_ptr<LumoVoteQuestionView> showQuestion(const std::shared_ptr<ExamQuestionInfo>& question,
        const std::vector<long>& myAnswer, int mode, double width = 375)
    {
        auto screen = std::make_shared<VoteScreen>();
        // The screen is shown before the view is made: the view is given no width, yet is expected
        // to come out as wide as the screen.
        show(screen, {width, 667});
        auto view = LumoVoteQuestionView::initWithQuestionInfo(question, myAnswer, mode);
        // Only the origin moves. The size stays the one the view gave itself, so later checks of
        // its frame still measure its own layout.
        view->view()->setFrame({{0, 64}, view->view()->frame().size});
        screen->view()->addSubview(view->view());
        settle();
        return view;
    }

    // The row's own mark (the row of option 3 carries tag 3 itself).
    static kit::ImageView* markOf(RadioButtonView& list, std::size_t i)
    {
        // The reference cast throws std::bad_cast if a row is not a LumoRadioCustomButton. The
        // returned pointer owns nothing and is good only while the row keeps its image view.
        return dynamic_cast<LumoRadioCustomButton&>(*list.optionViews()[i]).judgeImageView().get();
    }
};

TEST_F(VoteQuestionViewTest, BadgeColourFollowsOddAndEvenTypes)
{
    struct Case {
        int type;
        const char* name;
        graphics::Color colour;
    };
    for (const Case& c : {Case{1, "单选题", kVoteGreen}, Case{2, "多选题", kVoteBlue}, Case{3, "判断题", kVoteGreen}}) {
        SCOPED_TRACE(c.type);
        auto view = showQuestion(voteQuestion(c.type, "题干"), {}, 0);
        const auto& badge = view->typeLabel();
        EXPECT_EQ(badge->text(), c.name);
        EXPECT_EQ(badge->backgroundColor(), c.colour);
        EXPECT_EQ(badge->textColor(), graphics::Color::white());
        EXPECT_EQ(badge->font(), graphics::Font::system(9));
        // The badge is 40 wide and ends at the right edge, so x is 335; its top is the header's
        // height, which puts it directly below the header.
        EXPECT_EQ(badge->frame(), (kit::Rect{375 - 40, view->headerView()->frame().height(), 40, 15}));
    }
}

TEST_F(VoteQuestionViewTest, HeaderIsTheStemPlusThirtyTwoAndTheOptionsFollowTheBadge)
{
    const std::string stem = "在以下几个城市里，你最想去哪一个城市工作和生活？请根据自己的实际情况认真选择，"
                             "选择结果只用于统计，不会公开给其他同事，谢谢你的参与和支持！";
    for (double width : {320.0, 375.0}) {
        SCOPED_TRACE(width);
        auto view = showQuestion(voteQuestion(2, stem), {}, 0, width);
        // The expected height comes from measuring the same text at the width left between two
        // margins of 16: 288 on the 320 screen and 343 on the 375 one.
        const kit::Size stemSize = UILabelResize::measuredSize(stem, width - 32, graphics::Font::system(16));
        // Guards the test itself: with a stem of one line, a header that ignored wrapping could
        // pass unnoticed.
        ASSERT_GT(stemSize.height, 2.5 * graphics::Font::system(16).lineHeight()) << "three lines at least";
        auto* stemLabel = dynamic_cast<kit::Label*>(findText(stem, view->view().get()));
        ASSERT_NE(stemLabel, nullptr);
        EXPECT_EQ(stemLabel->frame(), (kit::Rect{16, 16, width - 32, stemSize.height}));
        EXPECT_EQ(stemLabel->textColor(), graphics::Color::rgb(18, 18, 18));
        // 16 above the stem and 16 below it.
        const double header = stemSize.height + 32;
        EXPECT_EQ(view->headerView()->frame(), (kit::Rect{0, 0, width, header}));
        EXPECT_EQ(view->headerView()->backgroundColor(), graphics::Color::rgb(246, 246, 246));

        const auto options = view->radioButtonView()->view();
        // 15 is the badge's height and 22 the gap between badge and options.
        EXPECT_DOUBLE_EQ(options->frame().y(), header + 15 + 22);
        EXPECT_EQ(view->radioButtonView()->radioWidth(), static_cast<int>(width));
        // 37 is the same 15 + 22, and 10 is left below the options. The cast drops any fraction of
        // the sum, so 339.5 would give 339.
        const int expected = static_cast<int>(header + 37 + options->frame().height() + 10);
        EXPECT_EQ(view->viewHeight(), expected);
        // The frame must carry the truncated height as well, not the exact sum.
        EXPECT_EQ(view->view()->frame().size, (kit::Size{width, static_cast<double>(expected)}));
        EXPECT_EQ(view->view()->backgroundColor(), graphics::Color::white());
    }
}

TEST_F(VoteQuestionViewTest, ModesDecideSelectionMarksAndTaps)
{
    struct Case {
        int mode;
        std::vector<long> selected;
        bool touchable;
    };
    // Stored results on B and D; the user chose A and B; A and C are right.
    for (const Case& c : {Case{0, {}, true}, Case{1, {1, 3}, false}, Case{2, {0, 1}, false}, Case{3, {}, false}}) {
        SCOPED_TRACE(c.mode);
        auto view = showQuestion(voteQuestion(2, "题干", {0, 2}, {1, 3}), {0, 1}, c.mode);
        auto& list = *view->radioButtonView();
        EXPECT_THAT(list.getCheckRadios(), ::testing::ElementsAreArray(c.selected));
        EXPECT_EQ(list.canTouch(), c.touchable);
        EXPECT_DOUBLE_EQ(list.progress(), c.mode == 3 ? 0.5 : 0);
        EXPECT_EQ(list.radioSpacing(), 20);

        // Option C is in none of the expected starting selections, so a tap that took effect would
        // show in any mode. The tap itself must be delivered even where the list then ignores it.
        ASSERT_TRUE(tap(*list.optionViews()[2]));
        settle();
        if (c.touchable) {
            EXPECT_THAT(list.getCheckRadios(), ElementsAre(2));
        } else {
            EXPECT_THAT(list.getCheckRadios(), ::testing::ElementsAreArray(c.selected)) << "taps ignored";
        }
    }
}

TEST_F(VoteQuestionViewTest, AnalysisMarksChosenOptionsAndUnchosenRightOnes)
{
    // Right {0, 2} against chosen {0, 1} gives each combination once: A chosen and right, B chosen
    // and wrong, C right but not chosen, D neither.
    auto view = showQuestion(voteQuestion(2, "题干", {0, 2}), {0, 1}, 2);
    auto& list = *view->radioButtonView();
    EXPECT_TRUE(showsPicture(markOf(list, 0)->image(), "rush_icon_right"));
    EXPECT_TRUE(showsPicture(markOf(list, 1)->image(), "rush_icon_wrong"));
    EXPECT_TRUE(showsPicture(markOf(list, 2)->image(), "rush_icon_right")) << "not chosen but right";
    EXPECT_TRUE(markOf(list, 3)->image().isNull());
    // The right mark on C must not turn it into a selected option.
    EXPECT_EQ(list.radios()[2].selected, false);
    // The text colour follows the judgement and not the selection: A and C share one colour though
    // only A was chosen.
    EXPECT_EQ(dynamic_cast<kit::Label&>(*list.selectedLabels()[0]).textColor(), graphics::Color::rgb(49, 175, 5));
    EXPECT_EQ(dynamic_cast<kit::Label&>(*list.selectedLabels()[1]).textColor(), graphics::Color::rgb(246, 93, 44));
    EXPECT_EQ(dynamic_cast<kit::Label&>(*list.selectedLabels()[2]).textColor(), graphics::Color::rgb(49, 175, 5));
    // Unjudged options keep the row's plain colour: the list does not hand its text colour to
    // its rows.
    EXPECT_EQ(dynamic_cast<kit::Label&>(*list.selectedLabels()[3]).textColor(), graphics::Color::rgb(76, 76, 76));
}

TEST_F(VoteQuestionViewTest, ModeThreeLooksLikeModeOneWithoutSelection)
{
    // Both views get the same stored result on B, so only the mode can make them differ.
    auto stored = showQuestion(voteQuestion(1, "题干", {}, {1}), {}, 1);
    auto result = showQuestion(voteQuestion(1, "题干", {}, {1}), {}, 3);
    EXPECT_THAT(result->radioButtonView()->getCheckRadios(), IsEmpty());
    EXPECT_EQ(result->viewHeight(), stored->viewHeight());
    // All four rows must show the same picture, B included, although B carries the stored result.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(
            showsPicture(result->radioButtonView()->selectedImageViews()[i]->image(), "rush_learn_bg_abc01"));
}

TEST_F(VoteQuestionViewTest, AnalysisBlockHoldsTheWholeExplanation)
{
    auto screen = std::make_shared<VoteScreen>();
    show(screen, {375, 667});
    // Twelve repeats make the text wrap past three lines, which the assertion on its height below
    // confirms.
    std::string explanation;
    for (int i = 0; i < 12; ++i)
        explanation += "这一段解析说明为什么选择这个答案。";
    auto block = LumoVoteQuestionView::createAnalyseView(explanation, "AC");
    screen->view()->addSubview(block);
    settle();
    const kit::Size size = UILabelResize::measuredSize(explanation, 375 - 32, graphics::Font::system(12));
    ASSERT_GT(size.height, 3 * graphics::Font::system(12).lineHeight());
    // The body starts at 79 and 15 is left below it, so a text 60 high would give a block of 154.
    EXPECT_EQ(block->frame(), (kit::Rect{0, 0, 375, 79 + size.height + 15}));
    EXPECT_EQ(block->backgroundColor(), graphics::Color::clear());

    auto* heading = dynamic_cast<kit::Label*>(findText("参考答案：", block.get()));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->frame(), (kit::Rect{16, 21, 80, 16}));
    EXPECT_EQ(heading->font(), graphics::Font::boldSystem(16));
    auto* answer = dynamic_cast<kit::Label*>(findText("AC", block.get()));
    ASSERT_NE(answer, nullptr);
    // The answer starts at 96, where the heading ends: 16 + 80.
    EXPECT_EQ(answer->frame(), (kit::Rect{96, 21, 200, 16}));
    EXPECT_EQ(answer->textColor(), graphics::Color::rgb(255, 126, 0));
    auto* second = dynamic_cast<kit::Label*>(findText("题目解析：", block.get()));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->frame(), (kit::Rect{16, 50, 200, 16}));
    auto* body = dynamic_cast<kit::Label*>(findText(explanation, block.get()));
    ASSERT_NE(body, nullptr);
    // The headings stand at 21 and 50, each 16 high, with 13 between rows: 21 + 16 + 13 = 50 and
    // 50 + 16 + 13 = 79.
    EXPECT_EQ(body->frame().origin, (kit::Point{16, 79}));
    EXPECT_EQ(body->textColor(), graphics::Color::rgb(86, 86, 86));
}

} // namespace
