// The answer option row: its layout by option type, its tags and looks by state, its picture
// (loaded only from web addresses, opening full screen), the percentage row; and the answer
// option list built from these rows and real question records.
#include "foundations/exam/questions/ExamMediaAddress.h"
#include "foundations/exam/questions/LumoRadioCustomButton.h"
#include "foundations/exam/records/ExamQuestionInfo.h"

#include "ui/controls/RadioButtonView.h"
#include "ui/views/LumoImageViewGesture.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/foundation/values/Class.h"
#include "platform/graphics/Font.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/net/ImageLoader.h"
#include "tests/api/ApiTest.h"

#include <gmock/gmock.h>

using namespace kit::testing;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// Text colour of an option that has not been judged, and also the letter colour of one that is not
// chosen.
constexpr graphics::Color kRowGrey = graphics::Color::rgb(76, 76, 76);
constexpr graphics::Color kRowWrong = graphics::Color::rgb(246, 93, 44);
constexpr graphics::Color kRowRight = graphics::Color::rgb(49, 175, 5);

// Each picture has a colour of its own, so a test can tell from the image which one a view shows.
const std::map<std::string, graphics::Color> kRowPictures{{"rush_learn_bg_abc01", graphics::Color::rgb(200, 0, 0)},
    {"rush_learn_bg_abc02", graphics::Color::rgb(0, 200, 0)}, {"rush_icon_wrong", graphics::Color::rgb(0, 0, 200)},
    {"rush_icon_right", graphics::Color::rgb(200, 200, 0)}, {"image_placeholder", graphics::Color::rgb(0, 200, 200)}};

// Builds an option through the same dictionary reading as a real record. Type 0 is a text option
// that shows its content; a picture option carries its address in the remark.
std::shared_ptr<ExamQuestionOptionInfo> rowOption(const std::string& content, int type = 0, const std::string& remark = "",
    bool correct = false)
{
    return ExamQuestionOptionInfo::initWithDictionary(
        {{"content", content}, {"type", type}, {"remark", remark}, {"correct", correct ? 1 : 0}});
}

class RowScreen : public kit::ViewController {
public:
    void viewDidLoad() override { view()->setBackgroundColor(graphics::Color::white()); }
};

// Hosts single rows on a plain screen, with a test service answering picture requests. Tests make
// a row with makeRow and look up its parts either through accessors or by tag inside that row.
class OptionRowTest : public apitest::ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        usePictures(kRowPictures);
        // The loader is shared by the whole process. Emptying it before and after each test keeps
        // a picture loaded in one test from satisfying a request in another.
        net::ImageLoader::shared().clear();
        // The option list finds its row class by name, so the class must be registered before a
        // list makes its rows.
        LumoRadioCustomButton::registerClass();
        screen_ = std::make_shared<RowScreen>();
        show(screen_, {375, 667});
    }
    void TearDown() override
    {
        net::ImageLoader::shared().clear();
        ApiTest::TearDown();
    }

    std::shared_ptr<LumoRadioCustomButton> makeRow(const std::shared_ptr<ExamQuestionOptionInfo>& option,
        LumoRadioOptionState state = {}, double width = 345)
    {
        auto row = std::make_shared<LumoRadioCustomButton>();
        // A state without text takes the option's own content, so most tests can pass an empty
        // state. The option is checked for null before it is read.
        if (state.text.empty() && option)
            state.text = option->content.str();
        row->initWithSize({width, 100}, option, state);
        row->setAlphabetText("B");
        // Only the origin is chosen here. The size comes from the row, which replaces the height
        // of 100 with one that suits its option.
        row->setFrame({{15, 80}, row->frame().size});
        // Rows made earlier in the same test stay on the screen at the same place, so the tests
        // search within a row and not the whole screen.
        screen_->view()->addSubview(row);
        settle();
        return row;
    }

    std::shared_ptr<RowScreen> screen_;
};

// --- Layout by option type ---------------------------------------------------------------------

TEST_F(OptionRowTest, TextOptionsAreTheirMeasuredHeightPlusTwenty)
{
    const std::string threeLines = "一个很长很长的选项，文字多到要折成好几行才能放得下，看看行高如何随之变化，"
                                   "再多写一些字让它一定超过两行的宽度，第三行就在这里";
    // One short and one wrapping text, so that the height formula is tried on a single line and on
    // several.
    for (const std::string& text : {std::string("对"), threeLines}) {
        SCOPED_TRACE(text);
        const double width = 345;
        auto row = makeRow(rowOption(text), {}, width);
        const graphics::Font font = graphics::Font::system(14);
        // The text may be 345 - 95 = 250 wide. The 95 covers the 50 before the label, a gap of 10,
        // the mark's 25 and the last 10 on the right.
        const kit::Size measured = UILabelResize::measuredSize(text, width - 95, font);
        EXPECT_DOUBLE_EQ(row->frame().height(), measured.height + 20);
        if (text == threeLines) {
            EXPECT_GT(measured.height, 2.5 * font.lineHeight()) << "the case needs three lines";
        }

        auto* badge = row->selectedImageView().get();
        // The badge ends at 15 + 25 = 40, which leaves a gap of 10 before the label at 50.
        EXPECT_EQ(badge->frame(), (kit::Rect{15, 5, 25, 25}));
        auto* letter = dynamic_cast<kit::Label*>(row->viewWithTag(LumoRadioOptionRow::kAlphabetLabelTag));
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(letter->superview(), badge);
        // A square of 14 centred in the badge of 25: (25 - 14) / 2 = 5.5. The frame is relative to
        // the badge, because the letter is its child.
        EXPECT_EQ(letter->frame(), (kit::Rect{5.5, 5.5, 14, 14}));
        EXPECT_EQ(letter->text(), "B");

        auto* label = dynamic_cast<kit::Label*>(row->viewWithTag(LumoRadioOptionRow::kOptionLabelTag));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), text);
        EXPECT_DOUBLE_EQ(label->frame().x(), 50);
        EXPECT_DOUBLE_EQ(label->frame().midY(), row->frame().height() / 2);
        EXPECT_LE(label->frame().width(), width - 95);
        EXPECT_EQ(row->viewWithTag(LumoRadioOptionRow::kOptionImageTag), nullptr);

        auto* mark = row->viewWithTag(LumoRadioOptionRow::kJudgeImageTag);
        ASSERT_NE(mark, nullptr);
        // The mark follows the label's actual right edge, so it moves left for a short text. Half
        // its height, 12.5, is taken off to centre it on the row.
        EXPECT_EQ(mark->frame(), (kit::Rect{label->frame().maxX() + 10, row->frame().height() / 2 - 12.5, 25, 25}));
    }
}

TEST_F(OptionRowTest, PictureOptionIsAHundredHighAndOpensFullScreen)
{
    // The reply is a picture 30 pixels wide; the wait further down recognises the loaded image by
    // that width.
    service.on("GET", "pic/option.png",
        testsupport::Reply::bytes(
            [] {
                // The encoded bytes are turned into a string because the reply takes its body as
                // one. The lambda is called on the spot.
                const auto bytes = graphics::Image::filled(graphics::Color::rgb(9, 9, 9), {30, 20}).pngData();
                return std::string(bytes.begin(), bytes.end());
            }(),
            "image/png"));
    // The address is relative, so it has to be completed with the service's base address before it
    // can load.
    auto row = makeRow(rowOption("", LumoExamOptionReading::kImageOptionType, "pic/option.png"));
    EXPECT_DOUBLE_EQ(row->frame().height(), 100);
    auto* picture = dynamic_cast<kit::ImageView*>(row->viewWithTag(LumoRadioOptionRow::kOptionImageTag));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture, row->optionViewImageView().get());
    // The view is 80 by 80 whatever the picture's own size, with 10 above and below it in a row of
    // 100.
    EXPECT_EQ(picture->frame(), (kit::Rect{50, 10, 80, 80}));
    EXPECT_EQ(row->viewWithTag(LumoRadioOptionRow::kOptionLabelTag), nullptr);
    // The mark starts 10 after the picture, 50 + 80 + 10 = 140, and is centred in the row: (100 -
    // 25) / 2 = 37.5.
    EXPECT_EQ(row->viewWithTag(LumoRadioOptionRow::kJudgeImageTag)->frame(), (kit::Rect{140, 37.5, 25, 25}));
    // Loading finishes some time after the row is built, so the test keeps running until the image
    // arrives and only then reads the request.
    ASSERT_TRUE(runUntil([&] { return picture->image().pixelWidth() == 30; })) << "loaded from the service address";
    EXPECT_EQ(service.last().path, "/pic/option.png");

    ASSERT_TRUE(tap(*picture));
    settle();
    EXPECT_NE(findOf<LumoImageViewGesture>(), nullptr) << "the picture shows full screen";
}

TEST_F(OptionRowTest, OtherTypesAreZeroHighWithBadgeAndMarkOnly)
{
    // Two type numbers that are neither text nor picture; both must give the same bare row.
    for (int type : {3, 7}) {
        SCOPED_TRACE(type);
        auto row = makeRow(rowOption("看不见", type));
        EXPECT_DOUBLE_EQ(row->frame().height(), 0);
        EXPECT_EQ(row->viewWithTag(LumoRadioOptionRow::kOptionLabelTag), nullptr);
        EXPECT_EQ(row->viewWithTag(LumoRadioOptionRow::kOptionImageTag), nullptr);
        EXPECT_NE(row->viewWithTag(LumoRadioOptionRow::kAlphabetLabelTag), nullptr);
        // With no content before it, the mark starts at 50, where the content would have been.
        // Centring it on a height of 0 gives y = 0 - 12.5.
        EXPECT_EQ(row->viewWithTag(LumoRadioOptionRow::kJudgeImageTag)->frame(), (kit::Rect{50, -12.5, 25, 25}));
    }
}

// --- Looks by state ------------------------------------------------------------------------------

TEST_F(OptionRowTest, BadgeLetterTextAndMarkFollowTheState)
{
    struct Case {
        const char* name;
        bool selected;
        // The judgement: 0 is wrong, 1 is right, and other values such as 2 or 9 mean not judged.
        long right;
        const char* badge;
        graphics::Color letter;
        graphics::Color text;
        const char* mark; // null: no mark
    };
    // The two inputs act separately: being chosen sets the badge and the letter's colour, while
    // the judgement sets the text colour and the mark. That is why a right option can stay
    // unchosen and still turn green.
    const Case cases[] = {
        {"plain", false, 2, "rush_learn_bg_abc01", kRowGrey, kRowGrey, nullptr},
        {"chosen", true, 2, "rush_learn_bg_abc02", graphics::Color::white(), kRowGrey, nullptr},
        {"chosen wrong", true, 0, "rush_learn_bg_abc02", graphics::Color::white(), kRowWrong, "rush_icon_wrong"},
        {"right", false, 1, "rush_learn_bg_abc01", kRowGrey, kRowRight, "rush_icon_right"},
        {"out of range counts as not judged", false, 9, "rush_learn_bg_abc01", kRowGrey, kRowGrey, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = makeRow(rowOption("上海"), {"上海", c.selected, c.right});
        EXPECT_TRUE(showsPicture(row->selectedImageView()->image(), c.badge));
        EXPECT_EQ(row->alphabetLabel()->textColor(), c.letter);
        EXPECT_EQ(row->optionLabel()->textColor(), c.text);
        // The mark's view exists in every state; an option that is not judged merely has no image
        // in it.
        const auto* mark = dynamic_cast<kit::ImageView*>(row->viewWithTag(LumoRadioOptionRow::kJudgeImageTag));
        ASSERT_NE(mark, nullptr);
        if (c.mark) {
            EXPECT_TRUE(showsPicture(mark->image(), c.mark));
        } else {
            EXPECT_TRUE(mark->image().isNull());
        }
    }
}

TEST_F(OptionRowTest, TextColourReplacesOnlyTheNotJudgedColour)
{
    // makeRow would lay the row out at once, but the colour has to be set before initWithSize
    // here, so the row is made by hand.
    auto row = std::make_shared<LumoRadioCustomButton>();
    row->setTextColor(graphics::Color::rgb(64, 64, 64));
    // The position in the list matches the judgement value: 0 wrong, 1 right, 2 not judged. Only
    // the last one is replaced.
    EXPECT_THAT(row->optionLabelColors(), ElementsAre(kRowWrong, kRowRight, graphics::Color::rgb(64, 64, 64)));
    row->initWithSize({345, 100}, rowOption("甲"), {"甲", false, 2});
    EXPECT_EQ(row->optionLabel()->textColor(), graphics::Color::rgb(64, 64, 64));
}

// --- Pictures only from web addresses ----------------------------------------------------------

TEST_F(OptionRowTest, PictureAddressesAreWebAddressesOnly)
{
    const std::string base = service.baseUrl();
    // An empty optional means the address is refused. The scheme is compared without regard to
    // case and comes back in lower case, so HTTPS passes. It must match as a whole, so httpx does
    // not pass for http. A relative address is appended to the base as it stands.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"http://pics.example/a.png", "http://pics.example/a.png"},
        {"HTTPS://pics.example/a.png", "https://pics.example/a.png"},
        {"pic/a.png", base + "pic/a.png"},
        {"file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"data:image/png;base64,AAAA", std::nullopt},
        {"httpx://pics.example/a.png", std::nullopt},
        {"ftp://pics.example/a.png", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [address, expected] : cases) {
        SCOPED_TRACE(address);
        EXPECT_EQ(ExamMediaAddress::webAddress(foundation::Text(address)), expected);
    }
}

TEST_F(OptionRowTest, AnyOtherPictureAddressShowsThePlaceholderWithoutALoad)
{
    for (const char* address : {"file:///etc/passwd", "smb://share/a.png", ""}) {
        SCOPED_TRACE(address);
        auto row = makeRow(rowOption("", LumoExamOptionReading::kImageOptionType, address));
        auto* picture = row->optionViewImageView().get();
        ASSERT_NE(picture, nullptr);
        // A refused address must not start a load at all; the picture view is still made and shows
        // the placeholder.
        EXPECT_FALSE(UIImageViewUrlString::isLoading(*picture));
        EXPECT_TRUE(showsPicture(picture->image(), "image_placeholder"));
    }
    // Gives a request that was started by mistake time to reach the service before the list of
    // requests is checked, once for all three rows.
    kit::testing::settle();
    EXPECT_TRUE(service.requests().empty());
}

// --- Percentage row ------------------------------------------------------------------------------

TEST_F(OptionRowTest, PercentageRowShowsOnlyAfterALayoutWithProgress)
{
    auto row = makeRow(rowOption("北京"));
    // Kept as the height without a percentage, to compare with the height after the second layout.
    const double plain = row->frame().height();
    EXPECT_EQ(row->progressLabel(), nullptr) << "a new row has no percentage row";
    EXPECT_EQ(row->progressView(), nullptr);

    row->setProgress(0.5);
    EXPECT_EQ(row->progressLabel(), nullptr) << "setting the fraction only stores it";
    // Laying the row out again is what turns the stored fraction into views; 0.5 becomes 50.0%,
    // with one decimal.
    row->setUpWithOptionString("北京");
    ASSERT_NE(row->progressLabel(), nullptr);
    EXPECT_EQ(row->progressLabel()->text(), "50.0%");
    // The lower edge of the text part: the label's height plus the usual 20. The percentage is
    // placed relative to this and not to the row's new height.
    const double rowBottom = row->optionLabel()->frame().height() + 20;
    // A right margin of 15 and a width of 45 give x = 345 - 60 = 285.
    EXPECT_EQ(row->progressLabel()->frame(), (kit::Rect{345 - 15 - 45, rowBottom + 10, 45, 15}));
    EXPECT_EQ(row->progressLabel()->textColor(), graphics::Color::rgb(139, 139, 139));
    ASSERT_NE(row->progressView(), nullptr);
    EXPECT_DOUBLE_EQ(row->progressView()->frame().x(), 15);
    EXPECT_DOUBLE_EQ(row->progressView()->frame().height(), 5);
    EXPECT_DOUBLE_EQ(row->progressView()->frame().midY(), row->progressLabel()->frame().midY());
    EXPECT_DOUBLE_EQ(row->progressView()->progress(), 0.5);
    EXPECT_DOUBLE_EQ(row->frame().height(), plain + 5);

    // The second layout replaced the parts of the first.
    EXPECT_EQ(findAll({.tag = LumoRadioOptionRow::kOptionLabelTag}, row.get()).size(), 1u);
    // A count of one shows that the old parts were removed; a second layout that only added parts
    // would leave two views with the same tag.
    EXPECT_EQ(findAll({.tag = LumoRadioOptionRow::kJudgeImageTag}, row.get()).size(), 1u);
    EXPECT_EQ(row->alphabetLabel()->text(), "B") << "the letter survives a new layout";
}

// --- The option list with these rows -----------------------------------------------------------

std::shared_ptr<ExamQuestionInfo> listQuestion(int type, std::vector<std::string> options, int limitSelect = 0,
    int limitCount = 0)
{
    foundation::Json vos = foundation::Json::array();
    // Ids start at 100 so that they cannot be mistaken for option indexes. Options at even indexes
    // are marked as correct.
    for (std::size_t i = 0; i < options.size(); ++i)
        vos.push_back({{"id", 100 + i}, {"content", options[i]}, {"type", 0}, {"correct", i % 2 == 0 ? 1 : 0}});
    return ExamQuestionInfo::initWithDictionary({{"questionTypeId", type}, {"content", "题干"},
        {"examQuestionOptionVos", vos}, {"limitSelect", limitSelect}, {"limitSelectCount", limitCount}});
}

class RowTaps : public RadioButtonViewDelegate {
public:
    // A row's tag is its index in the list, so this records which options reported a tap, and in
    // what order.
    void didClickRadioButton(kit::Button& row) override { rows.push_back(row.tag()); }
    std::vector<int> rows;
};

// Builds whole option lists on the same screen. The list makes the rows from a question record,
// place() shows them, and tapRows() drives them by index while taps_ records what the delegate
// hears.
class OptionListRowsTest : public OptionRowTest {
protected:
    std::shared_ptr<RadioButtonView> makeList(const std::shared_ptr<ExamQuestionInfo>& question)
    {
        auto list = std::make_shared<RadioButtonView>();
        list->setDelegate(taps_);
        // The question's type serves as the list's style: 1 keeps a single choice and 2 allows
        // several. Style, width and question are set before the options are added, so the list
        // already has them when it makes a row.
        list->setRadioStyle(static_cast<int>(question->type));
        list->setRadioWidth(345);
        list->setQuestionInfo(question);
        for (const auto& option : question->examQuestionOptionInfos)
            list->addRadioButtonWithInfo(option);
        return list;
    }
    // Kept apart from makeList so that a test can change the list before it is shown.
    void place(RadioButtonView& list)
    {
        auto view = list.view();
        view->setFrame({{15, 64}, view->frame().size});
        screen_->view()->addSubview(view);
        settle();
    }
    void tapRows(RadioButtonView& list, const std::vector<int>& rows)
    {
        for (int row : rows) {
            // A bad index throws through at(). A failed tap ends only this helper, so the checks
            // in the calling test still run.
            ASSERT_TRUE(tap(*list.optionViews().at(static_cast<std::size_t>(row))));
            settle();
        }
    }

    std::shared_ptr<RowTaps> taps_ = std::make_shared<RowTaps>();
};

TEST_F(OptionListRowsTest, TheListMakesTheRegisteredRows)
{
    // Confirms that the name the list looks up is registered, so a failure here is told apart from
    // a fault in the list.
    const foundation::Class* cls = foundation::Class::named(LumoRadioOptionRow::kClassName);
    ASSERT_NE(cls, nullptr);
    auto list = makeList(listQuestion(1, {"北京", "上海"}));
    place(*list);
    ASSERT_EQ(list->optionViews().size(), 2u);
    double y = 0;
    for (std::size_t i = 0; i < 2; ++i) {
        auto* row = dynamic_cast<LumoRadioCustomButton*>(list->optionViews()[i].get());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->frame().y(), y);
        EXPECT_EQ(row->tag(), static_cast<int>(i));
        EXPECT_EQ(list->selectedLabels()[i], row->optionLabel());
        // Each row starts at a whole number: the fraction is dropped after adding height and
        // spacing. A row of 36.7 with a spacing of 10 would put the next one at 46, not 46.7.
        y = std::trunc(y + row->frame().height() + list->radioSpacing());
    }
    // The spacing is added after the last row as well, so the list is as high as the position
    // where a further row would start.
    EXPECT_DOUBLE_EQ(list->view()->frame().height(), y);
}

TEST_F(OptionListRowsTest, SingleChoiceKeepsTheLastTapAndMultipleChoiceToggles)
{
    auto single = makeList(listQuestion(1, {"A", "B", "C"}));
    place(*single);
    tapRows(*single, {0, 2});
    // The second tap moves the choice from 0 to 2, and the badge of row 0 goes back to the
    // unchosen picture.
    EXPECT_THAT(single->getCheckRadios(), ElementsAre(2));
    EXPECT_TRUE(showsPicture(single->selectedImageViews()[2]->image(), "rush_learn_bg_abc02"));
    EXPECT_TRUE(showsPicture(single->selectedImageViews()[0]->image(), "rush_learn_bg_abc01"));
    EXPECT_EQ(single->selectedOptionLabels()[2]->textColor(), graphics::Color::white());

    // This list is placed over the first at the same origin, so the single choice list has to be
    // checked before this point.
    auto multiple = makeList(listQuestion(2, {"A", "B", "C", "D"}));
    place(*multiple);
    // The two taps on 2 cancel each other, leaving 3 and 0 chosen.
    tapRows(*multiple, {3, 0, 2, 2});
    EXPECT_THAT(multiple->getCheckRadios(), ElementsAre(0, 3)) << "ascending, whatever the order of taps";
}

TEST_F(OptionListRowsTest, LimitedMultipleChoiceRefusesWithAToast)
{
    // The last two arguments fill limitSelect and limitSelectCount, allowing two choices out of
    // four.
    auto list = makeList(listQuestion(2, {"A", "B", "C", "D"}, 2, 2));
    place(*list);
    tapRows(*list, {1, 0, 3});
    EXPECT_THAT(list->getCheckRadios(), ElementsAre(0, 1));
    EXPECT_THAT(overlayTexts(), ElementsAre("最多不能超过2项"));
    // The third tap leaves the choice unchanged and is not reported, so the delegate hears of rows
    // 1 and 0 only.
    EXPECT_THAT(taps_->rows, ElementsAre(1, 0));
}

TEST_F(OptionListRowsTest, RightAndWrongMarksAndColours)
{
    auto list = makeList(listQuestion(2, {"A", "B", "C"}));
    place(*list);
    // The judgement comes first and the option index second: this marks option 0 as right, and the
    // next call marks option 1 as wrong.
    list->setRightOrWrong(1, 0);
    list->setRightOrWrong(0, 1);
    const auto markOf = [&](std::size_t i) {
        // Looking up the mark by tag from the row works for indexes 0 to 2 only. Row 3 has the
        // mark's own tag, so the search would return the row itself.
        return dynamic_cast<kit::ImageView*>(list->optionViews()[i]->viewWithTag(LumoRadioOptionRow::kJudgeImageTag));
    };
    EXPECT_TRUE(showsPicture(markOf(0)->image(), "rush_icon_right"));
    // viewWithTag also considers the view it is called on, so a label that has kept its tag finds
    // itself.
    EXPECT_EQ(list->selectedLabels()[0]->viewWithTag(LumoRadioOptionRow::kOptionLabelTag), list->selectedLabels()[0].get());
    EXPECT_EQ(dynamic_cast<kit::Label&>(*list->selectedLabels()[0]).textColor(), kRowRight);
    EXPECT_TRUE(showsPicture(markOf(1)->image(), "rush_icon_wrong"));
    EXPECT_EQ(dynamic_cast<kit::Label&>(*list->selectedLabels()[1]).textColor(), kRowWrong);
    EXPECT_TRUE(markOf(2)->image().isNull());
    // Option 2 was never judged and must keep the neutral colour, even though its neighbours
    // changed.
    EXPECT_EQ(dynamic_cast<kit::Label&>(*list->selectedLabels()[2]).textColor(), kRowGrey);
}

// A row's own tag is its option index, which equals a part's tag for options 2 to 5: a later
// judgement must still reach the text label (tag 2) and the mark (tag 3) of those rows.
TEST_F(OptionListRowsTest, LaterJudgementReachesTheThirdAndFourthOptions)
{
    auto list = makeList(listQuestion(2, {"A", "B", "C", "D"}));
    place(*list);
    list->setRightOrWrong(1, 2);
    list->setRightOrWrong(0, 3);
    EXPECT_EQ(dynamic_cast<kit::Label&>(*list->selectedLabels()[2]).textColor(), kRowRight);
    // Uses the accessor because this row's tag is 3, the same as the mark's: a search by tag would
    // stop at the row.
    auto& fourth = dynamic_cast<LumoRadioCustomButton&>(*list->optionViews()[3]);
    EXPECT_TRUE(showsPicture(fourth.judgeImageView()->image(), "rush_icon_wrong"));
}

TEST_F(OptionListRowsTest, NoTouchIgnoresTaps)
{
    auto list = makeList(listQuestion(2, {"A", "B"}));
    // Called after the rows were added, so it has to take effect on rows that already exist.
    list->setCanTouch(false);
    place(*list);
    // tapRows still expects each tap to land on a row; what must be missing is the effect, both in
    // the choice and at the delegate.
    tapRows(*list, {0, 1});
    EXPECT_THAT(list->getCheckRadios(), IsEmpty());
    EXPECT_THAT(taps_->rows, IsEmpty());
}

TEST_F(OptionListRowsTest, ThirtyOptionsAreLetteredAToZThenAAToAD)
{
    std::vector<std::string> texts;
    // Thirty options run past the 26 single letters: index 25 is Z, index 26 starts again with AA,
    // and index 29 is AD.
    for (int i = 0; i < 30; ++i)
        texts.push_back("选项" + std::to_string(i + 1));
    auto list = makeList(listQuestion(1, texts));
    place(*list);
    std::vector<std::string> letters;
    for (const auto& label : list->selectedOptionLabels())
        letters.push_back(label->text());
    // Guards the fixed index 25 and the range from 26 onwards, which would be out of bounds in a
    // shorter list.
    ASSERT_EQ(letters.size(), 30u);
    EXPECT_EQ(letters.front(), "A");
    EXPECT_EQ(letters[25], "Z");
    EXPECT_THAT(std::vector<std::string>(letters.begin() + 26, letters.end()), ElementsAre("AA", "AB", "AC", "AD"));
}

} // namespace
