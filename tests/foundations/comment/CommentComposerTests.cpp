// The comment composer: the checks of a send (rate limit, minimum and maximum length), picture
// uploads handed over in strip order, the strips' notifications and the picker, the panel by
// target type, its scenes over the parent with the dimming mask, the course sheet, the drafts
// it keeps while the user types, and a picture of the open panel.
#include "foundations/comment/LumoCommentInputView.h"

#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/session/LoginResultInfo.h"
#include "storage/LumoCacheDatabase.h"
#include "storage/LumoUserDefaults.h"
#include "ui/data/NSDateTimestamp.h"
#include "ui/views/LumoKitStyle.h"

#include "platform/devices/photos/DeviceImageSource.h"
#include "platform/devices/photos/PhotoLibrary.h"
#include "platform/devices/reset/Devices.h"
#include "platform/foundation/loop/Activity.h"
#include "platform/foundation/time/Date.h"
#include "platform/kit/Animation.h"
#include "platform/kit/Application.h"
#include "platform/kit/Keyboard.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"
#include "platform/kit/overlays/AlertController.h"
#include "tests/ui/ScreenTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace kit::testing;
using foundation::Json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

namespace {

// The tests compare these four texts exactly with the toasts and overlays on screen, so a change
// of wording in the panel has to be made here as well. The second one names the minimum of 5 that
// the length cases check.
constexpr const char* kComposerTooFast = "你发的速度太快了,歇会吧!";
constexpr const char* kComposerTooShort = "亲，写得太简单了。要写够5个字才能正常发表评论。";
constexpr const char* kComposerUploading = "发布中...";
constexpr const char* kComposerUploadFailed = "发布失败，正在返回";

// The host: records what the panel hands over, and follows the keyboard as the list screen does.
class ComposerHost : public LumoCommentInputViewDelegate {
public:
    struct Finished {
        std::string text;
        // Nothing here means a send without pictures. The first sending test expects nothing, not
        // an empty list, so the two must stay distinct.
        std::optional<std::vector<std::string>> urls;
    };
    void commentInputViewDidFinishEditing(LumoCommentInputView&, const std::string& content,
        const std::optional<std::vector<std::string>>& imageUrls) override
    {
        // What the rate limit holds when the host gets the send.
        rateLimitWritten.push_back(!LumoUserDefaults::objectForKey(LumoUserDefaults::kPostCommentTime).isNothing());
        finished.push_back({content, imageUrls});
    }
    void commentInputViewDidCancelEditing(LumoCommentInputView&, const std::string& content) override
    {
        cancelled.push_back(content);
    }
    void commentInputViewDidClickButton(LumoCommentInputView&, long type) override { clicked.push_back(type); }
    void searchCourseCommentInputView(LumoCommentInputView&) override { ++searches; }
    void collectionCourseCommentInputView(LumoCommentInputView&) override { ++collections; }

    std::vector<Finished> finished;
    // Holds one entry per finished send, at the same index. It is taken inside the callback
    // because a check after the send could not tell whether the time was stored before or after
    // the host was called.
    std::vector<bool> rateLimitWritten;
    std::vector<std::string> cancelled;
    std::vector<long> clicked;
    // Both counters only go up, so the course sheet test makes a new host for each case to start
    // from zero.
    int searches = 0;
    int collections = 0;
};

// A plain white parent for the panel. Its view's height is the one that the open and closed
// positions are measured against.
class ComposerHolder : public kit::ViewController {
public:
    void viewDidLoad() override { view()->setBackgroundColor(graphics::Color::white()); }
};

// A picture `width` points wide, so that the service can tell the uploads apart.
std::shared_ptr<LumoAssets> composerPicture(int width, std::string address)
{
    auto asset = std::make_shared<LumoAssets>();
    // The height stays at 30 and only the width varies, since the width is what the upload handler
    // decodes and puts into its answer.
    asset->photo = graphics::Image::filled(graphics::Color::rgb(200, 80, 40), {double(width), 30});
    asset->assetPropertyURL = std::move(address);
    return asset;
}

// Repeats the alphabet, so 28 letters end in "ab". Each letter is one byte and also one UTF-16
// unit, so the count asked for is the length the panel measures.
std::string composerLetters(std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += char('a' + i % 26);
    return text;
}

// Every column is read as text and NULL becomes "", so a comparison with "" holds for a missing
// value as well as for an empty one.
struct ComposerDraftRow {
    std::string userId, content, timestamp, posts, replyIndex;
};

// Reads the stored table directly instead of asking the panel. The query names no order, so rows
// come as the database returns them, and tests that index rows[0] and rows[1] expect the older row
// first. The table name goes into the SQL as it is, so pass only the constants of
// LumoDraftDatabase.
std::vector<ComposerDraftRow> composerDraftRows(const std::string& table)
{
    auto db = LumoDraftDatabase::inits();
    std::vector<ComposerDraftRow> rows;
    auto row = db.prepare("SELECT USERID, CONTENTTEXT, TIMESTAMP, POSTS, REPLYINDEX FROM " + table);
    while (row && row.next())
        rows.push_back({row.text(0).value_or(""), row.text(1).value_or(""), row.text(2).value_or(""),
            row.text(3).value_or(""), row.text(4).value_or("")});
    return rows;
}

// Keeps one holder on screen and at most one current panel in it. The keyboard reaches the panel
// only through the observers made in SetUp, so frame checks after focus() depend on them.
class CommentComposerTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        LumoCacheDatabase::shareInstance().createDB();
        // The draft rows carry this id, which the typing test expects back as "42". The reply test
        // replaces it with an empty number to stand for no session user.
        LoginResultInfo::sharedLoginResult()->userId = foundation::Number(42);
        holder_ = std::make_shared<ComposerHolder>();
        navigation_ = present(holder_);
        auto& center = foundation::NotificationCenter::defaultCenter();
        // These two observers play the host's part and pass the keyboard's height and duration on.
        // They look at panel_ on each call, so they serve whichever panel open() made last and do
        // nothing when there is none.
        keyboard_.push_back(center.addObserver(kit::Keyboard::WillShowNotification, [this](const auto& n) {
            const auto info = kit::Keyboard::Info::from(n);
            if (panel_)
                panel_->resetInputViewWithKeyboardHeight(info.frameEnd.height(), info.duration);
        }));
        // The 0 takes away the keyboard's share only. When the expressions replace the keyboard,
        // the panel still keeps the height of that scene, as the scenes test checks.
        keyboard_.push_back(center.addObserver(kit::Keyboard::WillHideNotification, [this](const auto& n) {
            if (panel_)
                panel_->resetInputViewWithKeyboardHeight(0, kit::Keyboard::Info::from(n).duration);
        }));
    }

    void TearDown() override
    {
        // The observers hold a pointer to this fixture, so they go first. A keyboard notification
        // set off by taking the panel away then no longer reaches a fixture that is being torn
        // down.
        for (const auto token : keyboard_)
            foundation::NotificationCenter::defaultCenter().removeObserver(token);
        if (panel_)
            panel_->removeFromSuperview();
        panel_.reset();
        // Undoes the photo library and the authorization that loadLibrary() sets up, so the next
        // test does not inherit them.
        devices::resetAll();
        ScreenTest::TearDown();
    }

    // A panel of the type in the holder, below its bottom as hosts keep it, with the draft keys.
    std::shared_ptr<LumoCommentInputView> open(unsigned long targetType, bool isReply = false)
    {
        // A test may call this once per case. The earlier panel leaves the view first, so the
        // holder does not end up with two panels and the checks for a single mask stay meaningful.
        if (panel_)
            panel_->removeFromSuperview();
        panel_ = LumoCommentInputView::initWithCommentTargetType(targetType, isReply);
        // The panel gets host_ as it is now. A test that wants a new host must replace host_
        // before it calls open().
        panel_->setDelegate(host_);
        // The draft tests expect these ids in the POSTS and REPLYINDEX columns. Only a reply gets
        // the comment id, so the row of a plain comment has an empty REPLYINDEX.
        panel_->setTopicId("77");
        if (isReply)
            panel_->setCommentId("9");
        // The top edge lies on the parent's bottom edge, which is the same position the scenes
        // test expects after closing. Width and height stay as the panel chose them itself.
        panel_->setFrame({0, parentHeight(), panel_->frame().width(), panel_->frame().height()});
        holder_->view()->addSubview(panel_);
        settle();
        return panel_;
    }

    // Taken from the holder's view and not from the screen, because the panel is placed inside its
    // parent while the mask takes the bounds of the whole screen.
    double parentHeight() const { return holder_->view()->bounds().height(); }
    // The height of the input area alone, on a screen 667 points high. A scene adds what lies
    // below it: 216 for the keyboard or 200 for a strip.
    static double panelHeight() { return 667 * LumoCommentInputView::kPanelHeightRatio; }

    // The text view takes the focus (the keyboard rises and the host moves the panel up).
    void focus()
    {
        // A failed ASSERT in a helper leaves only the helper and the calling test runs on, so a
        // failure here can be followed by others that merely result from it.
        ASSERT_TRUE(panel_->textView()->becomeFirstResponder());
        advance(kit::Keyboard::shared().animationDuration());
    }

    // Opens the panel with the text and taps send.
    void send(const std::string& text)
    {
        // A panel that was just opened or has sent lies below the parent's bottom edge, so it has
        // to come up before its send button can be tapped. setText() then replaces whatever an
        // earlier refusal left in the text view.
        focus();
        panel_->setText(text);
        ASSERT_TRUE(tap(*panel_->sendButton()));
        settle();
    }

    // Lets toasts go and forgets the last send.
    void freshSend()
    {
        // The two seconds let the previous toast disappear, so that messages() holds only what the
        // next send brings. Forgetting the last send then keeps the rate limit from answering in
        // place of the check under test.
        advance(2);
        LumoCommentInputView::forgetLastSend();
    }

    // The modules with the attributes on the pages (and the one function) of their codes.
    static void useAttributes(const std::map<std::string, Json>& attributesByCode)
    {
        // A page without an entry in the map gets no "attributes" key at all. That is how the
        // tests express a missing attribute, as opposed to one with an empty value.
        auto pageEntry = [&](const char* pageCode) {
            Json entry = {{"pageCode", pageCode}};
            if (auto it = attributesByCode.find(pageCode); it != attributesByCode.end())
                entry["attributes"] = it->second;
            return entry;
        };
        // This code belongs to a function inside the mine page and not to a page, so it sits one
        // level deeper, under modulePageItemConfgs, and is built apart from the others.
        Json sysInfo = {{"itemCode", "FUN_MINE_PAGE_SYS_INFO"}};
        if (auto it = attributesByCode.find("FUN_MINE_PAGE_SYS_INFO"); it != attributesByCode.end())
            sysInfo["attributes"] = it->second;
        Json mine = pageEntry("MODEL_CONFIG_MINE_PAGE");
        mine["modulePageItemConfgs"] = Json::array({sysInfo});
        const Json modules = Json::array({
            {{"moduleCode", "MODEL_CONFIG_STUDY"},
                {"modulePageConfgs", {pageEntry("MODEL_CONFIG_STUDY_COURSE_PAGE"), pageEntry("MODEL_CONFIG_STUDY_GAME_PAGE")}}},
            {{"moduleCode", "MODEL_CONFIG_COMMUNITY"},
                {"modulePageConfgs", {pageEntry("MODEL_CONFIG_COMMUNITY_PAGE"), pageEntry("MODEL_CONFIG_COMMUNITY_TOPIC_PAGE")}}},
            {{"moduleCode", "MODEL_CONFIG_COMPANY"}, {"modulePageConfgs", {pageEntry("MODEL_CONFIG_COMPANY_MESSAGE_PAGE")}}},
            {{"moduleCode", "MODEL_CONFIG_MINE"}, {"modulePageConfgs", {mine}}},
        });
        // Replaces the whole configuration. Attributes from an earlier call are gone, which the
        // test of the maximum relies on when its second call names the course page alone.
        LumoConfig::sharedConfig().setAppConfig(LumoAppConfig::initWithArray(modules));
    }
    // The first value limits comments and the second limits replies. Both are strings, so a test
    // can also pass a value that is no number, such as "abc" or "".
    static Json lengths(const char* comment, const char* reply)
    {
        return Json::array({{{"attrCode", "COMMENT_MAX_LENGTH"}, {"attrValue", comment}},
            {{"attrCode", "COMMENT_REPLY_MAX_LENGTH"}, {"attrValue", reply}}});
    }

    // Hidden views are searched too, so an empty result means that the mask was removed and not
    // just hidden.
    static std::vector<kit::View*> masks()
    {
        Query query;
        query.tag = LumoCommentInputView::kMaskTag;
        query.visibleOnly = false;
        return findAll(query);
    }

    // A strip may have no list at all, which counts as empty here. The result is a copy, so it
    // keeps its entries when the strip changes later.
    std::vector<std::shared_ptr<foundation::Object>> stripItems(const LumoCirclesSelectedImageView& strip) const
    {
        return strip.assetsArray() ? *strip.assetsArray() : std::vector<std::shared_ptr<foundation::Object>>{};
    }

    void loadLibrary()
    {
        devices::resetAll();
        devices::DeviceImageSource::install();
        const auto root = home() / "library";
        fs::create_directories(root / "roll");
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(graphics::Image::filled(graphics::Color::rgb(40 * i, 90, 200), {40, 30})
                            .writePng(root / "roll" / (std::to_string(i) + ".png")));
        // The stream is a temporary that closes at the end of this statement. The description is
        // therefore completely written before loadFixtures() reads it on the next line.
        std::ofstream(root / "albums.json") << R"([{"folder": "roll", "name": "相机胶卷", "type": 16}])";
        // The pictures and the description must exist by now. The 1 is the single album in the
        // description, not the three pictures in its folder.
        ASSERT_EQ(devices::PhotoLibrary::shared().loadFixtures(root), 1u);
        devices::PhotoLibrary::shared().setAuthorizationStatus(devices::AuthorizationStatus::Authorized);
    }

    std::shared_ptr<ComposerHolder> holder_;
    std::shared_ptr<LumoBaseNavigationController> navigation_;
    std::shared_ptr<ComposerHost> host_ = std::make_shared<ComposerHost>();
    std::shared_ptr<LumoCommentInputView> panel_;
    std::vector<foundation::NotificationCenter::Token> keyboard_;
};

// --- Sending ------------------------------------------------------------------------------------

TEST_F(CommentComposerTest, TheRateLimitIsTenSecondsOrThreeHundredForTheSameTextAndComesFirst)
{
    open(1);
    send("第一条评论内容");
    ASSERT_EQ(host_->finished.size(), 1u);
    EXPECT_EQ(host_->finished[0].text, "第一条评论内容");
    EXPECT_FALSE(host_->finished[0].urls) << "no address list without pictures";
    EXPECT_THAT(host_->rateLimitWritten, ElementsAre(true));
    EXPECT_EQ(panel_->scene(), LumoCommentInputView::Closed);

    // Too soon: the rate limit speaks before the length checks.
    advance(5);
    send("短");
    EXPECT_THAT(messages(), ElementsAre(kComposerTooFast));
    // 5 + 2 = 7 s is still less than ten. The next text differs from the first one, so only the
    // ten-second rule can refuse it. The pause also lets the earlier toast go, so a single message
    // is expected again.
    advance(2);
    send("另一条评论内容");
    EXPECT_THAT(messages(), ElementsAre(kComposerTooFast));
    EXPECT_EQ(host_->finished.size(), 1u);
    EXPECT_EQ(panel_->textView()->text(), "另一条评论内容") << "a refusal keeps the text";

    // Refused sends do not restart the wait: 5 + 2 + 3.5 = 10.5 s have passed since the accepted
    // send, but only 3.5 s since the last refusal.
    advance(3.5); // 10.5 s after the first send
    send("另一条评论内容");
    ASSERT_EQ(host_->finished.size(), 2u);

    // The same text again waits 300 s.
    advance(200);
    // 200 s is well past the ten-second rule, so this refusal comes from the repeated text. The
    // next step brings the wait to 200 + 101 = 301 s and the same text passes.
    send("另一条评论内容");
    EXPECT_THAT(messages(), ElementsAre(kComposerTooFast));
    EXPECT_EQ(host_->finished.size(), 2u);
    advance(101);
    send("另一条评论内容");
    EXPECT_EQ(host_->finished.size(), 3u);

    // A failed post is taken back out of the memory: the same text may go again at once.
    LumoCommentInputView::forgetLastSend();
    EXPECT_TRUE(LumoUserDefaults::objectForKey(LumoUserDefaults::kPostCommentTime).isNothing());
    EXPECT_TRUE(LumoUserDefaults::objectForKey(LumoUserDefaults::kPostCommentLastContent).isNothing());
    send("另一条评论内容");
    EXPECT_EQ(host_->finished.size(), 4u);
}

TEST_F(CommentComposerTest, AtLeastFiveUtf16UnitsCountingSpacesAndExpressionCodes)
{
    struct Case {
        std::string text;
        bool passes;
    };
    // The count is neither bytes nor visible characters. "[微笑]" has 4 units with its brackets and
    // fails, and one more letter makes 5. "a b c" reaches 5 through its two spaces. "😀😀!" is 2 + 2
    // + 1 = 5.
    const Case cases[] = {
        {"四个字啊", false},
        {"五个字正好", true},
        {"a b c", true},
        {"a b", false},
        {"[微笑]", false},
        {"[微笑]x", true},
        {"😀😀", false}, // two surrogate pairs: 4 units
        {"😀😀!", true},
    };
    open(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this, a case that passes would make the next one fail for speed, and the length
        // check would not be reached.
        freshSend();
        // One host and one panel serve all the cases and the list of finished sends keeps growing,
        // so each case compares with the count just before it.
        const auto before = host_->finished.size();
        send(c.text);
        if (c.passes) {
            ASSERT_EQ(host_->finished.size(), before + 1);
            EXPECT_EQ(host_->finished.back().text, c.text);
            EXPECT_THAT(messages(), IsEmpty());
        } else {
            EXPECT_EQ(host_->finished.size(), before);
            EXPECT_THAT(messages(), ElementsAre(kComposerTooShort));
            EXPECT_TRUE(LumoUserDefaults::objectForKey(LumoUserDefaults::kPostCommentTime).isNothing())
                << "a refusal is not remembered";
        }
    }
}

TEST_F(CommentComposerTest, TheMaximumComesFromTheAttributeOfTheTargetTypesCode)
{
    // Within the comment limits, and within the reply limits, each code has its own number, so
    // reading the wrong page's attribute shows up as a wrong maximum.
    useAttributes({
        {"MODEL_CONFIG_STUDY_COURSE_PAGE", lengths("8", "6")},
        {"MODEL_CONFIG_COMPANY_MESSAGE_PAGE", lengths("9", "7")},
        {"FUN_MINE_PAGE_SYS_INFO", lengths("10", "8")},
        {"MODEL_CONFIG_STUDY_GAME_PAGE", lengths("11", "9")},
        {"MODEL_CONFIG_COMMUNITY_TOPIC_PAGE", lengths("12", "10")},
        // Not read for any type.
        {"MODEL_CONFIG_COMMUNITY_PAGE", lengths("5", "5")},
    });
    struct Case {
        unsigned long type;
        bool reply;
        long maximum;
    };
    // The smallest maximum is 6, which is above the minimum of 5. A text of exactly the maximum
    // therefore passes both checks, and one letter more can only fail the upper one.
    const Case cases[] = {{1, false, 8}, {1, true, 6}, {3, false, 9}, {3, true, 7}, {4, false, 10}, {4, true, 8},
        {5, false, 11}, {5, true, 9}, {8, false, 12}, {8, true, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.reply ? " reply" : " comment"));
        EXPECT_EQ(LumoCommentInputView::maximumLength(c.type, c.reply), c.maximum);
        open(c.type, c.reply);
        freshSend();
        send(composerLetters(std::size_t(c.maximum)));
        ASSERT_EQ(host_->finished.size(), 1u) << "exactly the maximum passes";
        freshSend();
        // For type 3 as a comment, nine letters pass just before and these ten are refused, with
        // the 9 named in the toast. The host's count staying at 1 shows that the long text was not
        // handed over.
        send(composerLetters(std::size_t(c.maximum) + 1));
        EXPECT_EQ(host_->finished.size(), 1u);
        EXPECT_THAT(messages(), ElementsAre("评论不能超过" + std::to_string(c.maximum) + "个字"));
        // The next case expects exactly one finished send, so the list starts empty again.
        host_->finished.clear();
    }

    // Types without a code, and a missing or non-number attribute, leave 99999.
    for (unsigned long type : {0ul, 2ul, 9ul, 10ul})
        EXPECT_EQ(LumoCommentInputView::maximumLength(type, false), LumoCommentInputView::kDefaultMaximumLength);
    // Neither "abc" nor "" is a number, so both limits of type 1 fall back to the default. Type 5
    // falls back as well, because this call dropped the attributes of its page.
    useAttributes({{"MODEL_CONFIG_STUDY_COURSE_PAGE", lengths("abc", "")}});
    EXPECT_EQ(LumoCommentInputView::maximumLength(1, false), 99999);
    EXPECT_EQ(LumoCommentInputView::maximumLength(1, true), 99999);
    EXPECT_EQ(LumoCommentInputView::maximumLength(5, false), 99999);
    // The fallback is also checked by real sends. 300 letters go through for type 1 with its
    // unreadable limits and for types 9 and 10, which have no code.
    for (unsigned long type : {1ul, 9ul, 10ul}) {
        SCOPED_TRACE(type);
        open(type);
        freshSend();
        send(composerLetters(300));
        EXPECT_EQ(host_->finished.size(), 1u);
        host_->finished.clear();
    }
}

// --- Pictures -----------------------------------------------------------------------------------

// The service answers each upload with an address naming the picture by its width (40, 50, 60),
// and holds the answer for the first picture until the test lets it go.
class ComposerUploads {
public:
    // The width 0 of the default matches none of the pictures. An upload without a "file" part
    // also counts as width 0, so by default it gets the failure answer.
    explicit ComposerUploads(testsupport::FakeService& service, int failingWidth = 0)
    {
        // The handler keeps its own copy of the shared future, so it can still wait on it safely
        // if it runs on after this object has gone.
        auto released = release_.get_future().share();
        service.on("POST", "sys/uploadFile", [released, failingWidth](const testsupport::RecordedRequest& request) {
            const auto* file = request.part("file");
            const int width = file ? graphics::Image::decode(file->data).pixelWidth() : 0;
            if (width == 40) {
                // Held on purpose: the screen is at rest while it waits.
                const auto held = foundation::Activity::begin(foundation::Activity::Kind::Held, request.path);
                // The wait is limited to ten seconds of real time, so a test that does not release
                // it cannot block the service for good.
                released.wait_for(std::chrono::seconds(10));
            }
            if (width == failingWidth)
                return testsupport::Reply::json({{"flag", false}, {"msg", "上传失败"}});
            return testsupport::Reply::json(
                {{"flag", true}, {"result", "https://files.example/c/" + std::to_string(width) + ".jpg"}});
        });
    }
    // A failed ASSERT leaves the test early. Releasing here still lets a waiting handler go.
    ~ComposerUploads() { release(); }
    void release()
    {
        // A promise may be given its value only once and throws the second time. The flag makes
        // repeated calls harmless, which is needed because the destructor calls this after a test
        // has already done so.
        if (!released_)
            release_.set_value();
        released_ = true;
    }

private:
    std::promise<void> release_;
    bool released_ = false;
};

TEST_F(CommentComposerTest, PicturesUploadTogetherAndReachTheHostInStripOrderAfterTheLast)
{
    ComposerUploads uploads(service);
    open(8);
    // Calls the panel as the picker does when the user is done, without showing a picker. The
    // picker passed in is made just for this call.
    panel_->imagePickerController(*std::make_shared<LumoImagePickerController>(),
        {composerPicture(40, "a/0"), composerPicture(50, "a/1"), composerPicture(60, "a/2")}, false);
    send("带三张图片的评论");

    // The two later pictures are answered first; the overlay and the host wait for the first.
    ASSERT_TRUE(runUntil([&] { return panel_->uploadsRunning() == 1; }, 10));
    // One upload still running means that the answers for widths 50 and 60 are in. The overlay has
    // to stay until the last answer, not just until the first.
    EXPECT_THAT(overlayTexts(), ElementsAre(kComposerUploading));
    ASSERT_TRUE(panel_->hud());
    EXPECT_EQ(panel_->hud()->margin(), 5);
    // The overlay belongs to the application's first window and not to the panel.
    EXPECT_EQ(panel_->hud()->window(), kit::Application::shared().windows().front().get());
    EXPECT_TRUE(host_->finished.empty());
    EXPECT_TRUE(LumoUserDefaults::objectForKey(LumoUserDefaults::kPostCommentTime).isNothing())
        << "the send does not count before the host has it";

    uploads.release();
    ASSERT_TRUE(runUntil([&] { return !host_->finished.empty(); }, 10));
    settle();
    // Three answers lead to a single hand-over. The addresses checked below run 40, 50, 60
    // although 40 was answered last, so they follow the pictures' places in the strip and not the
    // order of arrival.
    ASSERT_EQ(host_->finished.size(), 1u);
    EXPECT_EQ(host_->finished[0].text, "带三张图片的评论");
    EXPECT_EQ(host_->finished[0].urls, (std::vector<std::string>{"https://files.example/c/40.jpg",
                                           "https://files.example/c/50.jpg", "https://files.example/c/60.jpg"}));
    EXPECT_EQ(panel_->imgUrlArray(), *host_->finished[0].urls);
    EXPECT_THAT(host_->rateLimitWritten, ElementsAre(true));
    // The overlay fades after the hand-over, so its text is expected to be gone only when that
    // time has passed.
    advance(kit::ProgressHUD::kFadeDuration);
    EXPECT_THAT(overlayTexts(), IsEmpty());

    const auto requests = service.requests("/sys/uploadFile");
    ASSERT_EQ(requests.size(), 3u);
    // The uploads run side by side and may arrive in any order. The loop therefore checks only
    // what they share, including the file name, which is "png" for each of them.
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "POST");
        ASSERT_TRUE(request.part("name"));
        EXPECT_EQ(request.part("name")->data, "community");
        ASSERT_TRUE(request.part("file"));
        EXPECT_EQ(request.part("file")->fileName, "png");
    }
    // The strip keeps its pictures until a host clears it.
    EXPECT_EQ(stripItems(*panel_->selectImageView()).size(), 3u);
}

TEST_F(CommentComposerTest, AFailedUploadReturnsWithoutPublishingOrCountingTheSend)
{
    ComposerUploads uploads(service, 50);
    // Released before the send, so no answer is held back. The failure may then come before,
    // between or after the two successful answers, and the outcome has to be the same.
    uploads.release();
    open(10);
    panel_->imagePickerController(*std::make_shared<LumoImagePickerController>(),
        {composerPicture(40, "a/0"), composerPicture(50, "a/1"), composerPicture(60, "a/2")}, false);
    send("上传会失败的评论");
    // (The network core shows the service's own message next to it.)
    const auto failureShows = [] {
        const auto texts = overlayTexts();
        return std::find(texts.begin(), texts.end(), kComposerUploadFailed) != texts.end();
    };
    ASSERT_TRUE(runUntil(failureShows, 10));
    EXPECT_THAT(overlayTexts(), ::testing::Not(::testing::Contains(kComposerUploading)));
    // The failure text stays for one second. It is still there at 0.9 s and gone after another 0.1
    // s and the fade.
    advance(0.9);
    EXPECT_TRUE(failureShows());
    advance(0.1 + kit::ProgressHUD::kFadeDuration);
    EXPECT_FALSE(failureShows());

    // Whatever else comes back, nothing is handed over.
    settle();
    EXPECT_TRUE(host_->finished.empty());
    // The running count must come back to zero after a failure too. With no time and no text
    // remembered, the user may try the same comment again without meeting the rate limit.
    EXPECT_EQ(panel_->uploadsRunning(), 0u);
    EXPECT_TRUE(LumoUserDefaults::objectForKey(LumoUserDefaults::kPostCommentTime).isNothing());
    EXPECT_TRUE(LumoUserDefaults::objectForKey(LumoUserDefaults::kPostCommentLastContent).isNothing());
}

TEST_F(CommentComposerTest, TheStripsFollowTheirNotificationsAndTheirBadgesCount)
{
    open(8);
    panel_->imagePickerController(*std::make_shared<LumoImagePickerController>(),
        {composerPicture(40, "a/0"), composerPicture(50, "a/1")}, false);
    EXPECT_EQ(panel_->photoCountButton()->label()->text(), "2");
    EXPECT_FALSE(panel_->photoCountButton()->label()->isHidden());

    auto& center = foundation::NotificationCenter::defaultCenter();
    // "courseInfos" carries the whole choice and not an addition to it. The second post below
    // brings only course 12 and leaves "courseInfosRemove" out, yet courses 11 and 13 disappear
    // from the strip.
    const Json three = {{"courseInfos", Json::array({{{"courseId", 11}, {"title", "安全"}},
                                            {{"courseId", 12}, {"title", "消防"}}, {{"courseId", 13}, {"title", "急救"}}})},
        {"courseInfosRemove", Json::array()}};
    center.post(LumoCommentInputView::kRefreshCollectionViewNotification, three);
    auto courses = stripItems(*panel_->courseImageView());
    ASSERT_EQ(courses.size(), 3u);
    EXPECT_EQ(std::dynamic_pointer_cast<LumoCourseInfo>(courses[2])->courseId, foundation::Number(13));
    EXPECT_EQ(panel_->courseButton()->label()->text(), "3");
    // The course strip takes three entries. Below that it has one more cell for adding, so an
    // empty strip counts 1 and a full one counts exactly 3.
    EXPECT_EQ(panel_->courseImageView()->collectionView()->numberOfItems(0), 3) << "no add tile at 3";

    // Exactly the courses of the last choice.
    center.post(LumoCommentInputView::kRefreshCollectionViewNotification,
        Json{{"courseInfos", Json::array({{{"courseId", 12}}})}});
    courses = stripItems(*panel_->courseImageView());
    ASSERT_EQ(courses.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<LumoCourseInfo>(courses[0])->courseId, foundation::Number(12));
    EXPECT_EQ(panel_->courseButton()->label()->text(), "1");

    // A single notification without any content empties both strips and sets both badges back to
    // "0".
    center.post(LumoCommentInputView::kRemoveSelectImageNotification);
    EXPECT_TRUE(stripItems(*panel_->selectImageView()).empty());
    EXPECT_TRUE(stripItems(*panel_->courseImageView()).empty());
    EXPECT_EQ(panel_->photoCountButton()->label()->text(), "0");
    EXPECT_EQ(panel_->courseButton()->label()->text(), "0");
    EXPECT_EQ(panel_->selectImageView()->collectionView()->numberOfItems(0), 1) << "only the add tile";

    // A panel that is gone hears nothing.
    panel_->removeFromSuperview();
    // The view tree and the fixture each held the panel, so both have to let go before it is
    // destroyed. The post after this must not call into it, or it would touch freed memory.
    panel_.reset();
    center.post(LumoCommentInputView::kRemoveSelectImageNotification);
}

TEST_F(CommentComposerTest, TheAddTileOpensThePickerAtLevel234AndPickedPicturesJoinTheStrip)
{
    loadLibrary();
    open(8);
    focus();
    ASSERT_TRUE(tap(*panel_->photoCountButton()));
    settle();
    ASSERT_EQ(panel_->scene(), LumoCommentInputView::Pictures);
    // The strip is still empty, so its add tile is the first item.
    auto addTile = panel_->selectImageView()->collectionView()->cellForItem(kit::IndexPath::forItem(0, 0));
    ASSERT_TRUE(addTile);
    ASSERT_TRUE(tap(*addTile));
    advance(1);

    const auto picker = panel_->imagePickerController();
    ASSERT_TRUE(picker);
    // The limit is passed as text. It equals the picture strip's own limit of 5, as nothing has
    // been picked yet.
    EXPECT_EQ(picker->maximumNumberOfSelection, "5");
    // The picker comes in a window of its own that becomes the key window. It is kept here so that
    // the end of the picking can be seen by another window taking over.
    const auto key = kit::Application::shared().keyWindow();
    ASSERT_TRUE(key);
    EXPECT_EQ(key->windowLevel(), 234);
    EXPECT_EQ(key->bounds(), kit::Screen::main().bounds());
    EXPECT_EQ(topViewController(), picker.get());
    EXPECT_TRUE(dynamic_cast<LumoBaseNavigationController*>(picker->navigationController()));

    // The library holds three pictures, and item 3 exists only because they begin at item 1. These
    // two are the first and the last picture.
    for (long item : {1, 3}) {
        auto cell = std::dynamic_pointer_cast<LumoAssetsViewCell>(
            picker->collectionView()->cellForItem(kit::IndexPath::forItem(item, 0)));
        ASSERT_TRUE(cell);
        ASSERT_TRUE(tap(*cell->checkButton()));
        advance(0);
    }
    // The button shows the number of pictures ticked, so finding this text also proves that both
    // taps counted.
    ASSERT_TRUE(tapText("完成(2)"));
    advance(1);
    EXPECT_EQ(stripItems(*panel_->selectImageView()).size(), 2u);
    EXPECT_EQ(panel_->photoCountButton()->label()->text(), "2");
    EXPECT_NE(kit::Application::shared().keyWindow(), key);

    // Deleting a tile counts again.
    auto tile = std::dynamic_pointer_cast<LumoCirclesSelectedImageCell>(
        panel_->selectImageView()->collectionView()->cellForItem(kit::IndexPath::forItem(0, 0)));
    ASSERT_TRUE(tile);
    ASSERT_TRUE(tap(*tile->deleteButton()));
    EXPECT_EQ(panel_->photoCountButton()->label()->text(), "1");
}

// --- The panel ----------------------------------------------------------------------------------

TEST_F(CommentComposerTest, TitlesAndToolsFollowTheTargetTypeTheReplyFlagAndTheSettings)
{
    struct Case {
        unsigned long type;
        bool reply;
        std::optional<const char*> anonymousFlag; // nothing: no attribute
        // Unlike the type and the reply flag, this is set on the panel after it is opened, so the
        // tools have to adjust to it later on.
        bool canReplyImg;
        const char* title;
        bool anonymity, pictures, courses;
    };
    // Only the flag "N" takes anonymity away; a missing, empty or "Y" flag allows it for types 8
    // and 10, and type 9 has no such button in any case. Without canReplyImg, type 10 loses its
    // pictures but keeps anonymity. A reply shows the title "发评论" for type 8 as well as for type
    // 3.
    const Case cases[] = {
        {1, false, {}, true, "课程观点", false, false, false},
        {5, false, {}, true, "关卡讨论", false, false, false},
        {8, false, {}, true, "话题评论", true, true, true},
        {8, false, "Y", true, "话题评论", true, true, true},
        {8, false, "", true, "话题评论", true, true, true},
        {8, false, "N", true, "话题评论", false, true, true},
        {8, true, {}, false, "发评论", true, false, false},
        {9, false, {}, true, "留言评论", false, true, false},
        {10, false, {}, true, "投票评论", true, true, false},
        {10, false, "N", true, "投票评论", false, true, false},
        {10, false, {}, false, "投票评论", true, false, false},
        {0, false, {}, true, "资料观点", false, false, false},
        {3, true, {}, true, "发评论", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.reply ? " reply" : "") + " flag " + c.anonymousFlag.value_or("-"));
        if (c.anonymousFlag)
            useAttributes({{"MODEL_CONFIG_COMMUNITY_PAGE",
                Json::array({{{"attrCode", "ALLOW_ANONYMOUS_FLAG"}, {"attrValue", *c.anonymousFlag}}})}});
        else
            LumoConfig::sharedConfig().setAppConfig(nullptr);
        open(c.type, c.reply);
        panel_->setCanReplyImg(c.canReplyImg);
        EXPECT_EQ(panel_->titleLabel()->text(), c.title);
        EXPECT_EQ(panel_->isReply(), c.reply);
        EXPECT_EQ(panel_->commentTargetType(), c.type);
        // A new panel is already in the typing scene although it still lies below the parent.
        // Closed appears only after a send or a cancel.
        EXPECT_EQ(panel_->scene(), LumoCommentInputView::Typing);
        EXPECT_EQ(!panel_->anonymityButton()->isHidden(), c.anonymity);
        EXPECT_EQ(!panel_->photoCountButton()->isHidden(), c.pictures);
        EXPECT_EQ(!panel_->courseButton()->isHidden(), c.courses);
        EXPECT_FALSE(panel_->emojiButton()->isHidden());
        EXPECT_EQ(LumoCommentInputView::anonymousFlag(), c.anonymousFlag == std::optional<const char*>("N") ? "N" : "Y");
    }

    // The anonymity switch flips on each tap.
    LumoConfig::sharedConfig().setAppConfig(nullptr);
    open(8);
    focus();
    ASSERT_TRUE(tap(*panel_->anonymityButton()));
    EXPECT_TRUE(panel_->isAnonymous());
    EXPECT_TRUE(panel_->anonymityButton()->isSelected());
    ASSERT_TRUE(tap(*panel_->anonymityButton()));
    EXPECT_FALSE(panel_->isAnonymous());
}

TEST_F(CommentComposerTest, TheLayoutKeepsItsSizesAndColours)
{
    open(8);
    // Positions near the bottom are written relative to this height, so they hold when the panel's
    // ratio changes. Those at the top are fixed numbers.
    const double p = panelHeight();
    EXPECT_EQ(panel_->frame().size, (kit::Size{375, p}));
    EXPECT_EQ(panel_->inputView()->frame(), (kit::Rect{0, 0, 375, p}));
    EXPECT_EQ(panel_->inputView()->backgroundColor(), graphics::Color::rgb(239, 239, 239));
    // The title is centred: (375 - 100) / 2 = 137.5. Its middle is at 10 + 10 = 20, the same as
    // that of the two buttons beside it, at 2.5 + 17.5.
    EXPECT_EQ(panel_->titleLabel()->frame(), (kit::Rect{137.5, 10, 100, 20}));
    EXPECT_EQ(panel_->cancelButton()->frame(), (kit::Rect{0, 2.5, 50, 35}));
    EXPECT_EQ(panel_->sendButton()->frame(), (kit::Rect{325, 2.5, 50, 35}));
    EXPECT_EQ(panel_->sendButton()->currentTitleColor(), LumoKitStyle::themeColor());
    EXPECT_EQ(panel_->cancelButton()->currentTitleColor(), graphics::Color::rgb(51, 51, 51));
    // The tool buttons are 25 high and end 10 above the input area's lower edge: p - 35 + 25 = p -
    // 10. They follow each other every 50 points.
    EXPECT_EQ(panel_->emojiButton()->frame(), (kit::Rect{10, p - 35, 25, 25}));
    EXPECT_EQ(panel_->photoCountButton()->frame(), (kit::Rect{60, p - 35, 25, 25}));
    EXPECT_EQ(panel_->courseButton()->frame(), (kit::Rect{110, p - 35, 25, 25}));
    // The text begins at 40, below the title row, and ends at 40 + p - 85 = p - 45, which leaves
    // 10 points above the tool buttons.
    EXPECT_EQ(panel_->textView()->frame(), (kit::Rect{10, 40, 355, p - 85}));
    EXPECT_EQ(panel_->textView()->font().pointSize(), 15);
    EXPECT_EQ(panel_->textView()->textColor(), graphics::Color::rgb(102, 102, 102));
    EXPECT_EQ(panel_->anonymityButton()->frame(), (kit::Rect{315, p - 32.5, 50, 20}));
    // The strips and the expressions start exactly where the input area ends. They lie outside the
    // panel's closed frame and come into it only when a scene makes the panel taller.
    EXPECT_EQ(panel_->selectImageView()->frame(), (kit::Rect{0, p, 375, 200}));
    EXPECT_EQ(panel_->courseImageView()->frame(), (kit::Rect{0, p, 375, 200}));
    EXPECT_EQ(panel_->selectImageView()->limiteCount(), 5);
    EXPECT_EQ(panel_->courseImageView()->limiteCount(), 3);
    EXPECT_EQ(panel_->emojiView()->frame().y(), p);
    EXPECT_EQ(panel_->emojiView()->backgroundColor(), graphics::Color::rgb(238, 238, 238));

    // The placeholder shows only over an empty text.
    panel_->setPlaceholderString("请输入话题观点");
    EXPECT_EQ(panel_->placeholderLabel()->text(), "请输入话题观点");
    EXPECT_FALSE(panel_->placeholderLabel()->isHidden());
    EXPECT_EQ(panel_->placeholderLabel()->frame().size, (kit::Size{355, 15}));
    focus();
    ASSERT_TRUE(type("有"));
    EXPECT_TRUE(panel_->placeholderLabel()->isHidden());
    ASSERT_TRUE(deleteBackward());
    EXPECT_FALSE(panel_->placeholderLabel()->isHidden());
    // The other order: the text is there before the placeholder is set. A new placeholder must not
    // appear over it.
    panel_->setText("有字");
    panel_->setPlaceholderString("回复张三：");
    EXPECT_TRUE(panel_->placeholderLabel()->isHidden());
}

TEST_F(CommentComposerTest, ScenesSizeThePanelOverTheParentBehindOneMask)
{
    open(8);
    const double p = panelHeight();
    // Height and position belong together: in each open scene the panel's lower edge stays on the
    // parent's lower edge and only its top moves. This also checks that changing scenes does not
    // pile up masks.
    auto expectPlaced = [&](double height, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_DOUBLE_EQ(panel_->frame().height(), height);
        EXPECT_DOUBLE_EQ(panel_->frame().y(), parentHeight() - height);
        const auto shown = masks();
        // Protects the access to shown[0]. An ASSERT here ends the lambda and not the test.
        ASSERT_EQ(shown.size(), 1u);
        auto* mask = shown[0];
        EXPECT_EQ(mask->superview(), holder_->view().get());
        EXPECT_EQ(mask->frame(), kit::Screen::main().bounds());
        EXPECT_EQ(mask->backgroundColor(), graphics::Color::black());
        EXPECT_DOUBLE_EQ(mask->alpha(), 0.5);
        const auto& siblings = holder_->view()->subviews();
        const auto at = [&](const kit::View* v) {
            return std::find_if(siblings.begin(), siblings.end(), [v](const auto& s) { return s.get() == v; });
        };
        EXPECT_EQ(at(mask) + 1, at(panel_.get())) << "just behind the panel";
    };

    // The second round starts from what closing left behind, so a mask, a selected button or a
    // strip that was not put back would show up in it.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        focus();
        EXPECT_EQ(panel_->scene(), LumoCommentInputView::Typing);
        // 216 is the keyboard's height. The panel grows by it instead of moving up with its old
        // size, so the input area stands just above the keys.
        expectPlaced(p + 216, "typing");
        EXPECT_TRUE(panel_->textView()->isFirstResponder());

        ASSERT_TRUE(tap(*panel_->emojiButton()));
        settle();
        EXPECT_EQ(panel_->scene(), LumoCommentInputView::Expressions);
        expectPlaced(p + panel_->emojiView()->frame().height(), "expressions");
        EXPECT_TRUE(isVisible(*panel_->emojiView()));
        // Giving up the focus lowers the keyboard, and the observer in SetUp passes 0 to the
        // panel. The height checked just above must survive that.
        EXPECT_FALSE(panel_->textView()->isFirstResponder());
        EXPECT_TRUE(panel_->emojiButton()->isSelected());
        // The host hears of the tap as type 1 for the expressions button.
        EXPECT_EQ(host_->clicked.back(), 1);

        ASSERT_TRUE(tap(*panel_->photoCountButton()));
        settle();
        EXPECT_EQ(panel_->scene(), LumoCommentInputView::Pictures);
        expectPlaced(p + 200, "pictures");
        EXPECT_TRUE(isVisible(*panel_->selectImageView()));
        EXPECT_TRUE(panel_->emojiView()->isHidden());
        EXPECT_TRUE(panel_->photoCountButton()->isSelected());
        EXPECT_FALSE(panel_->emojiButton()->isSelected());

        ASSERT_TRUE(tap(*panel_->courseButton()));
        settle();
        EXPECT_EQ(panel_->scene(), LumoCommentInputView::CourseLinks);
        expectPlaced(p + 200, "courses");
        EXPECT_TRUE(isVisible(*panel_->courseImageView()));
        EXPECT_TRUE(panel_->selectImageView()->isHidden());

        // Back to the keyboard: the tool buttons let go.
        ASSERT_TRUE(tap(*panel_->textView()));
        advance(kit::Keyboard::shared().animationDuration());
        EXPECT_EQ(panel_->scene(), LumoCommentInputView::Typing);
        expectPlaced(p + 216, "typing again");
        EXPECT_FALSE(panel_->courseButton()->isSelected());
        EXPECT_TRUE(panel_->courseImageView()->isHidden());

        // This text was not sent. Cancelling still has to hand it to the host, which the check of
        // host_->cancelled shows.
        panel_->setText("取消前的文字");
        ASSERT_TRUE(tap(*panel_->cancelButton()));
        advance(kit::Keyboard::shared().animationDuration());
        EXPECT_EQ(panel_->scene(), LumoCommentInputView::Closed);
        EXPECT_EQ(host_->cancelled.back(), "取消前的文字");
        EXPECT_TRUE(masks().empty());
        EXPECT_DOUBLE_EQ(panel_->frame().y(), parentHeight());
        EXPECT_FALSE(kit::Keyboard::shared().isVisible());
    }

    // Closing from the expressions, where no keyboard shows, also takes the panel away.
    focus();
    ASSERT_TRUE(tap(*panel_->emojiButton()));
    // Nothing is awaited between the two taps, so closing also has to win over the change of scene
    // that has just begun.
    ASSERT_TRUE(tap(*panel_->cancelButton()));
    advance(1);
    EXPECT_TRUE(masks().empty());
    EXPECT_DOUBLE_EQ(panel_->frame().y(), parentHeight());

    // The reset animates with the keyboard's curve over the duration, then completes.
    focus();
    int completions = 0;
    panel_->resetInputViewWithKeyboardHeight(100, 0.4, [&] { ++completions; });
    // The frame has its final value as soon as the animation is set up, while the completion waits
    // for the 0.4 s to pass. The count is therefore 0 here and 1 after another 0.5 s.
    EXPECT_DOUBLE_EQ(panel_->frame().height(), p + 100);
    const auto& history = kit::Animator::history();
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history.back().duration, 0.4);
    // The curve's number is stored in a field of the option bits. The mask cuts that field out,
    // and the shift by 16 puts curve 7 in the same place for the comparison.
    EXPECT_EQ(history.back().options & kit::AnimationOption::CurveMask, kit::AnimationOptions(7) << 16);
    EXPECT_EQ(completions, 0);
    advance(0.5);
    EXPECT_EQ(completions, 1);
}

TEST_F(CommentComposerTest, TheCourseSheetOffersTwoSourcesAndCancel)
{
    struct Case {
        const char* choice;
        int searches, collections;
    };
    for (const Case& c : {Case{"从课程库选择", 1, 0}, Case{"从我的收藏选择", 0, 1}, Case{"取消", 0, 0}}) {
        SCOPED_TRACE(c.choice);
        // The new host must be in place before open(), which hands it to the panel. Its counters
        // start at zero, so the cancel case can show that neither source was asked for.
        host_ = std::make_shared<ComposerHost>();
        open(8);
        focus();
        ASSERT_TRUE(tap(*panel_->courseButton()));
        settle();
        auto addTile = panel_->courseImageView()->collectionView()->cellForItem(kit::IndexPath::forItem(0, 0));
        ASSERT_TRUE(addTile);
        ASSERT_TRUE(tap(*addTile));
        settle();
        const auto sheet = alert();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->style(), kit::AlertController::Style::ActionSheet);
        EXPECT_EQ(sheet->title(), "");
        ASSERT_EQ(sheet->numberOfButtons(), 3);
        EXPECT_EQ(sheet->buttonTitle(0), "从课程库选择");
        EXPECT_EQ(sheet->buttonTitle(1), "从我的收藏选择");
        EXPECT_EQ(sheet->buttonTitle(2), "取消");
        ASSERT_TRUE(pressAlertButton(c.choice));
        settle();
        EXPECT_EQ(host_->searches, c.searches);
        EXPECT_EQ(host_->collections, c.collections);
        // Gives the sheet time to go away before the next case puts up a new panel.
        advance(1);
    }
}

// --- Drafts -------------------------------------------------------------------------------------

TEST_F(CommentComposerTest, TypingKeepsOneDraftRowPerItemFromItsFirstWriting)
{
    const auto comments = LumoDraftDatabase::kDateBaseCommentsListName;
    open(1);
    focus();
    // Taken after focus(), which moves the clock, so that it names the same second as the writing
    // that follows.
    const std::string firstWriting = NSDateTimestamp::stringyyyyMMddHHmmssFromDate(foundation::Date::now());
    ASSERT_TRUE(type("你好"));
    auto rows = composerDraftRows(comments);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].userId, "42");
    EXPECT_EQ(rows[0].content, "你好");
    EXPECT_EQ(rows[0].timestamp, firstWriting);
    EXPECT_EQ(rows[0].posts, "77");
    EXPECT_EQ(rows[0].replyIndex, "");
    EXPECT_EQ(panel_->cache(), "你好");

    // 65 s is enough to change the minute in the time format, so a row that took a new time on its
    // second writing would be noticed.
    advance(65);
    ASSERT_TRUE(type("呀 "));
    rows = composerDraftRows(comments);
    ASSERT_EQ(rows.size(), 1u);
    // The space at the end is stored too. Spaces matter only when there is nothing else in the
    // text.
    EXPECT_EQ(rows[0].content, "你好呀 ");
    EXPECT_EQ(rows[0].timestamp, firstWriting) << "the row keeps the time of its first writing";

    // Another item, another row; spaces alone are never stored.
    panel_->setTopicId("78");
    // The panel still shows the text of topic 77 at this moment. Drafts are filed under the id
    // held when the text changes, so these spaces concern 78 only and the row of 77 stays.
    panel_->setText("  ");
    panel_->setText("   ");
    panel_->setTopicId("79");
    panel_->setText("另一条");
    rows = composerDraftRows(comments);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].posts, "79");
    EXPECT_EQ(rows[1].content, "另一条");

    // Emptying the text, or leaving only spaces, removes the item's row.
    ASSERT_TRUE(deleteBackward(3));
    // The three deletions emptied "另一条", and only the row of 79 went with it, since that was the
    // current topic.
    rows = composerDraftRows(comments);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].posts, "77");
    // Back on the first topic, its stored row is first rewritten and then removed by a single
    // space. After that the comment table is empty, and the reply table was not written to during
    // the whole test.
    panel_->setTopicId("77");
    panel_->setText("还在");
    panel_->setText(" ");
    EXPECT_TRUE(composerDraftRows(comments).empty());
    EXPECT_TRUE(composerDraftRows(LumoDraftDatabase::kDateBaseReplyListName).empty());
}

TEST_F(CommentComposerTest, RepliesKeepOneRowPerAnsweredComment)
{
    const auto replies = LumoDraftDatabase::kDateBaseReplyListName;
    // An empty number stands for nobody being signed in. Drafts are still kept then, with an empty
    // user column.
    LoginResultInfo::sharedLoginResult()->userId = foundation::Number();
    open(1, true);
    focus();
    ASSERT_TRUE(type("回复九号"));
    panel_->setCommentId("10");
    panel_->setText("回复十号");
    // This second text for the same comment changes its row and adds none: three writings so far
    // have left two rows.
    panel_->setText("回复十号!");
    auto rows = composerDraftRows(replies);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].replyIndex, "9");
    EXPECT_EQ(rows[0].content, "回复九号");
    EXPECT_EQ(rows[0].userId, "") << "no session user";
    EXPECT_EQ(rows[1].replyIndex, "10");
    // Both replies belong to topic 77, so the topic alone does not tell their drafts apart. The id
    // of the answered comment does.
    EXPECT_EQ(rows[1].posts, "77");
    EXPECT_EQ(rows[1].content, "回复十号!");
    EXPECT_TRUE(composerDraftRows(LumoDraftDatabase::kDateBaseCommentsListName).empty());

    // The comment id is still "10", so emptying the text removes that draft and leaves the one for
    // comment 9.
    panel_->setText("");
    rows = composerDraftRows(replies);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].replyIndex, "9");
}

TEST_F(CommentComposerTest, ExpressionsAppendAtTheEndAndTheDeleteKeyRunTheDraftWriterToo)
{
    open(1);
    focus();
    ASSERT_TRUE(type("开头"));
    ASSERT_TRUE(tap(*panel_->emojiButton()));
    settle();
    const auto& codes = panel_->emojiView()->image2Emoji();
    // Checked before at(), which would throw on a missing name and hide the reason for the
    // failure.
    ASSERT_TRUE(codes.count("emoji_001"));
    const std::string firstCode = codes.at("emoji_001");

    // The search is limited to the expression view because a tag is only a number and may occur
    // elsewhere on the screen.
    auto* key = findTag(1, panel_->emojiView().get());
    ASSERT_TRUE(key);
    ASSERT_TRUE(tap(*key));
    EXPECT_EQ(panel_->textView()->text(), "开头" + firstCode);
    // The tap changed the text without the keyboard. The draft must follow all the same, in the
    // row that the typing had made.
    auto rows = composerDraftRows(LumoDraftDatabase::kDateBaseCommentsListName);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].content, "开头" + firstCode);

    // The tag alone does not single the key out, so the search also asks for a button that starts
    // within the first screen width.
    Query deleteKey;
    // The delete key closing the first page.
    deleteKey.predicate = [](const kit::View& v) {
        return v.tag() == LumoCommentEmojiView::kTag && dynamic_cast<const kit::Button*>(&v) &&
               v.frame().x() < kit::Screen::main().size().width;
    };
    auto* del = find(deleteKey, panel_->emojiView().get());
    ASSERT_TRUE(del);
    ASSERT_TRUE(tap(*del));
    // One tap removes the whole code with its brackets and not just its last character. Ordinary
    // text then goes one character per tap, so "开头" takes the two taps below.
    EXPECT_EQ(panel_->textView()->text(), "开头");
    EXPECT_EQ(composerDraftRows(LumoDraftDatabase::kDateBaseCommentsListName)[0].content, "开头");
    ASSERT_TRUE(tap(*del));
    ASSERT_TRUE(tap(*del));
    EXPECT_EQ(panel_->textView()->text(), "");
    EXPECT_TRUE(composerDraftRows(LumoDraftDatabase::kDateBaseCommentsListName).empty());
    ASSERT_TRUE(tap(*del)) << "nothing to delete";
    EXPECT_EQ(panel_->textView()->text(), "");
}

// --- Picture ------------------------------------------------------------------------------------

TEST_F(CommentComposerTest, WritesAPictureOfTheOpenComposer)
{
    holder_->setTitle("话题详情");
    // Empties the record of missing pictures, so that the check further down sees only names asked
    // for from here on.
    LumoBundleImage::takeMissingNames();
    open(8);
    panel_->setPlaceholderString("请输入话题观点");
    panel_->imagePickerController(*std::make_shared<LumoImagePickerController>(),
        std::vector<std::shared_ptr<LumoAssets>>{composerPicture(40, "a/0")}, false);
    EXPECT_FALSE(panel_->photoCountButton()->label()->isHidden());
    focus();
    ASSERT_TRUE(type("这个话题很有意思，我来说两句：安全生产从每一个细节做起。"));
    // The switch and the expressions button are both left selected, so the picture shows tools in
    // their pressed as well as their normal look.
    ASSERT_TRUE(tap(*panel_->anonymityButton()));
    ASSERT_TRUE(tap(*panel_->emojiButton()));
    advance(1);
    // Only the composer's own eight pictures have to be present. Other missing names do not fail
    // the test.
    for (const auto& missing : LumoBundleImage::takeMissingNames())
        for (const char* own : {"expression", "expression_pressed", "picture", "picture_pressed", "courselink",
                 "courselink_pressed", "anonymous", "anonymous_pressed"})
            EXPECT_NE(missing, own);

    const char* folder = std::getenv("LUMO_COMMENT_PNG_DIR");
    // An unset and an empty variable are treated alike: the picture then goes to the test's home
    // folder.
    const fs::path directory = folder && *folder ? fs::path(folder) : home();
    fs::create_directories(directory);
    const auto path = directory / "comment-composer-375x667.png";
    ASSERT_TRUE(snapshot(path));
    // The picture is made to be looked at. It is not compared with a reference, so a change in
    // appearance alone does not fail this test.
    EXPECT_GT(fs::file_size(path), 0u);
}

} // namespace
