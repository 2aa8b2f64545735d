// The fill-in-the-blank body: the blanks of the stem as inline fields, prefilled by position and
// read back in order; the picture of a picture question as the first element; the field's look.
#include "foundations/exam/questions/ExamMediaAddress.h"
#include "foundations/exam/questions/LumoExamQuestionBlankView.h"
#include "foundations/exam/questions/LumoExamTextField.h"
#include "foundations/exam/records/ExamQuestionInfo.h"

#include "app/config/LumoConfig.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/net/ImageLoader.h"
#include "tests/api/ApiTest.h"

#include <gmock/gmock.h>

using namespace kit::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The field uses this blue for both its text and its frame; the drawing test compares pixels with
// it exactly.
constexpr graphics::Color kBlankBlue = graphics::Color::rgb(27, 139, 223);
// A colour of its own for the placeholder picture, so it cannot be confused with a loaded one.
const graphics::Color kBlankPlaceholder = graphics::Color::rgb(0, 200, 200);

// Type 6 is the fill-in-the-blank question. An examType of 2 puts the picture at url before the
// stem; the default 1 shows the stem alone.
std::shared_ptr<ExamQuestionInfo> blankQuestion(const std::string& content, int examType = 1, const std::string& url = "")
{
    return ExamQuestionInfo::initWithDictionary(
        {{"questionTypeId", 6}, {"quesType", examType}, {"content", content}, {"url", url}});
}

struct BlankReadBack {
    std::vector<std::shared_ptr<LumoExamTextField>> fields;
    std::vector<std::string> texts;
    // How often the block ran: it has to be exactly once, even for a stem without blanks.
    int calls = 0;
};

// Works because the block runs before the enumeration returns: it writes into a local variable,
// copying both lists out of the arguments.
BlankReadBack readBlanks(const LumoExamQuestionBlankView& body)
{
    BlankReadBack result;
    body.enumerateTextFieldStorageUseBlock([&result](const auto& fields, const auto& texts) {
        result.fields = fields;
        result.texts = texts;
        ++result.calls;
    });
    return result;
}

class BlankScreen : public kit::ViewController {
public:
    void viewDidLoad() override { view()->setBackgroundColor(graphics::Color::white()); }
};

// Shows a plain white screen of 375 by 667 on which place() puts the body under test, with
// pictures coming from the fake service.
class BlankViewTest : public apitest::ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        usePictures({{"image_placeholder", kBlankPlaceholder}});
        // The loader is shared and keeps pictures, so it is emptied before and after each test; a
        // cached one would hide whether a request was made.
        net::ImageLoader::shared().clear();
        screen_ = std::make_shared<BlankScreen>();
        show(screen_, {375, 667});
    }
    void TearDown() override
    {
        LumoConfig::sharedConfig().setLocalConfig(nullptr);
        net::ImageLoader::shared().clear();
        ApiTest::TearDown();
    }

    std::shared_ptr<LumoExamQuestionBlankView> place(const std::shared_ptr<ExamQuestionInfo>& question,
        const std::vector<std::string>& texts = {}, double width = 365)
    {
        // The height is passed as 0 because the body works out its own from the text. The default
        // width of 365 at x = 5 leaves the same margin of 5 on the right of the 375 wide screen.
        auto body = LumoExamQuestionBlankView::initWithSize({width, 0}, question, texts);
        body->setFrame({{5, 80}, body->frame().size});
        screen_->view()->addSubview(body);
        // Lets the layout run, which gives the fields their frames and their superview.
        settle();
        return body;
    }

    std::shared_ptr<BlankScreen> screen_;
};

TEST_F(BlankViewTest, MarkersBecomeFieldsPrefilledByPositionAndReadBackInOrder)
{
    // Two blanks but one text, so the second field starts empty.
    auto body = place(blankQuestion("中国的首都是$spaces$，最大的城市是$spaces$。"), {"北京"});
    EXPECT_EQ(body->captureCount(), 2);
    const auto fields = readBlanks(*body);
    EXPECT_EQ(fields.calls, 1);
    ASSERT_EQ(fields.fields.size(), 2u);
    EXPECT_THAT(fields.texts, ElementsAre("北京", ""));
    for (const auto& field : fields.fields) {
        EXPECT_EQ(field->frame().size, (kit::Size{80, 20})) << "the run's character spacing is not the field's";
        EXPECT_EQ(field->superview(), body->attributedLabel().get());
        EXPECT_EQ(field->textColor(), kBlankBlue);
        EXPECT_EQ(field->font(), graphics::Font::system(15));
        EXPECT_EQ(field->textAlignment(), kit::TextAlignment::Center);
        EXPECT_EQ(field->examState(), LumoExamTextField::kEditable);
        EXPECT_TRUE(field->isEnabled());
    }
    // Reading order is by line and then from left to right, as the second blank may have wrapped
    // to the next line.
    const auto& first = fields.fields[0]->frame();
    const auto& second = fields.fields[1]->frame();
    EXPECT_TRUE(first.y() < second.y() || (first.y() == second.y() && first.x() < second.x()))
        << "the first blank comes first";
    // The body is as high as its text at its width.
    EXPECT_EQ(body->frame().height(), body->attributedLabel()->frame().height());
    EXPECT_EQ(body->frame().height(), body->attributedLabel()->getHeightWithWidth(365));
    // Each embedded view takes one character in the text, U+FFFC, written here as its three UTF-8
    // bytes.
    EXPECT_EQ(body->textContainer()->text(), "中国的首都是\xEF\xBF\xBC，最大的城市是\xEF\xBF\xBC。");

    // What the user types is what reads back, in order.
    ASSERT_TRUE(typeInto(*fields.fields[1], "上海"));
    EXPECT_THAT(readBlanks(*body).texts, ElementsAre("北京", "上海"));
}

// Texts are matched by position: a third text for two blanks is dropped, missing ones leave fields
// empty, and an empty first text still holds its place, so 乙 goes to the second field.
TEST_F(BlankViewTest, PrefillTextsBeyondTheFieldsAreIgnored)
{
    const auto cases = std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>>{
        {{}, {"", ""}},
        {{"甲", "乙", "丙"}, {"甲", "乙"}},
        {{"", "乙"}, {"", "乙"}},
    };
    for (const auto& [texts, expected] : cases) {
        SCOPED_TRACE(texts.size());
        auto body = place(blankQuestion("$spaces$和$spaces$"), texts);
        EXPECT_EQ(readBlanks(*body).texts, expected);
    }
}

// $space$ is not the marker $spaces$ and stays ordinary text. The block must still be called, with
// empty lists, so that a caller waiting for it gets an answer.
TEST_F(BlankViewTest, StemWithoutMarkerReadsBackTwoEmptyLists)
{
    auto body = place(blankQuestion("没有空格的题干，$space$ 也不是空格。"));
    EXPECT_EQ(body->captureCount(), 0);
    const auto fields = readBlanks(*body);
    EXPECT_EQ(fields.calls, 1);
    EXPECT_THAT(fields.fields, IsEmpty());
    EXPECT_THAT(fields.texts, IsEmpty());
    EXPECT_THAT(LumoExamQuestionBlankView::parseTextFieldsWithString("没有空格", {"x"}), IsEmpty());
    EXPECT_GT(body->frame().height(), 0);
}

TEST_F(BlankViewTest, PictureQuestionShowsItsPictureOnceFirstAndLeavesTheRecordAlone)
{
    // 60 pixels wide, which later tells the loaded picture from the placeholder.
    const auto bytes = graphics::Image::filled(graphics::Color::rgb(9, 99, 9), {60, 34}).pngData();
    service.on("GET", "pic/blank.png", testsupport::Reply::bytes(std::string(bytes.begin(), bytes.end()), "image/png"));
    auto question = blankQuestion("图中是$spaces$。", 2, "pic/blank.png");
    const std::string content = question->content.str();
    // Two bodies are built from one record: if the first wrote its picture into the stem, the
    // second would show two.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto body = place(question);
        EXPECT_EQ(question->content.str(), content);
        // The picture counts as a capture too: one picture and one blank make 2, while reading
        // back returns the single field.
        EXPECT_EQ(body->captureCount(), 2);
        const auto& storages = body->textContainer()->textStorages();
        ASSERT_EQ(storages.size(), 2u);
        auto first = std::dynamic_pointer_cast<LumoViewStorage>(storages[0]);
        ASSERT_TRUE(first);
        auto picture = std::dynamic_pointer_cast<kit::ImageView>(first->view());
        ASSERT_TRUE(picture) << "the picture is the first element";
        // Full width at a ratio of 600 to 343, so 365 gives a height of about 208.66, whatever the
        // size of the loaded picture.
        EXPECT_EQ(picture->frame().size, (kit::Size{365, 365.0 * 343 / 600}));
        EXPECT_EQ(picture->frame().origin.x, 0);
        EXPECT_EQ(body->textContainer()->text(), "\xEF\xBF\xBC图中是\xEF\xBF\xBC。");
        EXPECT_EQ(readBlanks(*body).fields.size(), 1u);
        // The picture arrives after the layout, so the frame above is already fixed before it is
        // there.
        ASSERT_TRUE(runUntil([&] { return picture->image().pixelWidth() == 60; }));
    }
    EXPECT_EQ(service.last().path, "/pic/blank.png");
}

TEST_F(BlankViewTest, PictureFromAnAddressThatIsNotTheWebKeepsThePlaceholder)
{
    // httpx begins with http, so comparing only the start of the address would let it through.
    for (const std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/a.png", "httpx://a/b.png", ""}) {
        SCOPED_TRACE(url);
        auto body = place(blankQuestion("$spaces$", 2, url));
        auto first = std::dynamic_pointer_cast<LumoViewStorage>(body->textContainer()->textStorages().at(0));
        ASSERT_TRUE(first);
        auto picture = std::dynamic_pointer_cast<kit::ImageView>(first->view());
        ASSERT_TRUE(picture);
        EXPECT_TRUE(showsPicture(picture->image(), "image_placeholder"));
    }
    // Refused addresses are not even tried. Accepted ones are either complete, with the scheme put
    // in lower case, or relative and joined to the service's base address.
    EXPECT_TRUE(service.requests().empty());
    EXPECT_EQ(ExamMediaAddress::webAddress(foundation::Text("HTTPS://a.example/b.png")),
        std::optional<std::string>("https://a.example/b.png"));
    EXPECT_EQ(ExamMediaAddress::webAddress(foundation::Text("pic/a.png")),
        std::optional<std::string>(service.baseUrl() + "pic/a.png"));
}

TEST_F(BlankViewTest, FieldDrawsABlueRoundedFrameAndLocksByState)
{
    auto field = LumoExamTextField::initWithFrame({0, 0, 80, 20});
    // At scale 1 a point is a pixel, and the white ground makes every pixel that the field leaves
    // alone predictable. The outermost rows are therefore 0 and 19.
    graphics::BitmapContext context({80, 20}, 1);
    context.setFillColor(graphics::Color::white());
    context.fillRect({0, 0, 80, 20});
    field->render(context);
    const auto image = context.makeImage();
    EXPECT_EQ(image.pixelAt(40, 0), kBlankBlue) << "top edge";
    EXPECT_EQ(image.pixelAt(40, 19), kBlankBlue) << "bottom edge";
    EXPECT_EQ(image.pixelAt(0, 10), kBlankBlue) << "left edge";
    EXPECT_EQ(image.pixelAt(40, 10), graphics::Color::white()) << "inside";
    EXPECT_NE(image.pixelAt(0, 0), kBlankBlue) << "the corners are rounded";

    // Flush with the right and bottom edges: 65 + 15 = 80 and 2 + 18 = 20.
    EXPECT_EQ(field->rightImageView()->frame(), (kit::Rect{65, 2, 15, 18}));
    EXPECT_EQ(field->rightImageView()->contentMode(), kit::ContentMode::Bottom);
    // Set by hand, so it can be seen that state 1 locks the field but keeps the picture, whereas
    // state 0 unlocks it and removes the picture.
    field->rightImageView()->setImage(graphics::Image::filled(kBlankBlue, {15, 18}));
    field->setExamState(1);
    EXPECT_FALSE(field->isEnabled());
    EXPECT_FALSE(field->rightImageView()->image().isNull());
    field->setExamState(0);
    EXPECT_TRUE(field->isEnabled());
    EXPECT_TRUE(field->rightImageView()->image().isNull());
}

} // namespace
