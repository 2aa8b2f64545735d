// Sharing to the chat service: the share button's checks and description, the sheet and its
// geometry, what each button sends, the thumbnail fetched from an address and the result texts.
#include "media/sharing/LumoShareCustom.h"
#include "media/sharing/LumoSharedButton.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/foundation/text/Strings.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/kit/Animation.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/overlays/ProgressHUD.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/outside/ShareClient.h"
#include "tests/support/fakeservice/FakeService.h"

#include <gmock/gmock.h>

#include <tuple>

using namespace kit::testing;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using outside::ShareClient;
using outside::ShareScene;

namespace {

class SharePlainScreen : public kit::ViewController {
public:
    // A plain white screen gives the sheet a known background and adds no texts or tags of its own
    // that the lookups could find.
    void viewDidLoad() override { view()->setBackgroundColor(graphics::Color::white()); }
};

// A noisy picture, which JPEG cannot squeeze much.
graphics::Image noise(int width, int height)
{
    graphics::BitmapContext context({static_cast<double>(width), static_cast<double>(height)});
    // A fixed seed makes the same picture in each run, so its compressed size does not vary from
    // run to run.
    unsigned seed = 7;
    // Colours change every 4 pixels in both directions, so a 1200 x 900 picture has 300 * 225 =
    // 67500 blocks with hardly a smooth area among them.
    for (int y = 0; y < height; y += 4)
        for (int x = 0; x < width; x += 4) {
            // A linear congruential generator. The product overflows on purpose: unsigned
            // arithmetic wraps, which is well defined.
            seed = seed * 1103515245 + 12345;
            // Uses the three upper bytes of the 32-bit value and skips the lowest one, because the
            // low bits of such a generator repeat after short periods.
            context.setFillColor(graphics::Color::rgb(seed >> 8 & 255, seed >> 16 & 255, seed >> 24 & 255));
            context.fillRect({static_cast<double>(x), static_cast<double>(y), 4, 4});
        }
    return context.makeImage();
}

std::string bytesOf(const foundation::Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// The share client and the kept share object are shared by the whole process, so they are cleared
// both before and after a test; otherwise a send or an object of one test would be seen by the
// next.
class ShareTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        ShareClient::shared().reset();
        // Registration follows the reset, and a test that resets the client halfway registers
        // again in the same order.
        ShareClient::shared().registerApp("wx5f3a");
        LumoShareCustom::clearShareObject();
    }

    void TearDown() override
    {
        ShareClient::shared().reset();
        LumoShareCustom::clearShareObject();
        KitTest::TearDown();
    }

    void open(kit::Size screen = {375, 667})
    {
        show(std::make_shared<SharePlainScreen>(), screen);
        // A null picture stands for a share without a thumbnail.
        LumoSharedButton::showShareWithImage(graphics::Image(), "课程", "好课", "https://learn.example/c/1");
        // Lets the opening animation finish, so that frames and alpha have their final values and
        // the buttons can be tapped where they will stay.
        advance(LumoShareCustom::kAnimationDuration);
    }

    // Taps a button of the sheet, lets the sheet close and the delayed send run.
    void choose(int tag)
    {
        auto* button = findTag(tag);
        ASSERT_TRUE(button);
        ASSERT_TRUE(tap(*button));
        // The hundredth of a second beyond the delay puts the clock clearly past the send instead
        // of exactly on it.
        advance(LumoShareCustom::kSendDelay + 0.01);
    }

    // Refers to the client's own list, so each call sees the sends made so far, oldest first.
    static const std::vector<outside::ShareSend>& sends() { return ShareClient::shared().sends(); }
};

TEST_F(ShareTest, AnEmptyAddressOpensNothing)
{
    show(std::make_shared<SharePlainScreen>());
    // The address to share is the last argument and is empty, while the picture address is filled
    // in. The refusal comes before the object is kept and before a sheet is built, so both have to
    // be absent.
    LumoSharedButton::showShareWithImageUrl("http://pic.example/a.png", "课程", "好课", "");
    EXPECT_THAT(overlayTexts(), ElementsAre("无效的分享地址"));
    EXPECT_EQ(findTag(LumoShareCustom::kMaskTag), nullptr);
    EXPECT_EQ(LumoShareCustom::shareObject(), nullptr);
}

TEST_F(ShareTest, TheDescriptionIsTheContentOrTheTitleCutTo100Units)
{
    const std::string hundred(100, 'x');
    // The limit counts UTF-16 units, neither bytes nor visible characters. A CJK character here
    // takes 3 bytes but one unit, so 100 of them fit; an emoji takes two units. With 99 letters
    // before it the emoji would end at unit 101 and is dropped, with 98 it ends at exactly 100 and
    // stays, and the letters after it go.
    struct Case {
        const char* name;
        std::string title;
        std::string content;
        std::string description;
    };
    const Case cases[] = {
        {"short content", "标题", "内容", "内容"},
        {"empty content takes the title", "标题", "", "标题"},
        {"150 characters", "t", std::string(150, 'c'), std::string(100, 'c')},
        {"150 CJK characters", "t", [] { std::string s; for (int i = 0; i < 150; ++i) s += "课"; return s; }(),
            [] { std::string s; for (int i = 0; i < 100; ++i) s += "课"; return s; }()},
        {"exactly 100", "t", hundred, hundred},
        {"a long title", std::string(120, 'T'), "", std::string(100, 'T')},
        // A pair across the limit is left out whole, not cut in half.
        {"emoji across the limit", "t", std::string(99, 'a') + "😀" + "bbb", std::string(99, 'a')},
        {"emoji before the limit", "t", std::string(98, 'a') + "😀" + "bbb", std::string(98, 'a') + "😀"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto description = LumoSharedButton::descriptionFor(c.title, c.content);
        EXPECT_EQ(description, c.description);
        EXPECT_LE(foundation::utf16Length(description), 100u);
    }

    open();
    // A second share while the sheet of open() is up: the kept object must be the new one, with
    // its address c/2, and must carry the shortened description, which shows that the button
    // applies descriptionFor on its way.
    LumoSharedButton::showShareWithImageUrl("", "课程", std::string(150, 'c'), "https://learn.example/c/2");
    ASSERT_TRUE(LumoShareCustom::shareObject());
    EXPECT_EQ(LumoShareCustom::shareObject()->desc, std::string(100, 'c'));
    EXPECT_EQ(LumoShareCustom::shareObject()->shareUrl, "https://learn.example/c/2");
}

TEST_F(ShareTest, WithoutTheChatApplicationThereIsNoSheet)
{
    ShareClient::shared().setInstalled(false);
    ShareClient::shared().setApiSupported(false);
    // The refusal appears on the same path that otherwise opens the sheet, with a valid address,
    // so the message is about the chat application alone.
    open();
    EXPECT_THAT(overlayTexts(), ElementsAre("亲！你的微信未安装呢"));
    EXPECT_EQ(findTag(LumoShareCustom::kMaskTag), nullptr);
}

// The sheet scales with the screen width; the gap of 27 between the buttons does not.
TEST_F(ShareTest, SheetGeometry)
{
    // Expected values: x0 and x1 are the left edges of the two buttons, top their upper edge,
    // labelY that of the labels and panel the panel's height. All but the last are measured inside
    // the panel.
    struct Case {
        double width, height;
        double x0, x1, top, labelY, panel;
    };
    const double s = 320.0 / 375;
    // At 375 the button side is 58, so x0 = (375 - 58) / 2 - 27 - 13.5 = 118 and x1 = 158.5 + 58 -
    // 27 + 13.5 = 203. At 320 the scale is about 0.853 and the left edges are about 96.73 and
    // 169.27, which is 85 times the scale apart. The shift of 27 to the left and the 7 in the
    // label's position are not scaled.
    const Case cases[] = {
        {375, 667, 118, 203, 20, 85, 160},
        {320, 568, (320 - 58 * s) / 2 - 27 - 13.5 * s, (320 - 58 * s) / 2 + 58 * s - 27 + 13.5 * s, 20 * s,
            78 * s + 7, 160 * s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        open({c.width, c.height});
        auto* mask = findTag(LumoShareCustom::kMaskTag);
        auto* panel = findTag(LumoShareCustom::kPanelTag);
        ASSERT_TRUE(mask && panel);
        // The mask hangs on the window, not on the screen's own view, so it covers the whole
        // screen.
        EXPECT_EQ(mask->superview(), window_.get());
        EXPECT_EQ(mask->frame(), (kit::Rect{0, 0, c.width, c.height}));
        EXPECT_EQ(mask->alpha(), 1);
        EXPECT_EQ(mask->backgroundColor(), graphics::Color::white(0.15, 0.85));
        // The panel stands on the lower edge: 667 - 160 = 507 at the larger size, 568 - 136.53 =
        // 431.47 at the smaller one.
        EXPECT_NEAR(panel->frame().y(), c.height - c.panel, 1e-9);
        EXPECT_NEAR(panel->frame().height(), c.panel, 1e-9);
        EXPECT_EQ(panel->backgroundColor(), graphics::Color::rgb(238, 238, 238));

        const double side = 58 * c.width / 375;
        const double xs[] = {c.x0, c.x1};
        const char* titles[] = {"微信好友", "朋友圈"};
        for (int i = 0; i < 2; ++i) {
            // The tags of the two buttons follow each other, the chat button first, in the same
            // order as xs and titles.
            auto* button = findTag(LumoShareCustom::kChatButtonTag + i);
            ASSERT_TRUE(button);
            EXPECT_NEAR(button->frame().x(), xs[i], 1e-9);
            EXPECT_NEAR(button->frame().y(), c.top, 1e-9);
            EXPECT_NEAR(button->frame().width(), side, 1e-9);
            // A corner radius of half the side makes the square button a circle.
            EXPECT_NEAR(button->layer().cornerRadius(), side / 2, 1e-9);
            auto* label = findText(titles[i]);
            ASSERT_TRUE(label);
            EXPECT_NEAR(label->frame().x(), xs[i], 1e-9);
            EXPECT_NEAR(label->frame().y(), c.labelY, 1e-9);
            // The label's height stays at 10 on both screens, unlike the button above it.
            EXPECT_EQ(label->frame().height(), 10);
        }
        auto* cancel = findTag(LumoShareCustom::kCancelButtonTag);
        ASSERT_TRUE(cancel);
        // Measured inside the panel: the cancel row takes the lowest 40 points before scaling, so
        // it starts at 120 on the wide screen and at about 102.4 on the narrow one.
        EXPECT_NEAR(cancel->frame().y(), c.panel - 40 * c.width / 375, 1e-9);
        EXPECT_EQ(cancel->displayedText(), "取消");
        if (c.width == 375) {
            EXPECT_TRUE(snapshot(::testing::TempDir() + "share-sheet-375.png"));
        }
        // Closes this sheet before the next size opens its own; with two sheets up, the lookups by
        // tag could find the old one.
        choose(LumoShareCustom::kCancelButtonTag);
    }
}

// The panel's recorded animations, as (from y, to y, duration).
std::vector<std::tuple<double, double, double>> panelMoves(const kit::View* panel)
{
    std::vector<std::tuple<double, double, double>> moves;
    for (const auto& animation : kit::Animator::history()) {
        // The history holds the animations of other views and properties too. A view that is
        // already gone locks to null and so does not match the panel.
        if (animation.view.lock().get() != panel || animation.property != "frame")
            continue;
        moves.emplace_back(std::get<kit::Rect>(animation.from).y(), std::get<kit::Rect>(animation.to).y(),
            animation.duration);
    }
    return moves;
}

TEST_F(ShareTest, TheSheetSlidesUpAndAwayIn035Seconds)
{
    open();
    Query query;
    query.tag = LumoShareCustom::kPanelTag;
    // The search has to include views that do not count as visible, so that a missing result later
    // means the view is really gone.
    query.visibleOnly = false;
    // Shares ownership of the panel, because its superview is still asked for after the sheet has
    // removed it.
    const auto panel = find(query)->shared_from_this();
    // The panel starts just below the screen at 667 and rises by its height of 160 to 507. Both
    // ends are whole numbers, so the tuples compare exactly.
    EXPECT_THAT(panelMoves(panel.get()), ElementsAre(std::make_tuple(667.0, 507.0, 0.35)));

    ASSERT_TRUE(tap(*findTag(LumoShareCustom::kCancelButtonTag)));
    EXPECT_THAT(panelMoves(panel.get()),
        ElementsAre(std::make_tuple(667.0, 507.0, 0.35), std::make_tuple(507.0, 667.0, 0.35)));
    // The closing takes 0.35 s as well: at 0.25 s the panel must still be attached, and the next
    // 0.1 s reach the end, where panel and mask are removed.
    advance(0.25);
    EXPECT_NE(panel->superview(), nullptr) << "still closing";
    advance(0.1);
    EXPECT_EQ(panel->superview(), nullptr);
    query.tag = LumoShareCustom::kMaskTag;
    EXPECT_EQ(find(query), nullptr);
}

TEST_F(ShareTest, CancelSendsNothing)
{
    open();
    choose(LumoShareCustom::kCancelButtonTag);
    // Goes well beyond the send delay, so a send that was only postponed would show up.
    advance(1);
    EXPECT_THAT(sends(), IsEmpty());
    EXPECT_THAT(overlayTexts(), IsEmpty());
    EXPECT_EQ(findTag(LumoShareCustom::kMaskTag), nullptr);
}

TEST_F(ShareTest, EachButtonSendsToItsScene)
{
    const auto picture = noise(40, 40);
    show(std::make_shared<SharePlainScreen>());
    LumoSharedButton::showShareWithImage(picture, "课程", "好课", "https://learn.example/c/1");
    advance(LumoShareCustom::kAnimationDuration);
    // Starts from the label and looks for the tagged button in the same superview, which also ties
    // the label's text to the button that is tapped.
    ASSERT_TRUE(tap(*findText("朋友圈")->superview()->viewWithTag(LumoShareCustom::kTimelineButtonTag)));
    EXPECT_THAT(overlayTexts(), Contains("分享中"));
    advance(0.4);
    EXPECT_THAT(sends(), IsEmpty()) << "the send waits half a second";
    // 0.4 + 0.11 = 0.51 s, just past the half second.
    advance(0.11);
    ASSERT_EQ(sends().size(), 1u);
    EXPECT_EQ(sends()[0].scene, ShareScene::Timeline);
    EXPECT_TRUE(sends()[0].sent);
    EXPECT_EQ(sends()[0].message.title, "课程");
    EXPECT_EQ(sends()[0].message.description, "好课");
    EXPECT_EQ(sends()[0].message.webpageUrl, "https://learn.example/c/1");
    // A small picture handed over directly goes out with its pixels unchanged.
    EXPECT_TRUE(sends()[0].message.thumbnail.samePixels(picture));
    advance(kit::ProgressHUD::kFadeDuration);
    EXPECT_THAT(overlayTexts(), IsEmpty());

    // The object is still kept after a send, so it can open the sheet again; the second choice
    // then adds a send to the list instead of replacing the first.
    LumoShareCustom::shareWithShareObject(LumoShareCustom::shareObject());
    advance(LumoShareCustom::kAnimationDuration);
    choose(LumoShareCustom::kChatButtonTag);
    ASSERT_EQ(sends().size(), 2u);
    EXPECT_EQ(sends()[1].scene, ShareScene::Chat);
}

TEST_F(ShareTest, AButtonWithoutAKeptObjectSaysSo)
{
    show(std::make_shared<SharePlainScreen>());
    // A button outside a sheet, carrying only the tag by which the click handler tells its buttons
    // apart. SetUp has cleared the kept object, so the handler finds nothing to share.
    kit::Button stray;
    stray.setTag(LumoShareCustom::kChatButtonTag);
    LumoShareCustom::shareBtnClick(stray);
    EXPECT_THAT(overlayTexts(), ElementsAre("无效的分享数据"));
    advance(1);
    EXPECT_THAT(sends(), IsEmpty());
}

// The thumbnail address is read off the main thread: the screen keeps running while the
// picture server is slow, and the message leaves once the picture is in, within 30720 bytes
// even for a picture that JPEG cannot squeeze to that at 640 points.
TEST_F(ShareTest, AThumbnailAddressIsFetchedWithoutBlockingAndCompressed)
{
    testsupport::FakeService service;
    const auto big = noise(1200, 900);
    // The delay of the reply keeps the picture away while the checks after the tap run.
    service.on("GET", "/thumb.png", testsupport::Reply::bytes(bytesOf(big.pngData()), "image/png").after(0.5));
    show(std::make_shared<SharePlainScreen>());
    LumoSharedButton::showShareWithImageUrl(service.url("thumb.png"), "课程", "好课", "https://learn.example/c/1");
    advance(LumoShareCustom::kAnimationDuration);
    choose(LumoShareCustom::kChatButtonTag);

    EXPECT_THAT(sends(), IsEmpty()) << "still waiting for the picture";
    EXPECT_THAT(overlayTexts(), Contains("分享中"));
    // The send depends on the reply of the service, so the test waits for its result instead of
    // moving the clock by a fixed time.
    ASSERT_TRUE(runUntil([] { return !sends().empty(); }));
    const auto& message = sends()[0].message;
    EXPECT_FALSE(message.thumbnailData.empty());
    EXPECT_LE(message.thumbnailData.size(), LumoShareCustom::kMaxThumbnailBytes);
    const auto thumbnail = graphics::Image::decode(std::span<const std::uint8_t>(message.thumbnailData));
    // The picture comes in 1200 pixels wide. A width below 640 shows that it was made smaller
    // again after 640 did not fit the byte limit.
    EXPECT_LT(thumbnail.pixelWidth(), 640);
    // 1200 x 900 is 4:3, so the height has to be three quarters of the width; one pixel is allowed
    // for rounding.
    EXPECT_NEAR(thumbnail.pixelWidth() * 3.0 / 4, thumbnail.pixelHeight(), 1);
    // The service delivered PNG, so the format shows that the thumbnail was encoded anew.
    EXPECT_EQ(graphics::Image::detectFormat(message.thumbnailData), graphics::ImageFormat::Jpeg);
    // One request is enough: trying smaller sizes must work on the picture already fetched.
    EXPECT_EQ(service.count("/thumb.png"), 1u);
}

TEST_F(ShareTest, AThumbnailThatCannotBeReadIsLeftOut)
{
    testsupport::FakeService service;
    service.on("GET", "/broken.png", testsupport::Reply::text("not a picture"));
    // Two ways to fail: an answer that is not a picture, and a path for which the service has no
    // answer set.
    for (const std::string path : {"broken.png", "missing.png"}) {
        SCOPED_TRACE(path);
        // Empties the list of sends, so that sends()[0] below belongs to this path, and then
        // registers again as SetUp does.
        ShareClient::shared().reset();
        ShareClient::shared().registerApp("wx5f3a");
        show(std::make_shared<SharePlainScreen>());
        LumoSharedButton::showShareWithImageUrl(service.url(path), "课程", "好课", "https://learn.example/c/1");
        advance(LumoShareCustom::kAnimationDuration);
        choose(LumoShareCustom::kChatButtonTag);
        ASSERT_TRUE(runUntil([] { return !sends().empty(); }));
        // A failed picture must not stop the share: the message still leaves with its address, and
        // both forms of the thumbnail are empty.
        EXPECT_TRUE(sends()[0].message.thumbnailData.empty());
        EXPECT_TRUE(sends()[0].message.thumbnail.isNull());
        EXPECT_EQ(sends()[0].message.webpageUrl, "https://learn.example/c/1");
    }
}

TEST_F(ShareTest, ResultCodesShowTheirTexts)
{
    struct Case {
        int code;
        // An empty list means that the code shows no message, as for -4 and 1.
        std::vector<std::string> texts;
    };
    const Case cases[] = {{0, {"分享成功"}}, {-1, {"分享类型错误"}}, {-2, {"分享取消"}}, {-3, {"分享失败"}},
        {-5, {"微信不支持"}}, {-4, {}}, {1, {}}};
    show(std::make_shared<SharePlainScreen>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Takes the way of a real answer: the client builds the address that returns to the
        // application with the code in it, then parses it and hands the result to the receiver.
        ASSERT_TRUE(ShareClient::shared().handleOpenURL(
            ShareClient::shared().handBackUrl(c.code), LumoShareCustom::responseReceiver()));
        settle();
        EXPECT_EQ(overlayTexts(), c.texts);
        // Long enough for the text to disappear; otherwise the next code's list would still hold
        // it, and the codes without a text would fail.
        advance(5);
    }
}

TEST_F(ShareTest, TheShareButton)
{
    const auto button = LumoSharedButton::initWithType(0, false);
    EXPECT_EQ(button->frame(), (kit::Rect{0, 0, 48, 65}));
    EXPECT_EQ(button->titleForState(kit::ControlStates::Normal), "分享");
    EXPECT_TRUE(button->imageForState(kit::ControlStates::Normal).samePixels(LumoBundleImage::named("details_share")));
    EXPECT_TRUE(button->imageForState(kit::ControlStates::Highlighted)
                    .samePixels(LumoBundleImage::named("details_share_pre")));
    // The rectangles are fixed and do not depend on the content rectangle, which is empty here.
    // The picture takes 48 x 48, then come 5 points of space and a title of 12, which together
    // give the button's height of 65.
    EXPECT_EQ(button->imageRectForContentRect({}), (kit::Rect{0, 0, 48, 48}));
    EXPECT_EQ(button->titleRectForContentRect({}), (kit::Rect{0, 53, 48, 12}));

    // Type 1 has neither title nor picture, and its picture rectangle stays empty even for a full
    // content rectangle. The second argument comes back through isShared().
    const auto other = LumoSharedButton::initWithType(1, true);
    EXPECT_TRUE(other->isShared());
    EXPECT_FALSE(other->titleForState(kit::ControlStates::Normal).has_value());
    EXPECT_TRUE(other->imageForState(kit::ControlStates::Normal).isNull());
    EXPECT_EQ(other->imageRectForContentRect({0, 0, 48, 65}), kit::Rect{});
}

} // namespace
