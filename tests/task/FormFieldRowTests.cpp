// The form's field rows: the base row (title band, required mark, separator, the reviewer's
// score button and the workbench hooks), the text row (single-line, digits and text area, and the
// feedback summary), the location row, and the scrolling single-line field with its digits
// mode. Rows are built on screens 320 and 375 points wide and read from the window dump.
#include "tests/task/FormRowTesting.h"

#include "foundations/form/LumoBaseMixTaskCell.h"
#include "foundations/form/LumoBaseTaskDescriptionCell.h"
#include "foundations/form/LumoContainerScrollTextView.h"
#include "foundations/form/LumoFeedbackTaskDescriptionCell.h"
#include "foundations/form/LumoMixTaskChangeTypeCell.h"
#include "foundations/form/LumoMixTaskDescriptionCell.h"
#include "foundations/form/LumoMixTaskLocationCell.h"
#include "foundations/form/LumoTaskConclusionCell.h"
#include "foundations/form/LumoTaskOverviewCell.h"
#include "foundations/form/UITextFieldDigital.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/UILabelResize.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/kit/testing/Driver.h"

#include <gmock/gmock.h>

using namespace kit::testing;
using formrowtest::dumpedFrame;
using formrowtest::dumpLine;
using formrowtest::feedbackTask;
using formrowtest::fieldContainer;
using formrowtest::frameText;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// Tests whose layout depends on the screen width loop over both values. The others fix one width,
// because what they check does not change with it.
constexpr double kWidths[] = {320, 375};
// SetUp assigns one colour to each of the three picture names, so no two of the named pictures
// look alike when a test checks which one is shown.
constexpr graphics::Color kRed = graphics::Color::rgb(200, 0, 0);
constexpr graphics::Color kGreen = graphics::Color::rgb(0, 200, 0);
constexpr graphics::Color kBlue = graphics::Color::rgb(0, 0, 200);

// What the text row's delegate heard, in order.
class RecordingRowDelegate : public LumoTaskConclusionCellDelegate,
                             public LumoBaseMixTaskCellDelegate,
                             public LumoMixTaskLocationCellDelegate {
public:
    // The flag is the reply to both "answers" questions below. With false the delegate is set but
    // declines, and the recording methods stay live, so an empty event list proves that the row
    // asked first and then did not call.
    explicit RecordingRowDelegate(bool answers = true) : answers_(answers) {}

    void shouldBeginEditingTextFieldForObject(LumoTaskConclusionCell&) override { events.push_back("begin field"); }
    void didEndEditingTextField(const std::string& text, LumoTaskConclusionCell&) override
    {
        events.push_back("end field " + text);
    }
    bool answersSelectReturnTextFieldForObject() const override { return answers_; }
    void selectReturnTextFieldForObject(LumoTaskConclusionCell&) override { events.push_back("return"); }
    void shouldBeginEditingTextViewForObject(LumoTaskConclusionCell&) override { events.push_back("begin view"); }
    void didEndEditingTextView(const std::string& text, LumoTaskConclusionCell&) override
    {
        events.push_back("end view " + text);
    }
    bool answersDidSelectedScoreButtonSendObject() const override { return answers_; }
    // The event string cannot tell rows apart, so the sender's address is kept as well. It is
    // compared with the row under test and not dereferenced.
    void didSelectedScoreButtonSendObject(kit::TableViewCell& cell) override
    {
        events.push_back("score");
        scored = &cell;
    }
    // The label text is read at the moment of the call, so the recorded event reveals whether the
    // row changed its label before or after informing the delegate.
    void didSelectLocationForCell(LumoMixTaskLocationCell& cell) override
    {
        events.push_back("locate " + cell.addressLabel()->text());
    }

    std::vector<std::string> events;
    // Not owned. It stays null until a score event arrives.
    kit::TableViewCell* scored = nullptr;

private:
    bool answers_;
};

// The row type comes from the container's own field type ("13" becomes 13), so the two cannot
// disagree. stoul throws on a type that does not start with a number, so callers must pass a
// numeric one.
std::shared_ptr<LumoTaskConclusionCell> textRow(
    const std::shared_ptr<MixTaskContainersJSONModel>& container, bool isTimeOut = false)
{
    auto cell = std::make_shared<LumoTaskConclusionCell>();
    cell->initWithTaskContainersType(
        static_cast<unsigned long>(std::stoul(container->field->type.str())), container, isTimeOut);
    return cell;
}

// The expected height is measured, not written as a number, so it follows the font and the
// wrapping. The 30 is the 15 point margin on both sides: at a width of 320 the title wraps within
// 290. Callers treat an empty title separately.
double titleLineHeight(const std::string& title, double width)
{
    return UILabelResize::measuredSize(title, width - 30, graphics::Font::system(14)).height;
}

using FormRowScreenTest = formrowtest::FormRowTest;

// Replaces the three pictures with flat colours after the base set-up has run. The form test at
// the end uses the plain base fixture instead, since it has to load the shipped pictures.
class FormFieldRowTest : public formrowtest::FormRowTest {
protected:
    void SetUp() override
    {
        FormRowTest::SetUp();
        usePictures({{"img_task_required", kRed}, {"work_icon_location", kGreen}, {"work_icon_locationed", kBlue}});
    }
};

// --- The number check of digits fields -------------------------------------------------------

TEST(DigitsCheck, NumberPatternOnWholeTexts)
{
    // Accepted are an optional minus, then 0 or a number without a leading zero, then optionally a
    // point with up to two decimals. "0." has to pass although it is unfinished, or no decimal
    // could be typed one key at a time; "-" alone does not pass.
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {{"0", true}, {"12", true}, {"-3", true}, {"0.", true}, {"1.5", true}, {"-0.25", true},
        {"10.00", true}, {"-", false}, {".5", false}, {"05", false}, {"1.234", false}, {"1,5", false}, {"+1", false},
        {"1.5a", false}, {"--1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UITextFieldDigital::isValid(c.text, UITextFieldDigital::kNumberPattern), c.accepted);
        // Pasted whole into an empty field.
        EXPECT_EQ(UITextFieldDigital::checkOnTextFieldOldContent("", {0, 0}, c.text), c.accepted);
    }
    // Pins the pattern's length, so adding or dropping a character shows up here even if the texts
    // above still get the same answers.
    EXPECT_EQ(std::string(UITextFieldDigital::kNumberPattern).size(), 29u);
}

TEST(DigitsCheck, EditsAreJudgedByTheTextTheyWouldMake)
{
    // A range is a location and a length in the old text. The replacement is put in there and the
    // result is judged: "1.25" with "3" at {4, 0} would be "1.253", which has three decimals. An
    // empty replacement passes without that check, which is why "-1" may become "-" and "0.5" may
    // become "05", both of which the pattern itself refuses.
    const struct {
        const char* old;
        graphics::Range range;
        const char* replacement;
        bool accepted;
    } cases[] = {
        {"", {0, 0}, "-", false},      // a lone minus sign
        {"5", {0, 0}, "-", true},      // before the 5: -5
        {"0", {1, 0}, "7", false},     // 07
        {"1.25", {4, 0}, "3", false},  // a third decimal
        {"-1", {1, 1}, "", true},      // a deletion, although "-" is no number
        {"0.5", {1, 1}, "", true},     // deleting the point leaves 05
        {"", {0, 0}, "3.14", true},    // pasted
        {"", {0, 0}, "3.141", false},  // refused as a whole
        {"12", {0, 2}, "9.5", true},   // replacing all
        {"12", {5, 0}, "3", false},    // a range outside the text
        {"元1", {2, 0}, "2", false},   // UTF-16 ranges over a wide character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.old) + " + " + c.replacement);
        EXPECT_EQ(UITextFieldDigital::checkOnTextFieldOldContent(c.old, c.range, c.replacement), c.accepted);
    }
}

// --- The scrolling single-line field ---------------------------------------------------------

class ScrollTextViewTest : public FormFieldRowTest {
protected:
    // The text goes in before digits mode is switched on, because it is the switch that cleans
    // existing text; set afterwards, the text would stay as given. The 7 is the tag that the
    // delegate gets back with its events, and 290 is the width the scrolling test measures
    // against.
    std::shared_ptr<LumoContainerScrollTextView> makeControl(bool digital, const std::string& text = {})
    {
        showScreen(320);
        auto control = LumoContainerScrollTextView::initWithFrame({15, 100, 290, 30}, 7, true);
        control->setText(text);
        if (digital)
            control->setIsDigital(true);
        host_->view()->addSubview(control);
        settle();
        return control;
    }
};

TEST_F(ScrollTextViewTest, TypedDigitsFollowTheNumberPattern)
{
    auto control = makeControl(true);
    kit::TextField& field = *control->textField();
    EXPECT_EQ(field.placeholder(), "请输入数字");
    // The keyboard is not a number pad, so keys other than digits can be pressed and the pattern
    // check has to keep them out.
    EXPECT_EQ(field.keyboardType(), kit::KeyboardType::EmailAddress);
    EXPECT_FALSE(field.autocorrects());

    ASSERT_TRUE(typeInto(field, "-"));
    EXPECT_EQ(field.text(), "") << "a lone minus sign is refused";
    // Typed characters are judged one by one, unlike a paste. The 0 is taken, then the 7 would
    // make "07" and is dropped while the 0 stays.
    ASSERT_TRUE(type("07"));
    EXPECT_EQ(field.text(), "0");
    // From "0" the keys give "0.", "0.1" and "0.12"; the 3 and the 4 would each add a third
    // decimal and are dropped one after the other.
    ASSERT_TRUE(type(".1234"));
    EXPECT_EQ(field.text(), "0.12") << "a third decimal is refused";
    ASSERT_TRUE(deleteBackward(2));
    EXPECT_EQ(field.text(), "0.") << "deletions are always accepted";
    ASSERT_TRUE(type("5"));
    EXPECT_EQ(field.text(), "0.5");
}

TEST_F(ScrollTextViewTest, InputMethodCharactersLeaveADigitsFieldOnly)
{
    // Committed input method text is not held to the number pattern, or "123é" below could not
    // stand. Characters are taken off by their UTF-8 length instead: 元 has three bytes and the
    // emoji four, so both go, while é has two and stays.
    auto digits = makeControl(true, "12元");
    EXPECT_EQ(digits->textField()->text(), "12") << "taken off when digits mode is switched on";
    ASSERT_TRUE(typeInto(*digits->textField(), "3"));
    ASSERT_TRUE(commitMarkedText("元"));
    EXPECT_EQ(digits->textField()->text(), "123") << "taken off right after the input method commits it";
    ASSERT_TRUE(commitMarkedText("😀"));
    EXPECT_EQ(digits->textField()->text(), "123") << "a character beyond the basic plane goes whole";
    ASSERT_TRUE(commitMarkedText("é"));
    EXPECT_EQ(digits->textField()->text(), "123é") << "two UTF-8 bytes are left";
    // Contrast with the first step of this test, where the same kind of text was cleaned: there
    // the switch to digits mode did it, here the mode is already on and setText does not filter.
    digits->setText("45元");
    EXPECT_EQ(digits->textField()->text(), "45元") << "text set by the program is not watched";

    // Without digits mode the same commit is kept, which ties the removal to the mode and not to
    // the field.
    auto plain = makeControl(false);
    ASSERT_TRUE(typeInto(*plain->textField(), "a"));
    ASSERT_TRUE(commitMarkedText("元"));
    EXPECT_EQ(plain->textField()->text(), "a元");
}

TEST_F(ScrollTextViewTest, ContentWidthAndOffsetFollowTheText)
{
    auto control = makeControl(false);
    const graphics::Font& font = control->textField()->font();
    const std::string longText(200, '8');
    control->setText(longText);
    // The expected width comes from the control's own measuring function with the field's own
    // font, so the checks below depend on the arithmetic and not on particular glyph widths.
    const double width = LumoContainerScrollTextView::calculationTextLenghtWithString(longText, font);
    // Guards the offset checks below: they only hold for text wider than the 290 points of the
    // control, since narrower content does not scroll.
    ASSERT_GT(width, 290);
    // The content is 8 points wider than the text. The field inside grows to the same width, so it
    // is the scroll view that moves and not the text within the field. The offset is the content
    // width less the visible 290, which puts the right end in view.
    EXPECT_EQ(control->scrollView()->contentSize().width, width + 8);
    EXPECT_EQ(control->textField()->frame().width(), width + 8);
    EXPECT_EQ(control->scrollView()->contentOffset().x, width + 8 - 290) << "the end is in view";

    // Typing follows too (through the text-did-change notification). The field's middle lies
    // outside the scrolled view, so it takes the focus directly.
    ASSERT_TRUE(control->textField()->becomeFirstResponder());
    ASSERT_TRUE(type("9"));
    const double typed = LumoContainerScrollTextView::calculationTextLenghtWithString(longText + "9", font);
    EXPECT_EQ(control->scrollView()->contentSize().width, typed + 8);
    EXPECT_EQ(control->scrollView()->contentOffset().x, typed + 8 - 290);

    // Shrinking must undo both values: the content does not get narrower than the visible 290, and
    // the offset goes back to 0. A leftover offset would show an empty stretch instead of the
    // short text.
    control->setText("12");
    EXPECT_EQ(control->scrollView()->contentSize().width, 290);
    EXPECT_EQ(control->textField()->frame().width(), 290);
    EXPECT_EQ(control->scrollView()->contentOffset().x, 0);
}

TEST_F(ScrollTextViewTest, BorderFollowsEditingAndEventsReachTheDelegate)
{
    auto control = makeControl(false);
    // Overrides just the begin and end events. The question about the return key is left to the
    // base class, so the check below sees the default behaviour of a delegate that says nothing
    // about it.
    class Delegate : public LumoContainerScrollTextViewDelegate {
    public:
        void didBeginEditingTextField(kit::TextField&, int tag) override { events.push_back("begin " + std::to_string(tag)); }
        void didEndEditingTextField(kit::TextField&, int tag) override { events.push_back("end " + std::to_string(tag)); }
        std::vector<std::string> events;
    };
    auto delegate = std::make_shared<Delegate>();
    control->setDelegate(delegate);
    EXPECT_EQ(control->layer().cornerRadius(), 5);
    EXPECT_EQ(control->layer().borderWidth(), 0.3);

    ASSERT_TRUE(typeInto(*control->textField(), "x"));
    // The border takes the theme colour while the field is being edited and turns to a light grey
    // once it gives up the focus, checked a few lines below.
    EXPECT_EQ(control->layer().borderColor(), LumoKitStyle::themeColor());
    EXPECT_FALSE(control->textFieldShouldReturn(*control->textField()))
        << "a delegate that does not answer refuses the return key";
    control->textField()->resignFirstResponder();
    EXPECT_EQ(control->layer().borderColor(), graphics::Color::white(0.8));
    EXPECT_THAT(delegate->events, ElementsAre("begin 7", "end 7"));

    control->setShouldBeginEditing(true);
    EXPECT_EQ(control->textField()->placeholder(), "") << "YES leaves the placeholder as it was";
    // Gives the control a placeholder of its own and also takes the 0.3 border away. From here on,
    // allowing editing shows that placeholder, whereas the same call just before had none to show.
    control->customTextFieldAttributeForTextColor(graphics::Color::black(), graphics::Font::system(14),
        kit::TextAlignment::Left, "提示");
    EXPECT_EQ(control->layer().borderWidth(), 0);
    control->setShouldBeginEditing(true);
    EXPECT_EQ(control->textField()->placeholder(), "提示");
    // Forbidding editing does two things: it clears the placeholder, so an empty locked field does
    // not invite input, and it disables the field. Allowing it again brings the custom placeholder
    // back, as the lines above show.
    control->setShouldBeginEditing(false);
    EXPECT_EQ(control->textField()->placeholder(), "");
    EXPECT_FALSE(control->textField()->isEnabled());
}

// --- The base row ------------------------------------------------------------------------------

TEST_F(FormFieldRowTest, TitleBandAndRequiredMark)
{
    for (const double width : kWidths) {
        SCOPED_TRACE(width);
        showScreen(width);
        auto cell = std::make_shared<LumoBaseMixTaskCell>();
        cell->initWithTaskContainersType(3, fieldContainer("3", "评级", "", "1", "1"));
        // The read-only flag is taken from the container during initialisation, before the row has
        // a title or other parts.
        EXPECT_TRUE(cell->isReadOnly());
        // Returns the extent of the band. Its bottom, 20 plus the text height, is where the
        // content of a row starts, so rows build on this value and the title has to be added
        // first.
        const auto band = cell->addTitleLabelWithText("评级");
        cell->required(true);
        place(cell);
        // Measured at 320 for both screens, which works because this title is short enough for one
        // line at either width.
        const double line = titleLineHeight("评级", 320);
        EXPECT_EQ(dumpedFrame(*cell->titleLabel()), frameText(15, 10, cell->titleLabel()->frame().width(), line));
        EXPECT_EQ(dumpLine(*cell->titleBackground()), "kit::View " + frameText(0, 0, width, 10 + line + 10));
        EXPECT_EQ(band.bottom, 20 + line);
        auto* required = findIdentifier("img_task_required", cell.get());
        ASSERT_NE(required, nullptr);
        // The mark is 5 by 5 at x 5, so it ends at 10 and fits in the left margin before the
        // title, which starts at 15. Its place does not depend on the length of the title.
        EXPECT_EQ(dumpedFrame(*required), "(5,15,5,5)");
        EXPECT_TRUE(showsPicture(static_cast<kit::ImageView*>(required)->image(), "img_task_required"));
        // The dump position stands for the stacking order here: a mark listed before the title
        // would lie beneath the band's background.
        EXPECT_GT(dump(*cell).find("img_task_required"), dump(*cell).find("评级")) << "the mark lies on the band";

        auto plain = std::make_shared<LumoBaseMixTaskCell>();
        plain->required(false);
        EXPECT_FALSE(plain->isRequired());
        Query mark;
        mark.accessibilityIdentifier = "img_task_required";
        // Hidden views are searched too, so the result proves that no mark was made, not merely
        // that none can be seen.
        mark.visibleOnly = false;
        EXPECT_EQ(find(mark, plain.get()), nullptr);
    }
}

TEST_F(FormFieldRowTest, SeparatorIsDrawnOnceAndNotForWorkbenchReports)
{
    showScreen(320);
    auto cell = textRow(fieldContainer("1", "标题", "本周总结"));
    place(cell);
    const double height = cell->frame().height();
    // Ten pixels to a point turn the 0.3 point line into 3 whole pixels, which makes it possible
    // to probe a pixel on the line and one just above it.
    const double scale = 10;
    const int lineRow = static_cast<int>(height * scale) - 3; // within the 3 pixels 0.3 above the bottom
    // The second pass draws a row whose completion flag is already set. The line must still be
    // there, so the flag may prevent adding it twice but must not make it vanish.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        auto drawn = formrowtest::drawRow(*cell, scale);
        EXPECT_EQ(drawn->pixelAt(100, lineRow).rgbValue(), graphics::Color::white(0.8).rgbValue());
        EXPECT_EQ(drawn->pixelAt(100, lineRow).alpha, 1);
        EXPECT_EQ(drawn->pixelAt(100, lineRow - 4).alpha, 0) << "nothing above the line";
        EXPECT_TRUE(cell->isDrawCompletion());
    }
    // Grown after drawing: the line stays where it was drawn, once.
    cell->setFrame({0, 0, 320, height + 10});
    auto grown = formrowtest::drawRow(*cell, scale);
    EXPECT_EQ(grown->pixelAt(100, lineRow).rgbValue(), graphics::Color::white(0.8).rgbValue());
    EXPECT_EQ(grown->pixelAt(100, static_cast<int>((height + 10) * scale) - 3).alpha, 0);

    auto report = textRow(fieldContainer("1", "标题", "本周总结"));
    // The type has to be set before the first drawing, because a line already drawn stays. The
    // report has the same title and text as the first row and hence the same height, so lineRow
    // still points at the place of the line.
    report->setTaskType(14);
    EXPECT_TRUE(report->isHideLine());
    place(report);
    auto drawnReport = formrowtest::drawRow(*report, scale);
    EXPECT_EQ(drawnReport->pixelAt(100, lineRow).alpha, 0);
    EXPECT_FALSE(report->isDrawCompletion());
}

// Counts the late parts a workbench hook asks for.
class LateRow : public LumoBaseMixTaskCell {
public:
    // Stands in for the hook that derived rows use to add their late parts, and counts the calls
    // so that both a missing and a repeated one are noticed.
    void updateUIConstraint() override { ++updates; }
    int updates = 0;
};

TEST_F(FormFieldRowTest, WorkbenchTypeAsksForLatePartsOfReceivedPhotoFieldsOnly)
{
    showScreen(375);
    // Late parts need three things at once: container type 8, a received task, and a workbench
    // type of 14 or 15. Other cases break one condition each. Hiding the separator depends on the
    // task type alone, so the sent row and the row of type 1 hide it without asking for parts.
    const struct {
        unsigned long containerType;
        bool received;
        unsigned long taskType;
        int updates;
    } cases[] = {{8, true, 14, 1}, {8, true, 15, 1}, {8, false, 14, 0}, {1, true, 14, 0}, {8, true, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.containerType) + (c.received ? " received " : " sent ") + std::to_string(c.taskType));
        auto row = std::make_shared<LateRow>();
        row->setContainerType(c.containerType);
        row->setIsMyReceivedDetails(c.received);
        // Set last, after the container type and the received flag it is combined with. The case
        // with task type 0 shows that those two do not trigger the hook by themselves.
        row->setTaskType(c.taskType);
        EXPECT_EQ(row->updates, c.updates);
        EXPECT_EQ(row->isHideLine(), c.taskType != 0);
    }
}

TEST_F(FormFieldRowTest, ScoreButtonReachesTheDelegateThatAnswers)
{
    for (const double width : kWidths) {
        for (const bool scored : {false, true}) {
            SCOPED_TRACE(std::to_string(width) + (scored ? " scored" : " not scored"));
            showScreen(width);
            auto cell = std::make_shared<LumoBaseMixTaskCell>();
            cell->addTitleLabelWithText("照片");
            // The handler is kept with the button and the button belongs to the row, so capturing
            // a shared pointer would make the row own itself and leak. The weak pointer is locked
            // on each tap instead.
            std::weak_ptr<LumoBaseMixTaskCell> weak = cell;
            cell->addScoreButtonForButtonY(120, scored, [weak](kit::Button&) {
                if (auto row = weak.lock())
                    row->didSelectedScoreButton();
            });
            auto delegate = std::make_shared<RecordingRowDelegate>();
            cell->setBaseDelegate(delegate);
            place(cell);
            kit::Button& button = *cell->scoreButton();
            // The button is 100 wide and centred: x is 110 on the 320 screen and 137.5 on the 375
            // one.
            EXPECT_EQ(dumpLine(button), "kit::Button " + frameText((width - 100) / 2, 120, 100, 25) + " \""
                    + (scored ? "已点评" : "点评") + "\"");
            EXPECT_EQ(button.layer().cornerRadius(), 12.5);
            // The row ends 20 points below the button: 120 + 25 + 20 = 165.
            EXPECT_EQ(cell->frame().size, (kit::Size{width, 165}));
            auto drawn = formrowtest::drawRow(*cell, 1);
            // The probe lies 6 points in from the left edge at about half the height. There the
            // rounded end is already filled and the centred title has not begun, so the pixel
            // shows the plain background: grey once scored, orange before.
            EXPECT_EQ(drawn->pixelAt(static_cast<int>((width - 100) / 2) + 6, 132).rgbValue(),
                (scored ? graphics::Color::white(0.8) : graphics::Color::rgb(254, 177, 44)).rgbValue());

            ASSERT_TRUE(tap(button));
            EXPECT_THAT(delegate->events, ElementsAre("score")) << "a scored button still reacts";
            EXPECT_EQ(delegate->scored, cell.get());

            auto silent = std::make_shared<RecordingRowDelegate>(false);
            cell->setBaseDelegate(silent);
            ASSERT_TRUE(tap(button));
            EXPECT_THAT(silent->events, IsEmpty()) << "a delegate that does not answer hears nothing";
            // With no delegate at all the tap must still go through without an effect, which is a
            // different path from a delegate that declines.
            cell->setBaseDelegate(nullptr);
            EXPECT_TRUE(tap(button));
        }
    }
}

// --- The text row ------------------------------------------------------------------------------

TEST_F(FormFieldRowTest, SingleLineRowsAreAsHighAsTheirTitle)
{
    // Has to wrap at both widths, or the case would test nothing beyond the short title. The last
    // check in the width loop makes sure of it.
    const std::string longTitle = "请详细填写本次门店巡查中发现的陈列问题以及整改建议和完成时间";
    for (const double width : kWidths) {
        const struct {
            std::string title;
            const char* type;
        } cases[] = {{"标题", "1"}, {"", "1"}, {longTitle, "13"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(width) + " " + c.title);
            showScreen(width);
            auto cell = textRow(fieldContainer(c.type, c.title, "12", "1"));
            auto& row = place(cell);
            const double line = c.title.empty() ? 0 : titleLineHeight(c.title, width);
            // An empty title does not collapse the band: it keeps a fixed 36 points and the field
            // gets 16. The whole row is then 36 + 15 + 16 + 15 = 82 points high.
            const double band = c.title.empty() ? 36 : 10 + line + 10;
            const double control = c.title.empty() ? 16 : line;
            EXPECT_EQ(dumpedFrame(*row.titleBackground()), frameText(0, 0, width, band));
            // The field is as high as the title text, even when that wraps to several lines,
            // although the field itself holds a single line.
            EXPECT_EQ(dumpedFrame(*row.textField()), frameText(15, band + 15, width - 30, control));
            EXPECT_EQ(row.frame().height(), band + 15 + control + 15);
            EXPECT_NE(findIdentifier("img_task_required", &row), nullptr);
            EXPECT_TRUE(row.textField()->textField()->isEnabled());
            EXPECT_EQ(row.textField()->textField()->textColor(), graphics::Color::white(0.4));
            EXPECT_EQ(row.textField()->isDigital(), std::string(c.type) == "13");
        }
        EXPECT_GT(titleLineHeight(longTitle, width), titleLineHeight("标题", width) * 1.5) << "the long title wraps";
    }
}

TEST_F(FormFieldRowTest, LockedSingleLineRowsShowNoPlaceholder)
{
    showScreen(320);
    // Two independent reasons lock a row: the read-only flag in the container and the time-out
    // passed at initialisation. The timed-out case has the flag at "0" to show that the time-out
    // is enough. A locked row drops its placeholder but keeps its value.
    const struct {
        const char* name;
        const char* type;
        const char* value;
        const char* readonly;
        bool timedOut;
        bool enabled;
        const char* placeholder;
    } cases[] = {
        {"open text", "1", "", "0", false, true, "请输入文字"},
        {"open digits", "13", "", "0", false, true, "请输入数字"},
        {"read-only text", "1", "", "1", false, false, ""},
        {"read-only digits", "13", "", "1", false, false, ""},
        {"timed-out text", "1", "", "0", true, false, ""},
        {"read-only value", "1", "门店A", "1", false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = textRow(fieldContainer(c.type, "标题", c.value, "0", c.readonly), c.timedOut);
        auto& row = place(cell);
        kit::TextField& field = *row.textField()->textField();
        EXPECT_EQ(field.isEnabled(), c.enabled);
        EXPECT_EQ(field.placeholder(), c.placeholder);
        EXPECT_EQ(field.text(), c.value);
        EXPECT_EQ(findIdentifier("img_task_required", &row), nullptr);
        const std::string line = dumpLine(field);
        if (c.enabled) {
            EXPECT_THAT(line, Not(HasSubstr("disabled")));
        } else {
            EXPECT_THAT(line, HasSubstr("disabled"));
            // The result of the tap is deliberately not asserted, since a disabled field may turn
            // it down. What counts is that editing has not begun.
            tap(field);
            EXPECT_FALSE(field.isEditing()) << "cannot be focused";
        }
        // The screen is shown once for all cases, so the row has to go before the next one takes
        // the same place.
        row.removeFromSuperview();
    }
}

TEST_F(FormFieldRowTest, TextAreaIsAHundredHighOrShowsItsWholeLockedText)
{
    std::string tenLines;
    for (int i = 1; i <= 10; ++i)
        tenLines += "第" + std::to_string(i) + "行：今日巡店情况良好\n";
    // Drops the last line break, which could otherwise be measured as an eleventh, empty line.
    tenLines.pop_back();
    for (const double width : kWidths) {
        SCOPED_TRACE(width);
        showScreen(width);
        auto openRow = textRow(fieldContainer("2", "备注", ""));
        auto& open = place(openRow);
        const double band = 10 + titleLineHeight("备注", width) + 10;
        kit::TextView& area = *open.textView();
        // An open area has a fixed height of 100 whatever it holds, so the row is the band plus 15
        // + 100 + 15.
        EXPECT_EQ(dumpedFrame(area), frameText(15, band + 15, width - 30, 100));
        EXPECT_EQ(open.frame().height(), band + 15 + 100 + 15);
        EXPECT_TRUE(area.isEditable());
        EXPECT_EQ(area.layer().cornerRadius(), 5);
        EXPECT_EQ(area.layer().borderWidth(), 0.3);
        EXPECT_EQ(area.layer().borderColor(), graphics::Color::white(0.6));
        EXPECT_TRUE(area.isShowingPlaceholder());
        EXPECT_EQ(area.placeholder(), "请输入文字");
        open.removeFromSuperview();

        auto lockedRow = textRow(fieldContainer("2", "备注", tenLines, "0", "1"));
        auto& locked = place(lockedRow);
        kit::TextView& text = *locked.textView();
        // The text wraps 20 points narrower than the area because of a 10 point inset on both
        // sides: 270 on the 320 screen. The same inset above and below gives the 20 added to the
        // height further down.
        const double measured = UILabelResize::measuredSize(tenLines, width - 30 - 20, graphics::Font::system(14)).height;
        // The text must need more than the open height of 100, or a locked area that wrongly kept
        // the fixed height could pass unnoticed.
        EXPECT_GT(measured, 100);
        EXPECT_EQ(dumpedFrame(text), frameText(15, band + 15, width - 30, measured + 20));
        EXPECT_EQ(text.frame().height(), LumoTaskConclusionCell::getContentHeightForTextView(text));
        EXPECT_FALSE(text.isEditable());
        // The area is as high as its content, so there is nothing left to scroll. If the height
        // were ever capped, the rest of the text would be out of reach.
        EXPECT_FALSE(text.isScrollEnabled());
        EXPECT_EQ(text.layer().borderWidth(), 0);
        EXPECT_EQ(text.placeholder(), "");
        EXPECT_EQ(locked.frame().height(), band + 15 + measured + 20 + 15);
        locked.removeFromSuperview();
    }
}

TEST_F(FormFieldRowTest, FeedbackSummaryLocksOnceTheFeedbackIsComplete)
{
    showScreen(375);
    // 99 is the nearest rate below completion, so the pair pins the limit: the summary stays
    // editable right up to 100.
    for (const int rate : {100, 99}) {
        SCOPED_TRACE(rate);
        auto cell = std::make_shared<LumoTaskConclusionCell>();
        // Takes the feedback task instead of a field container. That choice makes the row a
        // summary and not a form field, which isMixTask reports and which leaves it without a
        // required mark.
        cell->initWithTaskContainersType(2, feedbackTask("已完成全部陈列", rate));
        place(cell);
        EXPECT_FALSE(cell->isMixTask());
        EXPECT_EQ(cell->isCompleted(), rate == 100);
        EXPECT_THAT(dumpLine(*cell->titleLabel()), HasSubstr("\"总结\""));
        EXPECT_EQ(cell->textView()->text(), "已完成全部陈列");
        EXPECT_EQ(cell->textView()->isEditable(), rate != 100);
        EXPECT_EQ(findIdentifier("img_task_required", cell.get()), nullptr);
        cell->removeFromSuperview();
    }
}

TEST_F(FormFieldRowTest, EditingEventsReachTheDelegate)
{
    showScreen(320);
    // Both rows report to the same recorder, so the single list also proves the order of events
    // across the two rows.
    auto delegate = std::make_shared<RecordingRowDelegate>();
    // The pointer returned by textRow is a temporary, so this reference stays good just as long as
    // the row is held by the views it was placed in.
    auto& line = place(textRow(fieldContainer("1", "标题", "")));
    line.setDelegate(delegate);
    ASSERT_TRUE(typeInto(*line.textField()->textField(), "本周"));
    ASSERT_TRUE(pressReturn());
    line.textField()->textField()->resignFirstResponder();

    auto& area = place(textRow(fieldContainer("2", "备注", "")));
    area.setDelegate(delegate);
    ASSERT_TRUE(typeInto(*area.textView(), "好"));
    area.textView()->resignFirstResponder();
    EXPECT_THAT(delegate->events,
        ElementsAre("begin field", "return", "end field 本周", "begin view", "end view 好"));

    // Without an answering delegate the return key does not end editing.
    auto silent = std::make_shared<RecordingRowDelegate>(false);
    line.setDelegate(silent);
    kit::TextField& field = *line.textField()->textField();
    // The control is asked directly, without a key press, so the answer itself can be seen. A
    // delegate that declines and no delegate at all must both give false.
    EXPECT_FALSE(line.textField()->textFieldShouldReturn(field));
    line.setDelegate(nullptr);
    EXPECT_FALSE(line.textField()->textFieldShouldReturn(field));
}

// --- The location row --------------------------------------------------------------------------

TEST_F(FormFieldRowTest, LocationRowWaitsForItsAddressBesideTheRelocateButton)
{
    for (const double width : kWidths) {
        SCOPED_TRACE(width);
        showScreen(width);
        auto cell = std::make_shared<LumoMixTaskLocationCell>();
        // The second argument decides whether the relocate button reacts. The button is laid out
        // in either case.
        cell->initWithTitle("位置", true);
        cell->setContainerType(11);
        cell->setAddress("");
        place(cell);
        const double band = 10 + titleLineHeight("位置", width) + 10;
        kit::Label& label = *cell->addressLabel();
        // The label may use 0.77 of the row, 246.4 points at 320, which leaves the right side to
        // the button.
        const double labelHeight = UILabelResize::measuredSize("定位中...", width * 0.77, graphics::Font::system(14)).height;
        EXPECT_EQ(dumpLine(label), "kit::Label " + frameText(15, band + 18, label.frame().width(), labelHeight)
                + " \"定位中...\"");
        EXPECT_EQ(label.textColor(), LumoKitStyle::themeColor());
        // The button is centred on the one-line waiting text. This value is used again after the
        // long address arrives, because the button keeps its place and is not centred anew on the
        // taller label.
        const double centre = band + 18 + labelHeight / 2;
        EXPECT_EQ(dumpedFrame(*cell->locationButton()), frameText(width - 60, centre - 25, 50, 50));
        EXPECT_EQ(cell->frame().size, (kit::Size{width, band + 18 + labelHeight + 18}));
        EXPECT_EQ(findIdentifier("img_task_required", cell.get()), nullptr);

        // A long address wraps within 0.77 of the width; the button stays.
        const std::string address = "上海市浦东新区张江高科技园区碧波路六百九十号四号楼二层东侧门店";
        cell->setAddress(address);
        settle();
        const kit::Size needed = UILabelResize::measuredSize(address, width * 0.77, graphics::Font::system(14));
        // Makes sure that the address really wraps; on one line, the checks of the row height and
        // of the fixed button would prove little.
        EXPECT_GT(needed.height, labelHeight * 1.5);
        EXPECT_EQ(dumpedFrame(label), frameText(15, band + 18, needed.width, needed.height));
        EXPECT_LE(label.frame().width(), width * 0.77);
        EXPECT_EQ(cell->frame().height(), band + 18 + needed.height + 18);
        EXPECT_EQ(dumpedFrame(*cell->locationButton()), frameText(width - 60, centre - 25, 50, 50));
        EXPECT_EQ(cell->address(), address);

        // An empty address shows the waiting text on a new row, but it does not bring that text
        // back once an address is on display. A caller who wants "定位中..." again cannot get it this
        // way.
        cell->setAddress("");
        EXPECT_EQ(label.text(), address) << "an empty address changes nothing on screen";
    }
}

TEST_F(FormFieldRowTest, RelocateButtonSaysLocatingBeforeAskingTheDelegate)
{
    showScreen(375);
    auto delegate = std::make_shared<RecordingRowDelegate>();
    auto cell = std::make_shared<LumoMixTaskLocationCell>();
    cell->initWithTitle("位置", true);
    cell->setDelegate(delegate);
    cell->setAddress("上海市浦东新区");
    place(cell);
    LumoCustomBaseButton& button = *cell->locationButton();
    EXPECT_EQ(button.currentTitle(), "重新定位");
    // The picture is centred across the 50 point button, (50 - 23) / 2 = 13.5, and the title takes
    // the full width below it, from 37 to 47.
    EXPECT_EQ(button.imageRect(), (kit::Rect{13.5, 8, 23, 23}));
    EXPECT_EQ(button.titleRect(), (kit::Rect{0, 37, 50, 10}));
    EXPECT_TRUE(showsPicture(button.imageForState(kit::ControlStates::Normal), "work_icon_location"));
    EXPECT_TRUE(showsPicture(button.imageForState(kit::ControlStates::Highlighted), "work_icon_locationed"));
    EXPECT_EQ(button.titleColorForState(kit::ControlStates::Normal), graphics::Color::white(0.4));
    EXPECT_EQ(button.titleColorForState(kit::ControlStates::Highlighted), LumoKitStyle::themeColor());

    ASSERT_TRUE(tap(button));
    EXPECT_THAT(delegate->events, ElementsAre("locate 定位中...")) << "the label changed before the delegate heard";
    // A tap changes the label and not the stored address, so the row still holds the last known
    // address while a new one is being looked up.
    EXPECT_EQ(cell->address(), "上海市浦东新区");

    cell->setDelegate(nullptr);
    // Puts an address back on the label first. It still says "定位中..." from the tap before, so
    // without this step the next check would pass even if the tap did nothing.
    cell->setAddress("上海市");
    ASSERT_TRUE(tap(button));
    EXPECT_EQ(cell->addressLabel()->text(), "定位中...") << "without a delegate the label still changes";

    auto locked = std::make_shared<LumoMixTaskLocationCell>();
    locked->initWithTitle("位置", false);
    locked->setDelegate(delegate);
    locked->setAddress("上海市");
    // Moved down to y 300 so that it does not share the place of the first row, which is still on
    // screen. The height is the one the row worked out when it got its address.
    locked->setFrame({0, 300, 375, locked->frame().height()});
    place(locked);
    tap(*locked->locationButton());
    EXPECT_EQ(locked->addressLabel()->text(), "上海市") << "the button shows but ignores taps";
    // The recorder is shared with the first row, so the one event left is from the earlier tap and
    // the locked row has added none.
    EXPECT_EQ(delegate->events.size(), 1u);
    EXPECT_TRUE(isVisible(*locked->locationButton()));
}

// --- A form of rows, with the shipped pictures ----------------------------------------------

TEST_F(FormRowScreenTest, RowsStackIntoAFormWithTheirShippedPictures)
{
    // Every row kind in one column, as the form and feedback screens stack them.
    showScreen(375, 1500);
    // Taking the names also empties the record, so misses from before this point do not count
    // against the form. The second call near the end then returns just what these rows failed to
    // find.
    LumoBundleImage::takeMissingNames();
    auto form = std::make_shared<LumoMixTaskJSONModel>();
    form->result = std::make_shared<MixTaskResultJSONModel>();
    form->result->name = "门店巡检";
    form->result->remarks = "每周一到门店检查陈列与库存，拍照并填写销售额。";
    std::vector<std::shared_ptr<LumoBaseMixTaskCell>> rows;
    auto title = std::make_shared<LumoTaskOverviewCell>();
    title->initWithTaskOverviewType(LumoTaskOverviewCell::kTitleType, form);
    rows.push_back(title);
    auto description = std::make_shared<LumoBaseTaskDescriptionCell>();
    description->initWithTaskDescriptionType(LumoBaseTaskDescriptionCell::kDescriptionType, "每周一到门店检查陈列与库存，拍照并填写销售额。");
    rows.push_back(description);
    auto heading = std::make_shared<LumoMixTaskDescriptionCell>();
    heading->initWithTaskDescriptionType(LumoBaseTaskDescriptionCell::kMixTaskType, "");
    rows.push_back(heading);
    rows.push_back(textRow(fieldContainer("1", "标题", "本周门店巡查", "1")));
    rows.push_back(textRow(fieldContainer("13", "销售额(元)", "1280.50", "1", "1")));
    rows.push_back(textRow(fieldContainer("2", "备注", "")));
    auto single = fieldContainer("3", "陈列评级", "", "1");
    // The choices and the selection are both JSON lists, and the selection is a list even for a
    // single choice, here with one entry. The multiple-choice field below has no selection set, so
    // both states appear in the form.
    single->field->items = foundation::JsonList(foundation::Json::array({"优", "良", "差"}));
    single->field->selectedItems = foundation::JsonList(foundation::Json::array({"良"}));
    rows.push_back(LumoMixTaskChangeTypeCell::initWithTaskContainersTypeAndMixTaskJSONModel(3, single));
    auto multiple = fieldContainer("4", "缺货品类");
    multiple->field->items = foundation::JsonList(foundation::Json::array({"饮料", "零食", "日用品"}));
    rows.push_back(LumoMixTaskChangeTypeCell::initWithTaskContainersTypeAndMixTaskJSONModel(4, multiple));
    auto location = std::make_shared<LumoMixTaskLocationCell>();
    location->initWithTitle("位置", true);
    location->setAddress("上海市浦东新区张江高科技园区碧波路690号");
    rows.push_back(location);
    auto progress = std::make_shared<LumoFeedbackTaskDescriptionCell>();
    progress->initWithTaskDescriptionType(LumoBaseTaskDescriptionCell::kFeedbackTaskType, "", foundation::Number(35), 1);
    rows.push_back(progress);
    // Below the status bar.
    double y = 20;
    // Rows know their height as soon as they are initialised, so each can be put at the running y
    // before it is placed. A row that grew afterwards would overlap the next one, since nothing
    // moves the rows below it.
    for (const auto& row : rows) {
        row->setFrame({0, y, row->frame().width(), row->frame().height()});
        y += row->frame().height();
        place(row);
    }
    EXPECT_THAT(LumoBundleImage::takeMissingNames(), IsEmpty()) << "every picture the rows name is shipped";
    // Row positions are not asserted in this test, so the stacking can be judged from this picture
    // alone. The assertion covers the keeping of the file.
    ASSERT_TRUE(keepSnapshot(home() / "form_field_rows.png"));
}

} // namespace
