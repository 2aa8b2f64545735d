// Feedback: the title, the length check in UTF-16 units, the picture's steps and upload, its
// thumbnail and deletion from the preview, what is sent with and without a picture, success and
// failure, and the native help list's "反馈".
#include "personal/help/FeedbackImageViewController.h"
#include "personal/help/FeedbackViewController.h"
#include "tests/personal/PersonalCentreTest.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"

#include <gmock/gmock.h>

namespace {

using foundation::Json;
using testsupport::Reply;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Most tests push the feedback page over a plain screen, act through its visible controls and then
// read the request that reached the fake service. A picture goes through two requests: the upload
// returns an address, which the page keeps, and sending puts that address into the feedback's
// body. A successful send clears the page, while a refused one leaves text and picture in place.
// The last test calls the static picture reduction directly and needs no page.
constexpr const char* kFeedbackUploadPath = "sys/uploadImage";
constexpr const char* kSendPath = "helpAndSupport/feedback";

class FeedbackTest : public centretest::PersonalCentreTest {
protected:
    void SetUp() override
    {
        centretest::PersonalCentreTest::SetUp();
        // Sending succeeds by default. An upload has no answer here, so each test that picks a
        // picture registers one first.
        service.on("POST", kSendPath, Reply::json({{"flag", true}}));
    }

    void open()
    {
        page = std::make_shared<FeedbackViewController>();
        // The opener's title is set before the page loads its view, so the title test shows that
        // the page replaces it.
        page->setTitle("设置里的名字");
        navigation = present(std::make_shared<kit::ViewController>());
        navigation->pushViewController(page, false);
        kit::testing::settle();
    }

    void typeText(const std::string& text) { page->contentTextView()->setText(text); }

    void tapSend()
    {
        // Older toasts, such as the one for an uploaded picture, have to be gone so that they
        // neither mix with the messages of this send nor remain over the page.
        letToastsGo();
        ASSERT_TRUE(kit::testing::tapText("发送"));
        kit::testing::settle();
    }

    // Picks a picture with the camera through the picture button.
    void pickPicture(const graphics::Image& picture)
    {
        // The steps follow the user's path: picture button, the choice of the camera, the shot,
        // the upload. Waiting for the spinners makes sure that the upload's answer has been
        // handled before the caller looks at the page.
        ASSERT_TRUE(kit::testing::tap(*page->pictureButton()));
        kit::testing::settle();
        ASSERT_TRUE(kit::testing::pressAlertButton("拍照"));
        kit::testing::settle();
        ASSERT_TRUE(takeWithCamera(picture));
        ASSERT_TRUE(served(kFeedbackUploadPath));
        EXPECT_TRUE(eventually([] { return spinners() == 0; }));
    }

    std::shared_ptr<FeedbackViewController> page;
    std::shared_ptr<LumoBaseNavigationController> navigation;
};

TEST_F(FeedbackTest, TitleIsItsOwnWhateverTheOpenerSet)
{
    open();
    EXPECT_EQ(page->title(), "意见反馈");
    EXPECT_TRUE(eventually([&] { return page->contentTextView()->isFirstResponder(); })) << "the keyboard opens";
}

struct LengthCase {
    const char* name;
    std::string text;
    bool sent;
};

// The test framework finds this by the type's namespace and prints the case's name in place of its
// raw members.
void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.name; }

class LengthTest : public FeedbackTest, public ::testing::WithParamInterface<LengthCase> { };

TEST_P(LengthTest, SendsTenUnitsOrMore)
{
    const auto& c = GetParam();
    open();
    typeText(c.text);
    tapSend();
    if (!c.sent) {
        EXPECT_THAT(messages(), ElementsAre("输入字数不少于10个"));
        // A request sent in spite of the message would need a moment to show up, so the page
        // settles before none are counted.
        kit::testing::settle();
        EXPECT_EQ(service.count(kSendPath), 0u);
        return;
    }
    ASSERT_TRUE(served(kSendPath));
    const auto request = service.last(kSendPath);
    // The user travels as a request parameter, the text in the JSON body.
    EXPECT_EQ(request.param("userId"), "7");
    EXPECT_EQ(foundation::JsonReader(request.json())["content"].stringValue(), c.text);
    EXPECT_FALSE(request.json().contains("imgUrls")) << "no picture, no imgUrls";
}

// The limit is ten UTF-16 units. Eight characters and an emoji make 8 + 2 = 10 and are sent
// although a reader sees nine. Ten blanks are sent too, so the text is not trimmed before it is
// counted.
INSTANTIATE_TEST_SUITE_P(Lengths, LengthTest,
    ::testing::Values(LengthCase{"NineUnits", "一二三四五六七八九", false}, LengthCase{"TenUnits", "一二三四五六七八九十", true},
        LengthCase{"EmojiCountsTwo", "一二三四五六七八😀", true}, LengthCase{"BlanksCount", "          ", true},
        LengthCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeedbackTest, PictureIsUploadedSmallThenSentAndClearedOnSuccess)
{
    const std::string address = service.url("feedback/1.jpg");
    service.on("POST", kFeedbackUploadPath, Reply::json({{"flag", true}, {"result", address}}));
    open();
    pickPicture(centretest::photo(1200, 900));

    const auto upload = service.last(kFeedbackUploadPath);
    EXPECT_EQ(upload.param("name"), "feedback");
    const auto* part = upload.part("file");
    ASSERT_NE(part, nullptr);
    // 204800 bytes are 200 × 1024, the upper limit for the uploaded file.
    EXPECT_LE(part->data.size(), 204800u);
    EXPECT_EQ(page->feekbackImageUrl(), address);
    ASSERT_TRUE(page->feekbackimageView());
    // A 1200 × 900 picture is wider than the square thumbnail. Filling keeps its proportions, and
    // clipping cuts off what sticks out at the sides.
    EXPECT_EQ(page->feekbackimageView()->frame().size, (kit::Size{80, 80}));
    EXPECT_EQ(page->feekbackimageView()->contentMode(), kit::ContentMode::ScaleAspectFill) << "not squashed";
    EXPECT_TRUE(page->feekbackimageView()->clipsToBounds());
    EXPECT_THAT(messages(), ElementsAre("图片上传成功！"));
    typeText("这是一条足够长的反馈内容");
    tapSend();
    ASSERT_TRUE(served(kSendPath));
    EXPECT_EQ(service.last(kSendPath).json()["imgUrls"], Json::array({address}));
    // The page is cleared when the answer has been handled, which is later than the request being
    // served, so the empty text is waited for before the picture is checked.
    ASSERT_TRUE(runUntil([&] { return page->contentTextView()->text().empty(); }, 10));
    EXPECT_FALSE(page->feekbackImageUrl());
    EXPECT_FALSE(page->feekbackimageView());
}

TEST_F(FeedbackTest, FailedSendKeepsTextAndPicture)
{
    service.on("POST", kFeedbackUploadPath, Reply::json({{"flag", true}, {"result", "a.jpg"}}));
    // This replaces the successful answer from SetUp.
    service.on("POST", kSendPath, Reply::json({{"flag", false}, {"msg", "稍后再试"}}));
    open();
    pickPicture(centretest::photo(200, 200));
    typeText("这是一条足够长的反馈内容");
    tapSend();
    waitForFailure("稍后再试", kSendPath);
    EXPECT_EQ(page->contentTextView()->text(), "这是一条足够长的反馈内容");
    EXPECT_EQ(page->feekbackImageUrl(), "a.jpg");
    EXPECT_TRUE(page->feekbackimageView());
}

TEST_F(FeedbackTest, UploadWithoutFlagHidesTheOverlayAndAttachesNothing)
{
    // The answer names a picture but has no true flag, so the address must not be taken over.
    service.on("POST", kFeedbackUploadPath, Reply::json({{"result", "a.jpg"}}));
    open();
    pickPicture(centretest::photo(200, 200));
    EXPECT_EQ(spinners(), 0u);
    EXPECT_FALSE(page->feekbackImageUrl());
    EXPECT_FALSE(page->feekbackimageView());
}

TEST_F(FeedbackTest, DeletingFromThePreviewRemovesThePicture)
{
    service.on("POST", kFeedbackUploadPath, Reply::json({{"flag", true}, {"result", "a.jpg"}}));
    open();
    pickPicture(centretest::photo(200, 200));
    letToastsGo();
    ASSERT_TRUE(kit::testing::tap(*page->clickImageButton()));
    kit::testing::settle();
    auto preview = std::dynamic_pointer_cast<FeedbackImageViewController>(navigation->topViewController());
    ASSERT_TRUE(preview);
    // Deleting takes two steps with the same word: the preview's own button first, then the button
    // of the alert that asks for confirmation.
    ASSERT_TRUE(kit::testing::tapText("删除"));
    kit::testing::settle();
    ASSERT_TRUE(kit::testing::pressAlertButton("删除"));
    kit::testing::settle();
    EXPECT_EQ(navigation->topViewController(), page);
    EXPECT_FALSE(page->feekbackImageUrl());
    EXPECT_FALSE(page->feekbackimageView());

    typeText("这是一条足够长的反馈内容");
    tapSend();
    ASSERT_TRUE(served(kSendPath));
    // The key is missing altogether after a deletion, just as when no picture was ever picked.
    EXPECT_FALSE(service.last(kSendPath).json().contains("imgUrls"));
}

TEST(FeedbackPicture, SmallPicturesAreEncodedOnceAndLargeOnesEndBelowOneMebibyte)
{
    const auto small = centretest::photo(400, 300);
    const auto reduced = FeedbackViewController::reducePickedImage(small);
    EXPECT_EQ(reduced.pixelWidth(), 400);
    EXPECT_EQ(reduced.pixelHeight(), 300);

    // Fine noise keeps the data above 1 MiB at 0.5, and a round at 0.8 does not shrink it.
    const auto large = centretest::photo(3000, 2000, 9, 8);
    // This secures the premise: if the picture were already small enough at 0.5, the checks below
    // would say nothing about the reduction.
    ASSERT_GT(large.jpegData(0.5).size(), FeedbackViewController::kPickedMaxBytes);
    const auto fitted = FeedbackViewController::reducePickedImage(large);
    ASSERT_FALSE(fitted.isNull());
    // The result is encoded once more for this check, so 65536 bytes above the limit are allowed.
    EXPECT_LE(fitted.jpegData(0.5).size(), FeedbackViewController::kPickedMaxBytes + 65536);
    EXPECT_LT(fitted.pixelWidth(), 3000);
    // A null picture comes back as null.
    EXPECT_TRUE(FeedbackViewController::reducePickedImage(graphics::Image()).isNull());
}

} // namespace
