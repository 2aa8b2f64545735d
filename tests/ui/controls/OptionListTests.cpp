// The answer option list of choice questions and the check box of alerts.
#include "ui/controls/CheckBox.h"
#include "ui/controls/LumoOptionLetters.h"
#include "ui/controls/RadioButtonView.h"
#include "ui/views/UILabelResize.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/foundation/values/Reflection.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>

using namespace kit::testing;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// Text and letter colour of a row that is not selected. The tests compare against it to show that
// a neighbour of the tapped row kept its look.
constexpr graphics::Color kGrey76 = graphics::Color::rgb(76, 76, 76);
// Text colour of a chosen row that carries no mark. In hex it is 0x168ae1, the same value the
// snapshot test reads from the badge picture of a chosen row.
constexpr graphics::Color kChosenBlue = graphics::Color::rgb(22, 138, 225);

// An answer option with public fields, so a test can change the type or remark after making it.
// The change has to come before the option is added, because the row reads the type while it is
// being built. Type 0 gives a text row.
struct Option : LumoExamOptionReading {
    foundation::Text content;
    long type = 0;
    foundation::Text remark;
    explicit Option(foundation::Text text) : content(std::move(text)) {}
    foundation::Text optionContent() const override { return content; }
    long optionType() const override { return type; }
    foundation::Text optionRemark() const override { return remark; }
};

// The defaults describe a multiple choice question without a limit: limitSelect 0 switches the
// limit off, whatever limitCount says. A test that wants a limit sets both.
struct Question : LumoExamQuestionReading {
    unsigned long type = 2;
    unsigned long limitSelect = 0;
    unsigned long limitCount = 0;
    unsigned long questionType() const override { return type; }
    unsigned long questionLimitSelect() const override { return limitSelect; }
    unsigned long questionLimitCount() const override { return limitCount; }
};

// A row as the exam subsystem draws it: the badge with its letter at the left, the option text
// (or picture) after it, the right/wrong mark at the right; as high as its text needs.
class TestOptionRow : public kit::Button, public foundation::Object, public LumoRadioOptionRow {
    // SetUp registers the class under this name. The tests never hand a row class to the list, so
    // the name has to stay the one the list asks for.
    LUMO_OBJECT_NAMED(TestOptionRow, "LumoRadioCustomButton")
public:
    // Builds all subviews and then sizes the row. Only the width of the given size is used; the
    // height follows from the content. With a width of 345 the text gets 345 - 85 = 260 points
    // from x 50 to 310, and the mark starts at 315, so the two never touch.
    void initWithSize(kit::Size size, const std::shared_ptr<const LumoExamOptionReading>& info,
        const LumoRadioOptionState& state) override
    {
        badge_ = std::make_shared<kit::ImageView>(kit::Rect{15, 5, 25, 25});
        badge_->setImage(LumoBundleImage::named(state.selected ? "rush_learn_bg_abc02" : "rush_learn_bg_abc01"));
        letter_ = std::make_shared<kit::Label>(kit::Rect{5.5, 5.5, 14, 14});
        letter_->setTag(kAlphabetLabelTag);
        letter_->setFont(graphics::Font::system(12));
        letter_->setTextAlignment(kit::TextAlignment::Center);
        letter_->setTextColor(state.selected ? graphics::Color::white() : kGrey76);
        badge_->addSubview(letter_);
        addSubview(badge_);
        double height = 35;
        // A missing info falls through to the text row. Exactly one of picture_ and text_ is set
        // afterwards, so either optionLabel() or optionViewImageView() returns null for every row.
        if (info && info->optionType() == LumoExamOptionReading::kImageOptionType) {
            picture_ = std::make_shared<kit::ImageView>(kit::Rect{50, 5, 80, 80});
            picture_->setTag(kOptionImageTag);
            addSubview(picture_);
            // 80 points of picture with 5 above and 5 below.
            height = 90;
        } else {
            text_ = UILabelResize::initResizeLabelWithText(state.text, size.width - 85, graphics::Font::system(14));
            // Moves the label but keeps the size that was measured for the wrapped text; the row
            // height below depends on it.
            text_->setFrame({{50, 8}, text_->frame().size});
            text_->setTag(kOptionLabelTag);
            text_->setTextColor(state.selected ? kChosenBlue : kGrey76);
            addSubview(text_);
            // 8 points above and below the text, but never less than the 35 that the badge needs
            // (5 + 25 + 5). A text 17 high gives 33 and so stays at 35; one 50.1 high gives 66.1.
            // The fraction is kept on purpose, as the geometry test relies on it.
            height = std::max(height, text_->frame().height() + 16);
        }
        mark_ = std::make_shared<kit::ImageView>(kit::Rect{size.width - 30, 5, 25, 25});
        // The mark starts without an image, which is how a row that was not judged looks. The
        // marks test finds this view by the number 3.
        mark_->setTag(kJudgeImageTag);
        addSubview(mark_);
        setFrame({0, 0, size.width, height});
    }
    void setAlphabetText(const std::string& text) override { letter_->setText(text); }
    std::shared_ptr<kit::Label> optionLabel() const override { return text_; }
    std::shared_ptr<kit::ImageView> optionViewImageView() const override { return picture_; }
    std::shared_ptr<kit::ImageView> selectedImageView() const override { return badge_; }
    std::shared_ptr<kit::Label> alphabetLabel() const override { return letter_; }

private:
    std::shared_ptr<kit::ImageView> badge_;
    std::shared_ptr<kit::Label> letter_;
    std::shared_ptr<kit::Label> text_;
    std::shared_ptr<kit::ImageView> picture_;
    std::shared_ptr<kit::ImageView> mark_;
};

class Taps : public RadioButtonViewDelegate {
public:
    // A row's tag is its index in the list, so the record reads as the tapped indexes in order,
    // repeats included.
    void didClickRadioButton(kit::Button& row) override { rows.push_back(row.tag()); }
    std::vector<int> rows;
};

class QuestionScreen : public kit::ViewController {
public:
    void viewDidLoad() override { view()->setBackgroundColor(graphics::Color::white()); }
};

// Returns the concrete type rather than the reading interface, so the caller can still turn the
// option into a picture option.
std::shared_ptr<Option> option(std::string text)
{
    return std::make_shared<Option>(foundation::Text(std::move(text)));
}

// Compares pixels and not image objects, so it holds even when the same picture was loaded twice.
bool shows(const kit::ImageView& view, const char* name)
{
    return view.image().samePixels(LumoBundleImage::named(name));
}

class OptionListTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // Has to happen before a list builds its first row, since the row class is looked up by
        // name.
        foundation::registerClasses<TestOptionRow>();
        taps_ = std::make_shared<Taps>();
    }

    // A list of the options with the question, added to a shown screen at (15, 64).
    std::shared_ptr<RadioButtonView> makeList(const std::vector<std::string>& texts, int style,
        std::shared_ptr<Question> question = nullptr, kit::Size screen = {375, 667})
    {
        // Only the building happens here; place() puts the list on a screen. The gap between the
        // two lets a test set spacing, selections and marks before the rows are shown. Style 1 is
        // single choice, 2 multiple choice and 3 true or false.
        auto list = std::make_shared<RadioButtonView>();
        list->setDelegate(taps_);
        list->setRadioStyle(style);
        // Leaves 15 points on each side, matching the x of 15 used in place(): 375 gives rows of
        // 345, and 320 gives 290.
        list->setRadioWidth(static_cast<int>(screen.width) - 30);
        // Delegate, style, width and question are all set before the first option, so each row is
        // built with the final values. A null question means that no limit applies.
        list->setQuestionInfo(std::move(question));
        for (const auto& text : texts)
            list->addRadioButtonWithInfo(option(text));
        return list;
    }
    void place(RadioButtonView& list, kit::Size screen = {375, 667})
    {
        auto screenController = std::make_shared<QuestionScreen>();
        show(screenController, screen);
        auto view = list.view();
        // Changes the origin only. The size is the one the list worked out from its rows, and the
        // geometry test checks it afterwards.
        view->setFrame({{15, 64}, view->frame().size});
        screenController->view()->addSubview(view);
        settle();
    }
    // A fatal assertion ends only this helper, so the remaining taps are skipped while the calling
    // test goes on to its own checks. A row index past the end throws from at().
    static void tapRows(RadioButtonView& list, const std::vector<int>& rows)
    {
        for (int row : rows)
            ASSERT_TRUE(tap(*list.optionViews().at(row)));
    }

    std::shared_ptr<Taps> taps_;
};

// --- Letters ------------------------------------------------------------------------------------

TEST(OptionLettersTest, GoOnPastZWithTwoLetters)
{
    // The letters count like spreadsheet columns, without a zero digit. For 61, take off the 26
    // single letters to get 35; 35 / 26 = 1 gives B and 35 % 26 = 9 gives J. One and two letters
    // together cover 26 + 676 = 702 indexes, so 701 is ZZ and 702 is the first with three. A
    // negative index gives an empty text.
    const std::vector<std::pair<long, std::string>> cases{{0, "A"}, {1, "B"}, {25, "Z"}, {26, "AA"}, {29, "AD"},
        {51, "AZ"}, {52, "BA"}, {61, "BJ"}, {701, "ZZ"}, {702, "AAA"}, {-1, ""}};
    for (const auto& [index, letters] : cases)
        EXPECT_EQ(LumoOptionLetters::letterAtIndex(index), letters) << index;
}

TEST_F(OptionListTest, ThirtyOptionsAreLetteredAToAD)
{
    // Thirty is enough to pass Z: indexes 26 to 29 need two letters.
    std::vector<std::string> texts(30, "选项");
    auto list = makeList(texts, 1);
    place(*list);
    std::vector<std::string> letters;
    // Despite the name this holds the badge letter of every row, selected or not, in row order.
    for (const auto& label : list->selectedOptionLabels())
        letters.push_back(label->text());
    std::vector<std::string> expected;
    for (char c = 'A'; c <= 'Z'; ++c)
        expected.emplace_back(1, c);
    for (const char* more : {"AA", "AB", "AC", "AD"})
        expected.emplace_back(more);
    EXPECT_THAT(letters, ElementsAreArray(expected));
}

// --- Building -----------------------------------------------------------------------------------

class OptionListGeometryTest : public OptionListTest, public ::testing::WithParamInterface<kit::Size> {};

TEST_P(OptionListGeometryTest, RowsStackWithTheSpacingAndTruncatedTops)
{
    const kit::Size screen = GetParam();
    // A short text, one that wraps, another short one after it to show the shifted top, and an
    // empty one that must still get a row.
    auto list = makeList({"北京", "一个很长很长的选项，文字多到要折成两行甚至三行才能放得下，看看行高如何随之变化", "上海",
                             ""},
        1, nullptr, screen);
    list->setRadioSpacing(5);
    place(*list, screen);

    const auto& rows = list->optionViews();
    ASSERT_EQ(rows.size(), 4u);
    double y = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->frame().origin, kit::Point(0, y)) << i;
        EXPECT_EQ(rows[i]->frame().width(), screen.width - 30) << i;
        EXPECT_EQ(rows[i]->tag(), static_cast<int>(i));
        // The sum is truncated after each row and the truncated value carries on, so the fractions
        // do not add up. A row 52.6 high at y 40 puts the next at 97 (from 97.6). Truncating only
        // at the end could give other tops.
        y = std::trunc(y + rows[i]->frame().height() + 5);
    }
    EXPECT_GT(rows[1]->frame().height(), rows[0]->frame().height()) << "the long text wraps";
    // Without a fraction somewhere the truncation above would go untested.
    EXPECT_NE(std::trunc(rows[1]->frame().height()), rows[1]->frame().height()) << "a fractional row height";
    EXPECT_EQ(list->view()->frame().size, kit::Size(screen.width - 30, y)) << "the spacing below the last row too";
    EXPECT_EQ(list->radios().back().text, "");
    for (const auto& badge : list->selectedImageViews())
        EXPECT_TRUE(shows(*badge, "rush_learn_bg_abc01"));
}

INSTANTIATE_TEST_SUITE_P(Screens, OptionListGeometryTest, ::testing::Values(kit::Size{320, 568}, kit::Size{375, 667}),
    [](const auto& param) {
        // The casts matter: test names may not contain a dot, and a double would print as
        // 320.000000.
        return std::to_string(int(param.param.width)) + "x" + std::to_string(int(param.param.height));
    });

TEST(OptionListValuesTest, TheColourOfOptionsNotJudgedCanBeReplaced)
{
    RadioButtonView list;
    // The colours are indexed by judgement: 0 wrong, 1 right, 2 not judged. The setter may touch
    // the last one only.
    list.setTextColor(graphics::Color::rgb(1, 2, 3));
    EXPECT_EQ(list.optionLabelColors()[2], graphics::Color::rgb(1, 2, 3));
    EXPECT_EQ(list.optionLabelColors()[0], graphics::Color::rgb(246, 93, 44));
    EXPECT_EQ(list.optionLabelColors()[1], graphics::Color::rgb(49, 175, 5));
}

TEST_F(OptionListTest, AnImageOptionCollectsItsPictureInPlaceOfTheText)
{
    // The picture sits between two text rows. If it were left out of selectedLabels(), the list
    // would have two entries and index 2 would no longer belong to the third row.
    auto list = makeList({"甲"}, 1);
    auto picture = option("");
    picture->type = LumoExamOptionReading::kImageOptionType;
    picture->remark = "http://example.invalid/a.png";
    list->addRadioButtonWithInfo(picture);
    list->addRadioButtonWithInfo(option("丙"));
    place(*list);
    ASSERT_EQ(list->selectedLabels().size(), 3u);
    EXPECT_EQ(list->selectedLabels()[1]->tag(), LumoRadioOptionRow::kOptionImageTag);
    EXPECT_EQ(list->selectedLabels()[2]->tag(), LumoRadioOptionRow::kOptionLabelTag);

    // The text colour lands on the row that was tapped, not on a neighbour.
    list->setRadioSelected(true, 2);
    // selectedLabels() mixes labels and image views, so the cast is valid only for text rows. The
    // tags checked above establish that for index 2.
    EXPECT_EQ(static_cast<kit::Label&>(*list->selectedLabels()[2]).textColor(), kChosenBlue);
    EXPECT_EQ(static_cast<kit::Label&>(*list->selectedLabels()[0]).textColor(), kGrey76);
}

// --- Taps ---------------------------------------------------------------------------------------

TEST_F(OptionListTest, SingleChoiceKeepsOnlyTheLastTappedOption)
{
    auto list = makeList({"北京", "上海", "广州"}, 1);
    place(*list);
    // Row 1 takes over from row 0, then is tapped again. The delegate hears of all three taps,
    // including the one that changes nothing.
    tapRows(*list, {0, 1, 1});
    EXPECT_THAT(list->getCheckRadios(), ElementsAre(1)) << "a second tap keeps it selected";
    EXPECT_THAT(taps_->rows, ElementsAre(0, 1, 1));
    EXPECT_TRUE(shows(*list->selectedImageViews()[1], "rush_learn_bg_abc02"));
    EXPECT_TRUE(shows(*list->selectedImageViews()[0], "rush_learn_bg_abc01"));
    EXPECT_EQ(list->selectedOptionLabels()[1]->textColor(), graphics::Color::white());
    EXPECT_EQ(list->selectedOptionLabels()[0]->textColor(), kGrey76);
    EXPECT_EQ(static_cast<kit::Label&>(*list->selectedLabels()[1]).textColor(), kChosenBlue);
    EXPECT_EQ(static_cast<kit::Label&>(*list->selectedLabels()[0]).textColor(), kGrey76);
}

TEST_F(OptionListTest, TrueOrFalseIsSingleChoiceToo)
{
    auto list = makeList({"对", "错"}, 3);
    place(*list);
    tapRows(*list, {0, 1});
    EXPECT_THAT(list->getCheckRadios(), ElementsAre(1));
}

// One run of taps and what must come of it. A refused tap appears in taps but not in delegateTaps,
// and leaves its message in toasts.
struct LimitCase {
    const char* name;
    unsigned long questionType;
    unsigned long limitSelect;
    std::vector<int> taps;
    std::vector<long> selected;
    std::vector<int> delegateTaps;
    std::vector<std::string> toasts;
};

class OptionListLimitTest : public OptionListTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(OptionListLimitTest, MultipleChoiceHonoursTheLimitOfTheQuestion)
{
    const LimitCase& c = GetParam();
    auto question = std::make_shared<Question>();
    question->type = c.questionType;
    question->limitSelect = c.limitSelect;
    // Stays 2 in every case, so that limitSelect and the question type alone decide whether the
    // limit applies.
    question->limitCount = 2;
    auto list = makeList({"A", "B", "C", "D"}, 2, question);
    place(*list);
    for (int row : c.taps) {
        ASSERT_TRUE(tap(*list->optionViews().at(row)));
        settle();
    }
    EXPECT_THAT(list->getCheckRadios(), ElementsAreArray(c.selected));
    EXPECT_THAT(taps_->rows, ElementsAreArray(c.delegateTaps));
    EXPECT_THAT(overlayTexts(), ElementsAreArray(c.toasts));
    // The count is kept in step with the selection, also after a tap that was refused or one that
    // cleared a row.
    EXPECT_EQ(list->selectCount(), static_cast<long>(c.selected.size()));
}

// In the first case rows 0 and 1 fill both places, so the tap on 2 is refused and not reported. In
// the second, tapping 0 again clears it, which leaves room for 2 and ends with 1 and 2; all four
// taps are reported. The last two show that limitSelect 0 or another question type lets every tap
// through.
INSTANTIATE_TEST_SUITE_P(Cases, OptionListLimitTest,
    ::testing::Values(
        LimitCase{"ThirdTapRefused", 2, 2, {0, 1, 2}, {0, 1}, {0, 1}, {"最多不能超过2项"}},
        LimitCase{"ClearingMakesRoom", 2, 2, {0, 1, 0, 2}, {1, 2}, {0, 1, 0, 2}, {}},
        LimitCase{"LimitOff", 2, 0, {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}, {}},
        LimitCase{"OnlyMultipleChoiceQuestionsAreLimited", 1, 2, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(OptionListTest, NoTouchChangesNothingAndTellsNobody)
{
    auto list = makeList({"A", "B"}, 2);
    list->setCanTouch(false);
    // Selection from code still works with touches off. Row 1 is preselected because in multiple
    // choice a tap that got through would clear it, and one on row 0 would add it.
    list->setRadioSelected(true, 1);
    place(*list);
    tapRows(*list, {0, 1});
    EXPECT_THAT(list->getCheckRadios(), ElementsAre(1));
    EXPECT_THAT(taps_->rows, IsEmpty());
}

// --- Restored answers and marks -----------------------------------------------------------------

struct RestoreCase {
    const char* name;
    std::vector<long> bySetSelected;      // before the view, with the stored answer's record
    std::vector<long> byRadioSelected;    // before the view
    int tap;                              // then tapped with the limit 2
    std::vector<long> selected;
    // Whether the tap must leave one message on screen; otherwise there must be none.
    bool refused;
};

class OptionListRestoreTest : public OptionListTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(OptionListRestoreTest, RestoredAnswersAreDrawnAndCountOnce)
{
    const RestoreCase& c = GetParam();
    auto question = std::make_shared<Question>();
    question->limitSelect = 2;
    question->limitCount = 2;
    // Starts empty because each answer is restored right after its own option was added, when
    // later options do not exist yet.
    auto list = makeList({}, 2, question);
    for (const char* text : {"A", "B", "C", "D"}) {
        auto info = option(text);
        list->addRadioButtonWithInfo(info);
        const long index = static_cast<long>(list->radios().size()) - 1;
        // Walks the whole vector instead of searching once, so {0, 0} really restores index 0
        // twice.
        for (long i : c.bySetSelected)
            if (i == index)
                list->setSelected(true, i, info);
        for (long i : c.byRadioSelected)
            if (i == index)
                list->setRadioSelected(true, i);
    }
    list->setSelected(false, 3, option("D")) /* nothing happens */;
    place(*list);
    // The selection was made before the rows were on screen, so this shows that the drawing picks
    // up the stored state.
    for (long i : list->getCheckRadios()) {
        EXPECT_TRUE(shows(*list->selectedImageViews()[i], "rush_learn_bg_abc02")) << i;
        EXPECT_EQ(list->selectedOptionLabels()[i]->textColor(), graphics::Color::white()) << i;
    }
    ASSERT_TRUE(tap(*list->optionViews().at(c.tap)));
    settle();
    EXPECT_THAT(list->getCheckRadios(), ElementsAreArray(c.selected));
    EXPECT_EQ(overlayTexts().size(), c.refused ? 1u : 0u);
}

// With a limit of 2, one answer restored in each way already fills it, so tapping 2 is refused.
// Restoring 0 twice takes one place only; counted twice, the tap on 1 would be refused instead of
// giving 0 and 1. In the last case the tap hits a restored answer and clears it.
INSTANTIATE_TEST_SUITE_P(Cases, OptionListRestoreTest,
    ::testing::Values(RestoreCase{"BothWaysCount", {0}, {1}, 2, {0, 1}, true},
        RestoreCase{"StoredAnswersCount", {0, 1}, {}, 2, {0, 1}, true},
        RestoreCase{"TheSameAnswerTwiceCountsOnce", {0, 0}, {}, 1, {0, 1}, false},
        RestoreCase{"ClearingARestoredAnswerMakesRoom", {0, 1}, {}, 1, {0}, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(OptionListTest, RightAndWrongMarksAndColours)
{
    auto list = makeList({"A", "B", "C"}, 1);
    // The judgement comes first and the row index second: 0 is wrong, and any other value is
    // stored as 1.
    list->setRightOrWrong(0, 0);
    place(*list);
    list->setRightOrWrong(5, 1);
    auto mark = [&](int row) { return static_cast<kit::ImageView*>(list->optionViews()[row]->viewWithTag(3)); };
    EXPECT_TRUE(shows(*mark(0), "rush_icon_wrong")) << "a mark given before the rows is drawn too";
    EXPECT_TRUE(shows(*mark(1), "rush_icon_right"));
    EXPECT_TRUE(mark(2)->image().isNull());
    EXPECT_EQ(list->radios()[1].right, 1) << "any other value reads as right";
    EXPECT_EQ(list->radios()[2].right, LumoRadioOptionState::kNotJudged);
    EXPECT_EQ(static_cast<kit::Label&>(*list->selectedLabels()[0]).textColor(), graphics::Color::rgb(246, 93, 44));
    EXPECT_EQ(static_cast<kit::Label&>(*list->selectedLabels()[1]).textColor(), graphics::Color::rgb(49, 175, 5));

    // Out-of-range indexes change nothing.
    list->setRightOrWrong(1, 7);
    // One index below the range, and then 3, the first one past the three rows.
    list->setRadioSelected(true, -1);
    list->setSelected(true, 3, option("X"));
    EXPECT_THAT(list->getCheckRadios(), IsEmpty());
}

TEST_F(OptionListTest, SnapshotOfAnsweredQuestion)
{
    auto question = std::make_shared<Question>();
    auto list = makeList({"长城位于中国北方", "一个很长很长的选项，文字多到要折成两行才能放得下", "少林寺在嵩山",
                             "以上都对"},
        2, question);
    // Row 0 is restored with its record and row 1 by index alone, so the picture shows both ways.
    // The marks follow after the list was placed.
    list->setSelected(true, 0, list->optionInfos()[0]);
    list->setRadioSelected(true, 1);
    place(*list);
    list->setRightOrWrong(1, 0);
    list->setRightOrWrong(0, 1);
    const auto path = home() / "options.png";
    ASSERT_TRUE(kit::testing::keepSnapshot(path, "options.png"));
    const auto image = graphics::Image::fromFile(path);
    ASSERT_FALSE(image.isNull());
    // Frames are in points and the image in pixels, so every coordinate is multiplied by the
    // scale.
    const double scale = kit::Screen::main().scale();
    const auto& chosen = list->selectedImageViews()[1];
    const kit::Rect badge = chosen->convertRectTo(chosen->bounds(), nullptr);
    // The point lies 4 from the badge's left edge at half its height. The letter's label begins at
    // 5.5, so the probe hits the badge colour and not the letter. Row 1 is judged wrong here,
    // which must not change its badge.
    EXPECT_EQ(image.pixelAt(int((badge.x() + 4) * scale), int((badge.midY()) * scale)).rgbValue(), 0x168ae1u)
        << "the chosen badge is blue";
}

// --- Check box ----------------------------------------------------------------------------------

class Reminder : public CheckBoxDelegate {
public:
    // The index passed is the tag of the box, 100 in the test below, and not a position.
    void handleAccordingIndex(long index, bool selected) override { calls.emplace_back(index, selected); }
    std::vector<std::pair<long, bool>> calls;
};

TEST_F(OptionListTest, CheckBoxReportsItsTagAndState)
{
    auto screenController = std::make_shared<QuestionScreen>();
    show(screenController);
    auto box = std::make_shared<CheckBox>(kit::Rect{20, 100, 100, 20});
    box->setTag(100);
    box->setTitle("暂不提醒");
    auto reminder = std::make_shared<Reminder>();
    box->setDelegate(reminder);
    screenController->view()->addSubview(box);
    settle();
    EXPECT_TRUE(box->isExclusiveTouch());
    EXPECT_TRUE(box->currentImage().samePixels(LumoBundleImage::named("check_pub")));
    ASSERT_TRUE(tap(*box));
    EXPECT_TRUE(box->currentImage().samePixels(LumoBundleImage::named("check_pub_pre")));
    ASSERT_TRUE(tap(*box));
    EXPECT_THAT(reminder->calls, ElementsAre(std::pair<long, bool>{100, true}, std::pair<long, bool>{100, false}));

    box->setDefaultStatu(true);
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(reminder->calls.size(), 2u) << "a default tells nobody";
    // Drops the reference the test holds, to show that the box does not depend on its delegate
    // staying alive.
    reminder.reset();
    ASSERT_TRUE(tap(*box)) << "a box whose delegate is gone still toggles";
    EXPECT_FALSE(box->isSelected());
}

TEST(CheckBoxLayoutTest, ImageAndTitleByDisplayType)
{
    CheckBox box({0, 0, 100, 20});
    box.setTitle("暂不提醒");
    const double tw = graphics::TextMeasurer::lineWidth("暂不提醒", graphics::Font::system(14));
    const kit::Rect content{0, 0, 100, 20};
    // A display type with the image and title rectangles expected for a content of 100 x 20.
    struct Case {
        unsigned long long type;
        kit::Rect image;
        kit::Rect title;
    };
    // The 18 point image is centred in the height: (20 - 18) / 2 = 1. Type 0 starts the title 5
    // after the image, at 23, leaving 77. Type 1 gives it the full width in the lowest 14 points.
    // Type 2 works from the right edge: the image starts at 100 - 18 = 82 and the title at 100
    // less its measured width.
    for (const Case& c : {Case{0, {0, 1, 18, 18}, {23, 0, 77, 20}}, Case{1, {0, 1, 18, 18}, {0, 6, 100, 14}},
             Case{2, {82, 1, 18, 18}, {100 - tw, 6, tw, 14}}}) {
        box.setDisplayType(c.type);
        EXPECT_EQ(box.imageRectForContentRect(content), c.image) << c.type;
        EXPECT_EQ(box.titleRectForContentRect(content), c.title) << c.type;
    }
}

} // namespace
