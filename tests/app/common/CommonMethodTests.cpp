/*
 * Checks the static helpers of LumoCommonMethod: toasts and alerts, text validators, picture
 * compression, resource lookups, code tables, random choices and rate limits. Tests that show
 * something call showWindow() first, let pending work settle, then inspect the overlays or alerts
 * and move the clock with advance(). The fixture gives each of its tests a fresh resource folder,
 * which some of them rewrite. The plain TEST cases cover helpers that are called without a window
 * or resources.
 */
#include "app/config/LumoConfig.h"
#include "app/common/LumoCommonMethod.h"
#include "app/session/LumoCreatorInfo.h"
#include "app/common/LumoShellHooks.h"

#include "tests/app/ShellTest.h"

#include "platform/foundation/Limits.h"
#include "platform/foundation/files/PropertyList.h"
#include "platform/foundation/time/TimeZone.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/overlays/AlertController.h"
#include "platform/kit/overlays/ProgressHUD.h"
#include "storage/LumoUserDefaults.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <set>

namespace fs = std::filesystem;
using foundation::Number;
using foundation::Value;
using kit::testing::overlays;

// Screens for the navigation-stack search: a reflected screen class and one derived from it.
struct CommonTestScreen : kit::ViewController, foundation::Object {
    LUMO_OBJECT(CommonTestScreen)
};
// The base and the empty field list are spelled out because Boost.Describe records what it is
// given and does not find bases or members by itself.
BOOST_DESCRIBE_STRUCT(CommonTestScreen, (foundation::Object), ())
struct CommonTestSubScreen : CommonTestScreen {
    LUMO_OBJECT(CommonTestSubScreen)
};
// Naming CommonTestScreen as the base keeps the described hierarchy in step with the C++ one.
BOOST_DESCRIBE_STRUCT(CommonTestSubScreen, (CommonTestScreen), ())
struct CommonPlainScreen : kit::ViewController { };

// A record class declaring one field of its own on top of the person record.
struct CommonTestMember : LumoCreatorInfo {
    LUMO_OBJECT(CommonTestMember)
    foundation::Text groupName;
};
// Just the field added here is listed. The inherited nickName belongs to the description of
// LumoCreatorInfo, a difference the property check in SmallConversions depends on.
BOOST_DESCRIBE_STRUCT(CommonTestMember, (LumoCreatorInfo), (groupName))

namespace {

// Keeps the index of each pressed button in order, so a test can check both which button was
// reported and how often.
class RecordingAlertDelegate : public kit::AlertDelegate {
public:
    void alertClickedButton(kit::AlertController&, long index) override { clicked.push_back(index); }
    std::vector<long> clicked;
};

// Random pixels hardly compress, which makes the JPEG large enough to put the size limits under
// strain. The fixed seed gives the same picture on every run.
graphics::Image noisyImage(int width, int height)
{
    std::mt19937 random(7);
    // Four bytes per pixel. The cast comes first so that the whole product is computed as size_t
    // and not as int.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    // Bytes 3, 7, 11 and so on are the alpha channel and stay at 255, so the picture is opaque and
    // its noise is in the colours.
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(random());
    return graphics::Image::fromRgba(width, height, rgba);
}

class CommonMethodTest : public ShellTest {
protected:
    void showWindow() { show(std::make_shared<kit::ViewController>()); }

    // The toast's text lives in the overlay's custom view, so the search starts there. Callers
    // check the result for null before they use it.
    kit::Label* toastLabel(kit::ProgressHUD& hud) { return kit::testing::findOf<kit::Label>(hud.customView().get()); }
};

TEST_F(CommonMethodTest, ToastShowsOnTheWindowAndHidesAfterTheGoldenDelay)
{
    showWindow();
    LumoCommonMethod::alertDisappearMessage("网络不给力，请稍后重试");
    // The overlay is looked up after pending work has run, not straight after the call.
    kit::testing::settle();
    ASSERT_EQ(overlays().size(), 1u);
    auto* hud = overlays().front();
    EXPECT_EQ(hud->superview(), window_.get()) << "on the window, not on a screen";
    EXPECT_EQ(hud->mode(), kit::ProgressHUD::Mode::CustomView);
    auto* label = toastLabel(*hud);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "网络不给力，请稍后重试");
    EXPECT_EQ(label->font().pointSize(), 16);
    EXPECT_EQ(label->textColor(), graphics::Color::white());
    EXPECT_EQ(hud->customView()->frame().size, label->frame().size);

    // Replacing the root screen would take along a toast that hung on the screen's view. One
    // placed on the window has to survive it.
    window_->setRootViewController(std::make_shared<kit::ViewController>());
    advance(1.5);
    EXPECT_EQ(overlays().size(), 1u) << "the toast stays when screens change";
    // 1.5 and 0.118 add up to the delay of 1.618 seconds. The fade runs after that, and the last
    // hundredth carries the clock safely past its end.
    advance(0.118 + kit::ProgressHUD::kFadeDuration + 0.01);
    EXPECT_TRUE(overlays().empty());
    EXPECT_TRUE(kit::testing::findAllOf<kit::ProgressHUD>(window_.get(), false).empty()) << "removed when hidden";
}

TEST_F(CommonMethodTest, ToastTextWrapsAtTheScreenWidthLessEighty)
{
    showWindow();
    // Sixty letters without a space leave no word boundary to break at, so the text has to be
    // broken inside the word to keep to the width.
    LumoCommonMethod::alertDisappearMessage(std::string(60, 'w'));
    kit::testing::settle();
    ASSERT_EQ(overlays().size(), 1u);
    const auto* label = toastLabel(*overlays().front());
    ASSERT_TRUE(label);
    EXPECT_LE(label->frame().size.width, kit::Screen::main().size().width - 80);
    // The font is 16 points, so a height above 32 cannot be a single line.
    EXPECT_GT(label->frame().size.height, 16 * 2) << "wrapped onto several lines";
}

// The service's texts can be of any length: a toast or an alert shows the first few hundred
// characters, cut where a character ends, and lays out no more.
TEST_F(CommonMethodTest, ServiceTextsShowCutToTheScreensLimit)
{
    showWindow();
    std::string huge;
    // 200,000 rounds of two characters give 400,000 characters, or 1.2 million bytes, far more
    // than a screen should lay out.
    for (int i = 0; i < 200'000; ++i)
        huge += "网络";
    LumoCommonMethod::alertDisappearMessage(huge);
    kit::testing::settle();
    ASSERT_EQ(overlays().size(), 1u);
    const auto* label = toastLabel(*overlays().front());
    ASSERT_TRUE(label);
    // Each of these characters takes three bytes in UTF-8, so three times the limit is the byte
    // length of exactly that many characters. The ellipsis is added on top of the limit.
    const std::string expected = huge.substr(0, 3 * foundation::limits::kMaxShownTextLength) + "…";
    EXPECT_EQ(label->text(), expected);

    // An alert without a delegate is allowed. The message is shown as the title, so the title is
    // where the cut is checked.
    LumoCommonMethod::showAlertViewWithMessage(huge, nullptr);
    const auto alert = kit::testing::alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), expected);
}

TEST_F(CommonMethodTest, ToastWithAnIcon)
{
    showWindow();
    LumoCommonMethod::alertDisappearMessage("签到成功", "head_person");
    kit::testing::settle();
    ASSERT_EQ(overlays().size(), 1u);
    const auto& content = overlays().front()->customView();
    auto* icon = kit::testing::findOf<kit::ImageView>(content.get());
    auto* label = kit::testing::findOf<kit::Label>(content.get());
    ASSERT_TRUE(icon && label);
    EXPECT_EQ(icon->frame(), (kit::Rect{0, 0, 18, 18}));
    EXPECT_FALSE(icon->image().isNull());
    // The label starts after the 18 points of the icon and a gap of 7.
    EXPECT_EQ(label->frame().origin.x, 25);
    EXPECT_EQ(content->frame().size.width, label->frame().size.width + 18);
    EXPECT_EQ(content->frame().size.height, label->frame().size.height);
    advance(2);
    EXPECT_TRUE(overlays().empty());
}

TEST_F(CommonMethodTest, ProgressOverlayStaysUntilTheCallerHidesIt)
{
    showWindow();
    auto hud = LumoCommonMethod::progressHudWith("加载中");
    ASSERT_TRUE(hud);
    // Five seconds is well beyond a toast's delay, which shows that no timer ends this overlay.
    advance(5);
    EXPECT_EQ(kit::testing::overlayTexts(), std::vector<std::string>{"加载中"});
    hud->hide(true);
    advance(1);
    EXPECT_TRUE(overlays().empty());
    EXPECT_EQ(hud->superview(), nullptr);
}

TEST_F(CommonMethodTest, NothingShowsBeforeThereIsAWindow)
{
    // There is no showWindow() in this test. A toast is dropped silently, while the progress
    // helper returns an empty handle, so its callers must test the handle before hiding it.
    LumoCommonMethod::alertDisappearMessage("x");
    EXPECT_FALSE(LumoCommonMethod::progressHudWith("x"));
    EXPECT_TRUE(overlays().empty());
}

TEST_F(CommonMethodTest, AlertsWithLocalizedTexts)
{
    // "strings" is a link to the shipped folder. Removing it deletes the link and not its target,
    // and the real folder made next receives the test's own table. Writing the file without this
    // step would overwrite the shipped texts.
    fs::remove(resources() / "strings");
    fs::create_directories(resources() / "strings");
    std::ofstream(resources() / "strings" / "Localizable.json") << R"({"确定": "好", "结果": "考试结果"})";
    showWindow();
    auto delegate = std::make_shared<RecordingAlertDelegate>();

    // The one-text form puts the message into the title and leaves the alert's message empty. Its
    // button comes from the table too, which is why it reads 好.
    LumoCommonMethod::showAlertViewWithMessage("余额不足", delegate);
    auto alert = kit::testing::alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "余额不足");
    EXPECT_EQ(alert->message(), "");
    ASSERT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitle(0), "好");
    EXPECT_TRUE(kit::testing::pressAlertButton(0));
    EXPECT_EQ(delegate->clicked, std::vector<long>{0});

    // Title, message and button are each looked up: 结果 and 确定 have entries and change.
    LumoCommonMethod::showAlertViewWithTitle("结果", "未及格", delegate, "确定");
    alert = kit::testing::alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "考试结果");
    EXPECT_EQ(alert->message(), "未及格") << "a text without an entry stands for itself";
    EXPECT_EQ(alert->buttonTitle(alert->cancelButtonIndex()), "好");
}

TEST_F(CommonMethodTest, Validators)
{
    // The checks share one signature, so a plain function pointer lets a single table cover them
    // all.
    struct Case {
        bool (*check)(std::string_view);
        const char* text;
        bool expected;
    };
    // The rows mark the borders of each rule. Phone numbers need eleven digits and no country
    // prefix, and 128 is refused. An empty text counts as a number, but full-width digits do not.
    // Nicknames accept two to four Chinese characters or "ab", but not a mix of both scripts. For
    // emoji, © and a digit with the keycap mark count, while ☻ does not.
    const std::vector<Case> cases{
        {&LumoCommonMethod::checkTelNumber, "13800138000", true},
        {&LumoCommonMethod::checkTelNumber, "16612345678", true},
        {&LumoCommonMethod::checkTelNumber, "19912345678", true},
        {&LumoCommonMethod::checkTelNumber, "12800138000", false},
        {&LumoCommonMethod::checkTelNumber, "1380013800", false},
        {&LumoCommonMethod::checkTelNumber, "138001380001", false},
        {&LumoCommonMethod::checkTelNumber, "+8613800138000", false},
        {&LumoCommonMethod::validateNumber, "", true},
        {&LumoCommonMethod::validateNumber, "0123456789", true},
        {&LumoCommonMethod::validateNumber, "12a3", false},
        {&LumoCommonMethod::validateNumber, "１２", false},
        {&LumoCommonMethod::validateEmail, "zhang.san@example.com", true},
        {&LumoCommonMethod::validateEmail, "zhang@example", false},
        {&LumoCommonMethod::isLegalNickname, "张三", true},
        {&LumoCommonMethod::isLegalNickname, "张三李四", true},
        {&LumoCommonMethod::isLegalNickname, "张三李四王", false},
        {&LumoCommonMethod::isLegalNickname, "ab", true},
        {&LumoCommonMethod::isLegalNickname, "a", false},
        {&LumoCommonMethod::isLegalNickname, "张a", false},
        {&LumoCommonMethod::isContainsEmoji, "好的😀", true},
        {&LumoCommonMethod::isContainsEmoji, "©2026", true},
        {&LumoCommonMethod::isContainsEmoji, "1\u20E3", true},
        {&LumoCommonMethod::isContainsEmoji, "⭐", true},
        {&LumoCommonMethod::isContainsEmoji, "☻", false},
        {&LumoCommonMethod::isContainsEmoji, "中文 abc", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.check(c.text), c.expected) << c.text;

    showWindow();
    // checkTel is looser than checkTelNumber: it accepts the six characters of "abc123", letters
    // included, and refuses five. The refusal also shows an alert, so the accepted case is checked
    // first, while there must be none.
    EXPECT_TRUE(LumoCommonMethod::checkTel("abc123"));
    EXPECT_TRUE(kit::testing::alerts().empty());
    EXPECT_FALSE(LumoCommonMethod::checkTel("abc12"));
    auto alert = kit::testing::alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), "请输入有效的手机号码");
    EXPECT_EQ(alert->buttonTitle(0), "确定");
}

TEST_F(CommonMethodTest, CompressionRedrawsAtMostSixHundredFortyPoints)
{
    struct Case {
        int width, height;
        int expectedWidth, expectedHeight;
    };
    // The longer side is brought down to 640 and the other follows in proportion: 1280x960 is
    // halved to 640x480, and 500x800 is scaled by 0.8 to 400x640. A picture that already fits,
    // such as 600x400, is not enlarged.
    for (const auto& c :
        std::vector<Case>{{1280, 960, 640, 480}, {500, 800, 400, 640}, {1000, 1000, 640, 640}, {600, 400, 600, 400}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The limit is 200 times 1024 bytes. A picture of one flat colour encodes to little, so
        // this test is about dimensions and not about quality.
        const auto data = LumoCommonMethod::compressedImageDataWithImage(
            graphics::Image::filled(graphics::Color::gray(), {double(c.width), double(c.height)}), 204800);
        EXPECT_EQ(graphics::Image::detectFormat(data), graphics::ImageFormat::Jpeg);
        const auto decoded = graphics::Image::decode(data);
        EXPECT_EQ(decoded.pixelWidth(), c.expectedWidth);
        EXPECT_EQ(decoded.pixelHeight(), c.expectedHeight);
    }
}

TEST_F(CommonMethodTest, CompressionKeepsWithinTheLimitOrGivesTheLowestQuality)
{
    const auto photo = noisyImage(1280, 960);
    const auto upload = LumoCommonMethod::compressedImageDataWithImage(photo, 204800);
    EXPECT_LE(upload.size(), 204800u);

    // Noise cannot be squeezed into 2048 bytes. The helper then returns its lowest quality instead
    // of nothing, so a caller must not take the limit as a guarantee.
    const auto thumbnail = LumoCommonMethod::compressedImageDataWithImage(photo, 2048);
    // Repeats the expected steps by hand, first the redraw to 640x480 and then quality 0.1, so
    // that the two results can be compared byte for byte.
    const auto lowest = photo.resized({640, 480}, 1).jpegData(0.1);
    // If the lowest quality did fit the limit, the comparison below would no longer show what
    // happens when nothing fits.
    ASSERT_GT(lowest.size(), 2048u) << "the noise must beat the limit for this case";
    EXPECT_EQ(thumbnail, lowest);
}

TEST_F(CommonMethodTest, ResourceAddresses)
{
    installLocalConfig(); // serverAddress https://127.0.0.1:18443/
    // Addresses that already start with http or https pass through unchanged, and others get the
    // server address in front. Null and a missing value both give an empty text, not the bare
    // server address.
    EXPECT_EQ(LumoCommonMethod::sourceUrlWithString(Value("http://cdn/a.png")), "http://cdn/a.png");
    EXPECT_EQ(LumoCommonMethod::sourceUrlWithString(Value("https://cdn/a.png")), "https://cdn/a.png");
    EXPECT_EQ(LumoCommonMethod::sourceUrlWithString(Value("upload/a.png")), "https://127.0.0.1:18443/upload/a.png");
    EXPECT_EQ(LumoCommonMethod::sourceUrlWithString(Value::null()), "");
    EXPECT_EQ(LumoCommonMethod::sourceUrlWithString(Value()), "");
    // Without a configuration there is no server address to add, so the relative path comes back
    // as it was given.
    LumoConfig::sharedConfig().setLocalConfig(nullptr);
    EXPECT_EQ(LumoCommonMethod::sourceUrlWithString(Value("upload/a.png")), "upload/a.png");
}

TEST_F(CommonMethodTest, ShippedPropertyListsAndPictures)
{
    // The list is encoded here and written in binary mode, so the bytes on disk are exactly those
    // of the encoder.
    const auto plist = foundation::PropertyList::encode(Value(Value::Dictionary{{"[微笑]", Value("smile")}})).value();
    std::ofstream(resources() / "emoji.plist", std::ios::binary)
        .write(reinterpret_cast<const char*>(plist.data()), long(plist.size()));
    const auto emoji = LumoCommonMethod::dictionaryWithPlistPath("emoji");
    ASSERT_TRUE(emoji);
    EXPECT_EQ(Value(*emoji)["[微笑]"], Value("smile"));
    EXPECT_FALSE(LumoCommonMethod::dictionaryWithPlistPath("missing"));
    // This path leaves the resource folder and comes back to the very file written above. The file
    // exists, so the lookup has to fail because of the form of the name.
    EXPECT_FALSE(LumoCommonMethod::dictionaryWithPlistPath("../bundle/emoji"));

    // 1 and 2 have pictures of their own. Anything else falls back to the avatar, including an
    // empty number and 1.5, which must not be cut down to 1.
    const std::vector<std::pair<Number, std::string>> heads{{Number(1), "head_person"}, {Number(2), "head_women"},
        {Number(0), "avatar"}, {Number(), "avatar"}, {Number(1.5), "avatar"}};
    for (const auto& [sex, name] : heads) {
        EXPECT_EQ(LumoCommonMethod::returnSexHeadName(sex), name);
        EXPECT_FALSE(LumoCommonMethod::returnSexHead(sex).isNull()) << name;
    }
}

TEST_F(CommonMethodTest, SmallConversions)
{
    // The types that can be downloaded are not one range: 9 belongs to them, while 6, 7 and 8 do
    // not. An empty number is refused as well.
    for (long long type : {1, 2, 3, 4, 5, 9})
        EXPECT_TRUE(LumoCommonMethod::isCanDownload(Number(type))) << type;
    for (long long type : {0, 6, 7, 8, 10})
        EXPECT_FALSE(LumoCommonMethod::isCanDownload(Number(type))) << type;
    EXPECT_FALSE(LumoCommonMethod::isCanDownload(Number()));

    // This height brings a width of 414, and lengths are scaled by the width over 320, so 10
    // becomes 12.9375.
    setScreenHeight(736);
    EXPECT_DOUBLE_EQ(LumoCommonMethod::fixedIpadLength(10), 10 * 414.0 / 320);
    EXPECT_EQ(LumoCommonMethod::stringByReplaceSomeCrashedUnicodeString("好"), "好");
    // The byte FF never occurs in valid UTF-8. It is replaced by U+FFFD, whose encoding is the
    // three bytes EF BF BD, and the text before it is kept.
    EXPECT_EQ(LumoCommonMethod::stringByReplaceSomeCrashedUnicodeString("a\xff"), "a\xEF\xBF\xBD");

    const CommonTestMember member{};
    EXPECT_TRUE(LumoCommonMethod::checkIsExistPropertyWithObj(member, "groupName"));
    EXPECT_FALSE(LumoCommonMethod::checkIsExistPropertyWithObj(member, "nickName")) << "declared by the base only";
    EXPECT_TRUE(LumoCommonMethod::checkIsExistPropertyWithObj(LumoCreatorInfo(), "nickName"));
}

TEST_F(CommonMethodTest, LastScreenOfAClassInAStack)
{
    // The screen at index 1 matches CommonTestScreen exactly and the one at 3 is derived from it.
    // The expected 3 shows that the last match wins, not the closest one.
    std::vector<std::shared_ptr<kit::ViewController>> stack{std::make_shared<kit::ViewController>(),
        std::make_shared<CommonTestScreen>(), std::make_shared<CommonPlainScreen>(),
        std::make_shared<CommonTestSubScreen>(), std::make_shared<kit::ViewController>()};
    EXPECT_EQ(LumoCommonMethod::getViewControllerIndexWithName("CommonTestScreen", stack), 3u) << "a subclass counts";
    EXPECT_EQ(LumoCommonMethod::getViewControllerIndexWithName("CommonTestSubScreen", stack), 3u);
    EXPECT_EQ(LumoCommonMethod::getViewControllerIndexWithName("CommonPlainScreen", stack), 2u);
    // Zero stands for "not found" but is also the index of the first screen, so a caller cannot
    // tell the two apart by the result.
    EXPECT_EQ(LumoCommonMethod::getViewControllerIndexWithName("Nothing", stack), 0u);
}

TEST(CommonMethodCodes, CodeTableAndLetters)
{
    // The position in this list is the code's number, and both directions are checked against it.
    // Inserting a code in the middle would shift the numbers of those after it.
    const std::vector<std::string> codes{"KS", "LX", "DY", "TP", "CP", "KC", "CJ", "GG", "LINK", "LOGIN", "HD"};
    for (long i = 0; i < long(codes.size()); ++i) {
        EXPECT_EQ(LumoCommonMethod::IntegerTransformString(i), codes[std::size_t(i)]);
        EXPECT_EQ(LumoCommonMethod::StringTransformInteger(codes[std::size_t(i)]), i);
    }
    EXPECT_EQ(LumoCommonMethod::IntegerTransformString(11), "");
    // The comparison minds upper and lower case: "LOGIN" is 9, while "login" has no number.
    EXPECT_EQ(LumoCommonMethod::StringTransformInteger("login"), LumoCommonMethod::kNotFound);

    // The list runs through the character codes from A (65) to the closing brace (125), which
    // makes 61 entries. It therefore includes the signs between Z and a: index 26 is code 91, and
    // index 32 is code 97, the letter a.
    const auto letters = LumoCommonMethod::capitalAlphabets();
    ASSERT_EQ(letters.size(), 61u);
    EXPECT_EQ(letters[0], "A");
    EXPECT_EQ(letters[25], "Z");
    EXPECT_EQ(letters[26], "[");
    EXPECT_EQ(letters[32], "a");
    EXPECT_EQ(letters[60], "}");
}

TEST(CommonMethodAnswers, JoiningAndRandomOrder)
{
    // Empty answers are skipped before joining, so there is no doubled separator between A and C
    // and none at either end.
    EXPECT_EQ(LumoCommonMethod::arrangeAnswers({"A", "", "C"}, "、"), "A、C");
    EXPECT_EQ(LumoCommonMethod::arrangeAnswers({"对"}, "、"), "对");
    EXPECT_EQ(LumoCommonMethod::arrangeAnswers({"", ""}, "、"), "");
    EXPECT_EQ(LumoCommonMethod::arrangeAnswers({}, "、"), "");

    // A set drops repeats, so after 200 draws it holds the range that was reached. Both bounds
    // have to appear, and nothing outside them.
    std::set<long long> drawn;
    for (int i = 0; i < 200; ++i)
        drawn.insert(LumoCommonMethod::getRandomNumber(3, 5));
    EXPECT_EQ(drawn, (std::set<long long>{3, 4, 5}));

    const std::vector<std::string> options{"A", "B", "C", "D", "E"};
    // The list passed in is a separate copy, so a shuffle in place would show up as a difference
    // from options.
    auto caller = options;
    std::set<std::vector<std::string>> orders;
    for (int i = 0; i < 50; ++i) {
        auto shuffled = LumoCommonMethod::randomOptionInfos(caller);
        EXPECT_EQ(caller, options) << "the caller's list is left alone";
        orders.insert(shuffled);
        // Sorting undoes the shuffle. Equality afterwards shows that no option was lost or
        // doubled.
        std::sort(shuffled.begin(), shuffled.end());
        EXPECT_EQ(shuffled, options);
    }
    // Five options have 120 orders, so fifty shuffles that all came out alike would mean that
    // nothing is being shuffled.
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(CommonMethodTest, AnonymousNamesUseTheWholeTablesAndStayPerUser)
{
    // No index provider is installed yet, so here the same id has to lead to the same name and
    // picture by itself.
    EXPECT_EQ(LumoCommonMethod::randomNameWithId(Number(7)), LumoCommonMethod::randomNameWithId(Number(7)));
    EXPECT_EQ(LumoCommonMethod::randomImageNameWithId(Number(7)), LumoCommonMethod::randomImageNameWithId(Number(7)));

    // The nickname table of the circles keeps one index per user, across restarts.
    std::map<long long, long long> table{{1, 0}, {2, 4}, {3, 12}};
    // try_emplace stores the proposed index when the user has none and otherwise leaves the old
    // one alone. Either way the stored index is returned, so a later proposal cannot change a
    // user's name.
    LumoShellHooks::setNickNameIndexProvider([&](const Number& userId, long long proposed) {
        return table.try_emplace(userId.integerValue(), proposed).first->second;
    });
    // The stored indexes 0, 4 and 12 lead to tx5, tx9 and tx17, so the picture number is the index
    // plus 5. The first and the last index make sure that both ends of the tables can be reached.
    const std::vector<std::tuple<long long, std::string, std::string>> cases{
        {1, "率真的小熊", "tx5"}, {2, "热情的小鹿", "tx9"}, {3, "认真的飞鱼", "tx17"}};
    for (const auto& [user, name, avatar] : cases) {
        EXPECT_EQ(LumoCommonMethod::randomNameWithId(Number(user)), name);
        EXPECT_EQ(LumoCommonMethod::randomImageNameWithId(Number(user)), avatar);
    }
    // User 99 has no entry, so this call makes the helper propose an index. The table keeps it,
    // and it must lie between 0 and 12.
    LumoCommonMethod::randomNameWithId(Number(99));
    ASSERT_TRUE(table.count(99));
    EXPECT_GE(table[99], 0);
    EXPECT_LE(table[99], 12);
}

TEST_F(CommonMethodTest, RateLimitTimesAreMergedAndCompareInLocalTime)
{
    foundation::TimeZone::setDevice("Asia/Shanghai");
    // Shanghai is eight hours ahead of UTC, so the shifted time differs by 28,800 seconds. The two
    // times are read one after the other, so the equality depends on a clock that stands still
    // between calls to advance().
    EXPECT_DOUBLE_EQ(LumoCommonMethod::localShiftedNow().timeIntervalSince(foundation::Date::now()), 8 * 3600);

    // Both times go under one defaults key with different names inside it. The second call has to
    // add to the stored dictionary and not replace it.
    LumoCommonMethod::setTimeCache("commentLimiteTime", LumoUserDefaults::kPostCommentTime);
    advance(4);
    LumoCommonMethod::setTimeCache("postLimiteTime", LumoUserDefaults::kPostCommentTime);
    const Value times(LumoUserDefaults::dictionaryForKey(LumoUserDefaults::kPostCommentTime));
    ASSERT_TRUE(times["commentLimiteTime"].date()) << "the topic's time does not erase the comment's";
    ASSERT_TRUE(times["postLimiteTime"].date());
    EXPECT_DOUBLE_EQ(times["postLimiteTime"].date()->timeIntervalSince(*times["commentLimiteTime"].date()), 4);

    const auto comment = *times["commentLimiteTime"].date();
    EXPECT_TRUE(LumoCommonMethod::isBeyondLimiteTime(10, std::nullopt));
    // The comment was stored four seconds ago, which is inside the ten-second limit. With no
    // earlier time at all, the check above passes at once.
    EXPECT_FALSE(LumoCommonMethod::isBeyondLimiteTime(10, comment));
    // 4 and 6.5 make 10.5 seconds, just past the limit of 10 but far below 300, so the same stored
    // time gives both answers.
    advance(6.5);
    EXPECT_TRUE(LumoCommonMethod::isBeyondLimiteTime(10, comment));
    EXPECT_FALSE(LumoCommonMethod::isBeyondLimiteTime(300, comment));
    foundation::TimeZone::setDevice("");
}

} // namespace
