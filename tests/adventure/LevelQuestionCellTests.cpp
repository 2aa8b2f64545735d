// The level question card: earlier answers restored from the content's answer table (only the
// question's own records), the test switch, the analysis panel's correct-answer line and marks,
// the fixed answers of analysis mode, its layout at 320 points, and pictures of every type.
#include "tests/adventure/LevelPlayTest.h"

#include "adventure/play/LumoAdvantureContentExamCell.h"

#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "ui/controls/LumoOptionLetters.h"

#include "platform/kit/Label.h"
#include "platform/kit/testing/Driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace advanturetest {
namespace {

using foundation::Json;
using Cell = LumoAdvantureContentExamCell;

// The tests build a card straight from a question, an optional own answer, a mode and an optional
// content, then read its parts back. Answering cards take earlier answers from rows that save()
// writes for the signed-in user, so those rows must exist before the card is built. Analysis cards
// take theirs from the question's JSON or from the own answer passed in. Checks of frames,
// visibility and taps need the card on the host screen first, through lay().
class LevelQuestionCellTest : public LevelPlayTest {
protected:
    // Only the middle option is correct, and ids differ from positions. Id 8 sits at position 1,
    // so a saved {8} must come back as checked {1}, and the correct-answer line must read "B".
    static Json choiceOptions()
    {
        return Json::array({option(7, "立即报警并组织人员疏散", false), option(8, "切断电源后使用灭火器", true),
            option(9, "继续工作", false)});
    }

    // Gives positions, not option ids. A card with no option group gives an empty list, just like
    // a group with nothing chosen, so the same table can hold written and fill-in questions.
    static std::vector<long> checked(const Cell& cell)
    {
        return cell.radioButtonView() ? cell.radioButtonView()->getCheckRadios() : std::vector<long>{};
    }
};

// The fatal asserts inside save() leave only save() itself. If a row can't be written, the failure
// is recorded but this test runs on, so look at the first failure before the later ones.
TEST_F(LevelQuestionCellTest, AnsweringRestoresOnlyTheQuestionsOwnSavedAnswer)
{
    // Question 11's choice, and rows of question 12 and of another content that must not count.
    save(11, "", {8});
    // Ids 7 and 9 are not among question 12's own options (8 and 70), so its card must stay
    // unchecked. Question 13 does have an option 7 and no row, so reading this row for the wrong
    // question would check its position 0.
    save(12, "", {7, 9});
    // Same question, different content. The cards below use content 501, so question 11 must show
    // position 1 from id 8, and not position 2 from id 9.
    save(11, "", {9}, 777);
    // The separator splits this into two parts, while the type 6 stem has three blanks. The parts
    // fill the blanks in order and the third stays empty.
    save(21, "红@lu$mo@绿");
    save(31, "先确认现场安全");
    save(41, "");
    // Question 51 has this row but the table below asks question 52, so any text in that card
    // would have come from another question's answer.
    save(51, "另一道题的观点");

    struct Case {
        const char* name;
        std::shared_ptr<ExamQuestionInfo> question;
        std::vector<long> checked;
        std::vector<std::string> blanks;
        std::string text;
    };
    const Case cases[] = {
        {"single choice", question(11, 1, {{"examQuestionOptionVos", choiceOptions()}}), {1}, {}, ""},
        {"multiple choice, other question's ids",
            question(12, 2, {{"examQuestionOptionVos", {option(8, "手套", true), option(70, "头盔", true)}}}), {}, {},
            ""},
        {"judge without a record",
            question(13, 3, {{"examQuestionOptionVos", {option(7, "对", true), option(8, "错", false)}}}), {}, {}, ""},
        {"fill-in of three blanks restoring two", question(21, 6), {}, {"红", "绿", ""}, ""},
        {"written", question(31, 4), {}, {}, "先确认现场安全"},
        {"written with an empty saved answer", question(41, 4), {}, {}, ""},
        {"subjective without a record", question(52, 5), {}, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The own answer is null here, so whatever the card restores can only come from the answer
        // table.
        const auto cell = Cell::initWithQuestionInfo(c.question, nullptr, Cell::kAnsweringMode, content());
        EXPECT_EQ(checked(*cell), c.checked);
        EXPECT_EQ(blankTexts(*cell), c.blanks);
        if (cell->TextView()) {
            EXPECT_EQ(cell->TextView()->text(), c.text);
            EXPECT_TRUE(cell->TextView()->isEditable());
            ASSERT_TRUE(cell->placeholderLabel());
            EXPECT_EQ(cell->placeholderLabel()->text(), "请输入你的观点...");
            // The text is already restored when the card is built. Laying it on the host screen
            // serves the visibility check that follows.
            lay(cell);
            EXPECT_EQ(kit::testing::isVisible(*cell->placeholderLabel()), c.text.empty()) << "only while empty";
        }
        if (cell->radioButtonView())
            EXPECT_TRUE(cell->radioButtonView()->canTouch());
    }

    // Without a content (or a user) nothing is read.
    const auto loose = Cell::initWithQuestionInfo(question(11, 1, {{"examQuestionOptionVos", choiceOptions()}}), nullptr,
        Cell::kAnsweringMode, nullptr);
    // Question 11's row in content 501 is still there, so the empty result is due to the null
    // content alone.
    EXPECT_TRUE(checked(*loose).empty());
    // Signing out comes last because the cases above need user 42. Question 31 has a saved text
    // and the content is given, so only the missing user can keep the box empty. SetUp signs the
    // user in again for the next test.
    LoginResultInfo::sharedLoginResult()->userId = foundation::Number();
    const auto signedOut = Cell::initWithQuestionInfo(question(31, 4), nullptr, Cell::kAnsweringMode, content());
    EXPECT_EQ(signedOut->TextView()->text(), "");
}

TEST_F(LevelQuestionCellTest, TestSwitchPreselectsOnlyWhileAnswering)
{
    auto firstPage = std::make_shared<LumoFirstPageConfig>();
    // The test keeps its own pointer to the configuration it hands over, so it can turn the switch
    // off further down without setting the configuration again.
    firstPage->isTest = true;
    LumoConfig::sharedConfig().setFirstPageConfig(firstPage);
    struct Case {
        int type;
        unsigned long mode;
        std::vector<long> checked;
    };
    // Preselection does not follow the correct answer: single choice takes position 0 although
    // position 1 is correct, and multiple choice takes all three. Judge questions and both
    // analysis cases stay unchecked.
    const Case cases[] = {
        {1, Cell::kAnsweringMode, {0}},
        {2, Cell::kAnsweringMode, {0, 1, 2}},
        {3, Cell::kAnsweringMode, {}},
        {1, Cell::kAnalysisMode, {}},
        {2, Cell::kAnalysisMode, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " mode " << c.mode);
        const auto cell = Cell::initWithQuestionInfo(
            question(60 + c.type, c.type, {{"examQuestionOptionVos", choiceOptions()}}), nullptr, c.mode, nullptr);
        EXPECT_EQ(checked(*cell), c.checked);
    }
    firstPage->isTest = false;
    EXPECT_TRUE(checked(*Cell::initWithQuestionInfo(
                    question(61, 1, {{"examQuestionOptionVos", choiceOptions()}}), nullptr, Cell::kAnsweringMode, nullptr))
                    .empty());
}

TEST_F(LevelQuestionCellTest, AnalysisShowsTheCorrectAnswerLine)
{
    // Thirty options run past Z. Positions 1, 26 and 29 are correct, giving B, AA and AD, which
    // join without a separator to "BAAAD".
    Json many = Json::array();
    for (int i = 0; i < 30; ++i)
        many.push_back(option(100 + i, "选项" + std::to_string(i), i == 1 || i == 26 || i == 29));
    struct Case {
        const char* name;
        std::shared_ptr<ExamQuestionInfo> question;
        std::string answer;
    };
    // Letters follow the position of the correct options, not their ids. Written and fill-in
    // references are split at the separator and joined with "、", and an empty part is dropped, so
    // three parts with an empty middle show as two.
    const Case cases[] = {
        {"single choice", question(1, 1, {{"examQuestionOptionVos", choiceOptions()}}), "B"},
        {"multiple choice",
            question(2, 2, {{"examQuestionOptionVos", {option(1, "甲", true), option(2, "乙", false), option(3, "丙", true)}}}),
            "AC"},
        {"thirty options", question(3, 2, {{"examQuestionOptionVos", many}}), "BAAAD"},
        {"written with an empty reference", question(4, 4, {{"refrence", ""}}), ""},
        {"written", question(5, 4, {{"refrence", "检测气体@lu$mo@通风"}}), "检测气体、通风"},
        {"fill-in with an empty part", question(6, 6, {{"refrence", "二氧化碳@lu$mo@@lu$mo@断电"}}), "二氧化碳、断电"},
        {"subjective", question(7, 5, {{"refrence", "无"}}), ""},
        {"subjective with a correct option", question(8, 5, {{"examQuestionOptionVos", {option(1, "甲", true)}}}), "A"},
    };
    EXPECT_EQ(LumoOptionLetters::letterAtIndex(29), "AD");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cell = Cell::initWithQuestionInfo(c.question, nullptr, Cell::kAnalysisMode, nullptr);
        EXPECT_EQ(cell->correctAnswerText(), c.answer);
        ASSERT_TRUE(cell->analyseView());
        lay(cell);
        // The search is limited to the analysis panel, so text elsewhere on the card can't satisfy
        // it. With an empty answer the label must still be there on its own.
        EXPECT_TRUE(kit::testing::findText("正确答案：" + c.answer, cell->analyseView().get()));
        EXPECT_TRUE(kit::testing::findText("答案解析：", cell->analyseView().get()));
        EXPECT_EQ(cell->correctAnswerText().find('?'), std::string::npos);
    }
}

TEST_F(LevelQuestionCellTest, AnalysisFixesTheUsersAnswerAndMarksOptions)
{
    // The four options cover each pairing of correct and chosen: chosen and right, chosen and
    // wrong, right but missed, and neither. Only the last stays unjudged; the missed one is marked
    // right without being selected.
    const auto choice = question(1, 2,
        {{"examQuestionOptionVos",
            {option(1, "手套", true, "1"), option(2, "拖鞋", false, "2"), option(3, "护目镜", true), option(4, "围巾", false)}}});
    const auto cell = Cell::initWithQuestionInfo(choice, nullptr, Cell::kAnalysisMode, content());
    const auto& radios = cell->radioButtonView()->radios();
    ASSERT_EQ(radios.size(), 4u);
    EXPECT_TRUE(radios[0].selected);
    EXPECT_EQ(radios[0].right, 1);
    EXPECT_TRUE(radios[1].selected);
    EXPECT_EQ(radios[1].right, 0);
    EXPECT_FALSE(radios[2].selected) << "the right answer missed is shown right, not chosen";
    EXPECT_EQ(radios[2].right, 1);
    EXPECT_FALSE(radios[3].selected);
    EXPECT_EQ(radios[3].right, LumoRadioOptionState::kNotJudged);
    EXPECT_FALSE(cell->radioButtonView()->canTouch());
    lay(cell);
    // The tap itself must be delivered, or the next check would prove nothing. Had the card
    // accepted it, the list would be {0, 1, 3}.
    ASSERT_TRUE(kit::testing::tap(*cell->radioButtonView()->optionViews()[3]));
    EXPECT_EQ(checked(*cell), (std::vector<long>{0, 1})) << "analysis refuses taps";

    struct Case {
        const char* name;
        std::shared_ptr<ExamQuestionInfo> question;
        Json myAnswer;
        std::string text;
        std::vector<std::string> blanks;
        bool editable;
    };
    // Both fields are filled with different texts to show which one is used. Without an own text,
    // a written card falls back to "result", while a fill-in card falls back to the parts of
    // "refrence".
    const Json reference{{"refrence", "二氧化碳@lu$mo@水@lu$mo@断电"}, {"result", "服务器的回答"}};
    const Case cases[] = {
        {"written, own answer", question(4, 4, reference), Json{{"probResult", "我的回答"}}, "我的回答", {}, false},
        {"written, no own answer", question(4, 4, reference), nullptr, "服务器的回答", {}, false},
        {"written, answer without text", question(4, 4, reference), Json{{"optionIds", Json::array()}}, "服务器的回答",
            {}, false},
        {"subjective keeps its box", question(5, 5, reference), Json{{"probResult", "我的回答"}}, "", {}, true},
        {"fill-in, own two parts", question(6, 6, reference), Json{{"probResult", "干粉@lu$mo@泡沫"}}, "",
            {"干粉", "泡沫", ""}, false},
        {"fill-in, reference", question(6, 6, reference), nullptr, "", {"二氧化碳", "水", "断电"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto analysed = Cell::initWithQuestionInfo(c.question, c.myAnswer, Cell::kAnalysisMode, nullptr);
        EXPECT_EQ(blankTexts(*analysed), c.blanks);
        if (analysed->TextView()) {
            EXPECT_EQ(analysed->TextView()->text(), c.text);
            // Subjective is the exception: its box stays empty and editable even in analysis,
            // although an own answer is passed in.
            EXPECT_EQ(analysed->TextView()->isEditable(), c.editable);
        }
        if (analysed->blankView())
            analysed->blankView()->enumerateTextFieldStorageUseBlock(
                [](const std::vector<std::shared_ptr<LumoExamTextField>>& fields, const std::vector<std::string>&) {
                    for (const auto& field : fields)
                        EXPECT_FALSE(field->isEnabled());
                });
    }
}

TEST_F(LevelQuestionCellTest, CardLayoutAt320Points)
{
    const auto answering = Cell::initWithQuestionInfo(
        question(11, 1, {{"examQuestionOptionVos", choiceOptions()}}), nullptr, Cell::kAnsweringMode, content());
    lay(answering);
    const std::string dumped = kit::testing::dump(*answering);
    SCOPED_TRACE(dumped);
    // The screen is 320 wide, and a margin of 15 on both sides leaves 290. The cell is 20 taller
    // than its content: 10 above the container and 10 below.
    EXPECT_EQ(answering->containerView()->frame(), (kit::Rect{15, 10, 290, static_cast<double>(answering->viewHeight())}));
    EXPECT_EQ(answering->frame().height(), answering->viewHeight() + 20);
    EXPECT_EQ(answering->badgeView()->frame(), (kit::Rect{247, 0, 43, 17})) << "top-right corner of the card";
    EXPECT_EQ(answering->titleLabel()->frame().origin, (kit::Point{15, 18}));
    EXPECT_EQ(answering->titleLabel()->frame().width(), 260);
    // The title starts at 18, and 28 adds a gap of 10 below it; 15 more leads to the options. A
    // title 20 high would put them at 63.
    const double optionsTop = answering->titleLabel()->frame().height() + 28 + 15;
    EXPECT_EQ(answering->radioButtonView()->view()->frame().origin, (kit::Point{0, optionsTop}));
    EXPECT_EQ(answering->radioButtonView()->view()->frame().width(), 290);
    // viewHeight is a whole number, so the fractional heights are cut to int before comparing,
    // here and below.
    EXPECT_EQ(static_cast<int>(answering->cardView()->frame().height()), answering->viewHeight())
        << "no panel while answering";
    EXPECT_EQ(answering->viewHeight(), static_cast<int>(optionsTop + answering->radioButtonView()->view()->frame().height() + 15));
    EXPECT_THAT(dumped, testing::HasSubstr("(15,10,290,"));
    EXPECT_THAT(dumped, testing::HasSubstr("(247,0,43,17)"));
    EXPECT_THAT(dumped, testing::HasSubstr("切断电源后使用灭火器"));
    // Answering takes taps.
    EXPECT_TRUE(checked(*answering).empty());
    ASSERT_TRUE(kit::testing::tap(*answering->radioButtonView()->optionViews()[2]));
    EXPECT_EQ(checked(*answering), (std::vector<long>{2}));

    const auto written = Cell::initWithQuestionInfo(question(31, 4, {{"description", "先通风，再检测。"}}), nullptr,
        Cell::kAnalysisMode, nullptr);
    lay(written);
    const double cardHeight = written->cardView()->frame().height();
    EXPECT_EQ(written->TextView()->frame(),
        (kit::Rect{10, written->titleLabel()->frame().height() + 28 + 15, 270, 80}));
    EXPECT_EQ(cardHeight, written->TextView()->frame().maxY() + 15);
    // In analysis the panel starts 15 below the card and viewHeight runs to the panel's end. With
    // a card 200 high the panel starts at 215, and the hangers, 15 high from -15, fill the gap
    // exactly.
    EXPECT_EQ(written->analyseView()->frame().origin, (kit::Point{0, cardHeight + 15}));
    EXPECT_EQ(written->viewHeight(), static_cast<int>(written->analyseView()->frame().maxY()));
    const std::string panel = kit::testing::dump(*written->analyseView());
    EXPECT_THAT(panel, testing::HasSubstr("(20,-15,2,15)")) << "hangers reach up into the gap";
    EXPECT_THAT(panel, testing::HasSubstr("(270,-15,2,15)"));
    EXPECT_THAT(panel, testing::HasSubstr("(15,10,200,20)"));
}

TEST_F(LevelQuestionCellTest, PicturesOfEveryType)
{
    // The content is passed to each card below, so questions 11 and 31 are pictured with these
    // answers restored. Questions 12, 13, 32 and 33 have no row here.
    save(11, "", {8});
    save(31, "进入前先通风，检测氧气和有毒气体浓度，并安排专人监护。");
    const Json judge = Json::array({option(1, "正确", true), option(2, "错误", false)});
    struct Case {
        const char* picture;
        std::shared_ptr<ExamQuestionInfo> question;
        unsigned long mode;
        Json myAnswer;
    };
    const Case cases[] = {
        {"level-card-single.png", question(11, 1, {{"examQuestionOptionVos", choiceOptions()}}), Cell::kAnsweringMode,
            nullptr},
        {"level-card-multiple.png",
            question(12, 2,
                {{"examQuestionOptionVos",
                    {option(1, "安全帽", true), option(2, "防护手套", true), option(3, "手机", false), option(4, "护目镜", true)}}}),
            Cell::kAnsweringMode, nullptr},
        {"level-card-judge.png", question(13, 3, {{"examQuestionOptionVos", judge}}), Cell::kAnsweringMode, nullptr},
        {"level-card-written.png", question(31, 4), Cell::kAnsweringMode, nullptr},
        {"level-card-subjective.png", question(32, 5), Cell::kAnsweringMode, nullptr},
        {"level-card-fill-in.png", question(33, 6), Cell::kAnsweringMode, nullptr},
        {"level-card-multiple-analysis.png",
            question(12, 2,
                {{"description", "安全帽、防护手套和护目镜都是个人防护用品，手机不是。"},
                    {"examQuestionOptionVos",
                        {option(1, "安全帽", true, "1"), option(2, "防护手套", true), option(3, "手机", false, "3"),
                            option(4, "护目镜", true, "4")}}}),
            Cell::kAnalysisMode, nullptr},
        {"level-card-fill-in-analysis.png",
            question(33, 6, {{"description", "电气火灾要先断电，并使用不导电的灭火剂。"}, {"refrence", "二氧化碳@lu$mo@水@lu$mo@断电"}}),
            Cell::kAnalysisMode, Json{{"probResult", "干粉@lu$mo@水@lu$mo@断电"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        const auto cell = Cell::initWithQuestionInfo(c.question, c.myAnswer, c.mode, content());
        lay(cell);
        // The picture name becomes a file name under home(), so it has to be unique in the table.
        ASSERT_TRUE(kit::testing::keepSnapshot(home() / c.picture));
    }
}

} // namespace
} // namespace advanturetest
