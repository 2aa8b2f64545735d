// The version check against the fake service: when the prompt shows (new version, update kind,
// manual or automatic, the "暂不提醒" suppression by local calendar day), the prompt's window and
// alert, what its buttons do, and what a failed or refused check shows.
#include "shell/LumoCheckVersionViewController.h"
#include "tests/api/ApiTest.h"

#include "app/common/LumoCommonMethod.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/local/LumoLocalSettingConfig.h"
#include "storage/LumoUserDefaults.h"

#include "platform/foundation/time/TimeZone.h"
#include "platform/kit/Application.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/Driver.h"

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>

namespace {

using foundation::Json;
using testsupport::Reply;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kPath = "version/queryVersion";
constexpr const char* kUpToDate = "已经是最新版本";
constexpr const char* kInvalidAddress = "无效的下载地址";
constexpr const char* kDownload = "https://downloads.example.com/lumo/app.ipa";

// Builds the reply body that serve() hands to the fake service. The tests tell apart three values
// of important: 0 prompts on a manual check but not on an automatic one, 1 prompts on both, and
// 999 also makes the update forced, so both alert buttons open the address and the app ends. url
// defaults to an https address because other schemes are refused when a button is pressed, not
// when the prompt appears.
Json answer(bool hasNewVersion, long long important, const std::string& url = kDownload)
{
    return {{"hasNewVersion", hasNewVersion}, {"important", important}, {"description", "修复了一些问题"},
        {"versionName", "2.1"}, {"version", "210"}, {"downloadURL", url}};
}

// The controller is reached through static methods and leaves its marks in shared places: the
// application's window list, the alerts, the toasts and the user defaults. The helpers read those
// places back, and a test that runs several checks has to call closePrompt() or press a button
// between them, because a prompt that is still up keeps the next check from making a window.
class VersionCheckTest : public apitest::ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        auto firstPage = std::make_shared<LumoFirstPageConfig>();
        // Automatic checks send nothing while this flag is false, so the tests that need a request
        // start with it on.
        firstPage->checkVersion = true;
        LumoConfig::sharedConfig().setFirstPageConfig(firstPage);
        // Accepts whatever address is asked about, so a refusal comes from the controller's own
        // look at the address. The end of the address test swaps this for a function that refuses.
        kit::Application::shared().setOpenableURL([](const std::string&) { return true; });
        // With this bundle an automatic check goes out although isMirel is false;
        // "cn.com.lumo.client" would need isMirel as well.
        setClientFacts([](LumoClientInfo& facts) { facts.bundleIdentifier = "com.lumo.client"; });
    }
    void TearDown() override
    {
        // Runs before the base fixture goes down, because closing the prompt still uses the
        // application and advances the clock.
        closePrompt();
        // The zone is set through a static call, so the one VersionCheckZoneTest picked must not
        // outlast the test.
        foundation::TimeZone::setDevice("");
        ApiTest::TearDown();
    }

    void serve(const Json& json) { service.on("GET", kPath, Reply::json(json)); }

    // Runs a check to its end; false when it sent nothing.
    bool check(bool manual)
    {
        // Both entry points return a null transfer when they decide not to ask the service, which
        // is how check() tells "nothing sent" from "sent".
        const auto transfer = manual ? LumoCheckVersionViewController::manualCheckVersionUpdate()
                                     : LumoCheckVersionViewController::autoCheckVersionUpdate();
        if (!transfer)
            return false;
        // A failed request also counts as an end here, so true from check() means sent, not
        // succeeded. This is an EXPECT because gtest's ASSERT macros return without a value and
        // cannot stand in a function returning bool.
        EXPECT_TRUE(runUntil([&] { return transfer->isFinished() || transfer->isCancelled(); }, 10));
        // Lets the interface catch up with the finished transfer before the caller looks for
        // windows and toasts.
        kit::testing::settle();
        return true;
    }

    // Finds the prompt by its window level and not through current(), so a second window left
    // behind would show up as a count of 2.
    static std::vector<std::shared_ptr<kit::Window>> promptWindows()
    {
        std::vector<std::shared_ptr<kit::Window>> found;
        for (const auto& window : kit::Application::shared().windows())
            if (window->windowLevel() == LumoCheckVersionViewController::kWindowLevel)
                found.push_back(window);
        return found;
    }
    // Compares whole texts, so a toast that merely contains the wanted words does not count.
    static bool toastShows(const std::string& text)
    {
        const auto texts = kit::testing::overlayTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Works with or without a prompt on screen, as current() may be null. It moves the clock on by
    // 2 seconds, which tests that reckon with the time of day have to allow for. Without that wait
    // a toast from one round would still be found by toastShows() in the next.
    void closePrompt()
    {
        if (auto prompt = LumoCheckVersionViewController::current())
            prompt->exit();
        kit::AlertController::dismissAll();
        // Toasts go.
        advance(2);
    }
    // Writes the two defaults that stand for a ticked box, as if it had been ticked the given
    // number of days and one minute ago: 1 gives 86460 seconds back. For 0 to mean today, the
    // clock has to be at least a minute past local midnight.
    static void suppressDaysBack(int days)
    {
        LumoUserDefaults::setObject(foundation::Value(true), LumoUserDefaults::kAutoShowUpdate);
        LumoUserDefaults::setObject(
            foundation::Value(LumoCommonMethod::localShiftedNow().adding(-86400.0 * days - 60)),
            LumoUserDefaults::kAutoShowUpdateTime);
    }
    // True when either key is left, so expecting false demands that both the flag and its time are
    // gone.
    static bool suppressionStored()
    {
        return !LumoUserDefaults::objectForKey(LumoUserDefaults::kAutoShowUpdate).isEmptyValue()
            || !LumoUserDefaults::objectForKey(LumoUserDefaults::kAutoShowUpdateTime).isEmptyValue();
    }
    // Looks the box up by type, since the accessory view also holds the round mark. Gives null
    // without an alert or accessory, so callers assert on it before tapping.
    static std::shared_ptr<CheckBox> checkBox()
    {
        auto alert = kit::testing::alert();
        if (!alert || !alert->accessoryView())
            return nullptr;
        for (const auto& view : alert->accessoryView()->subviews())
            if (auto box = std::dynamic_pointer_cast<CheckBox>(view))
                return box;
        return nullptr;
    }
    // Seconds from now to the next local midnight.
    static double toLocalMidnight()
    {
        const double shifted = LumoCommonMethod::localShiftedNow().timeIntervalSince1970();
        return 86400 - std::fmod(shifted, 86400);
    }
};

// Sets the device zone after the common set-up, so the checks, the stored time and
// toLocalMidnight() in a test work in the same zone.
class VersionCheckZoneTest : public VersionCheckTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        VersionCheckTest::SetUp();
        foundation::TimeZone::setDevice(GetParam());
    }
};

// The first four states are written straight into the defaults; Unticked goes through the
// controller's own handler to prove that ticking and unticking leaves nothing behind.
enum class Suppression { None, Today, Yesterday, TwoDaysBack, Unticked };

// Runs 2 x 3 x 2 x 5 = 60 combinations in one test, so a round must leave no prompt, toast or
// default for the next.
TEST_P(VersionCheckZoneTest, ThePromptFollowsTheAnswerTheModeAndTheSuppression)
{
    const std::pair<Suppression, const char*> suppressions[] = {{Suppression::None, "none"},
        {Suppression::Today, "today"}, {Suppression::Yesterday, "yesterday"},
        {Suppression::TwoDaysBack, "two days back"}, {Suppression::Unticked, "unticked"}};
    for (const bool hasNew : {false, true})
        for (const long long important : {0LL, 1LL, 999LL})
            for (const bool manual : {false, true})
                for (const auto& [suppression, name] : suppressions) {
                    SCOPED_TRACE(::testing::Message() << "new " << hasNew << ", important " << important
                                                      << (manual ? ", manual" : ", automatic") << ", suppressed "
                                                      << name);
                    // Drops what the previous round stored; otherwise "none" would inherit the
                    // suppression of the round before it.
                    LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kAutoShowUpdate);
                    LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kAutoShowUpdateTime);
                    switch (suppression) {
                    case Suppression::None:
                        break;
                    case Suppression::Today:
                        suppressDaysBack(0);
                        break;
                    case Suppression::Yesterday:
                        suppressDaysBack(1);
                        break;
                    case Suppression::TwoDaysBack:
                        suppressDaysBack(2);
                        break;
                    case Suppression::Unticked: {
                        // The handler is called directly with the box's tag, so no alert has to be
                        // shown to change the suppression.
                        LumoCheckVersionViewController box(LumoCheckVersionInfo{});
                        box.handleAccordingIndex(LumoCheckVersionViewController::kCheckBoxTag, true);
                        box.handleAccordingIndex(LumoCheckVersionViewController::kCheckBoxTag, false);
                        EXPECT_FALSE(suppressionStored());
                        break;
                    }
                    }
                    serve(answer(hasNew, important));
                    // The request goes out in every combination, suppressed or not: important and
                    // the suppression act on the answer, not on the sending.
                    ASSERT_TRUE(check(manual));

                    // A manual check needs only a new version. An automatic one with important 1
                    // prompts after a tick made yesterday but not after one made today, and even
                    // 999 stays quiet today. With important 0 it does not prompt at all.
                    const bool prompts
                        = hasNew && (manual || (important != 0 && suppression != Suppression::Today));
                    EXPECT_EQ(promptWindows().size(), prompts ? 1u : 0u);
                    // An automatic check that finds nothing new stays silent; the toast is the
                    // reply to a user who asked.
                    EXPECT_EQ(toastShows(kUpToDate), !hasNew && manual);
                    closePrompt();
                }
}

// Walks one tick across local midnight by moving the clock, where the combination test writes the
// stored time itself.
TEST_P(VersionCheckZoneTest, TickingSuppressesUntilTheNextLocalDayAndUntickingLifts)
{
    serve(answer(true, 1));
    ASSERT_TRUE(check(true));
    auto box = checkBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(kit::testing::tap(*box));
    EXPECT_TRUE(box->isSelected());
    // The tick alone has stored the suppression. The cancel button is used because opening the
    // address would remove it again.
    ASSERT_TRUE(kit::testing::pressAlertButton("取消"));
    EXPECT_TRUE(promptWindows().empty());

    // Later the same local day: suppressed.
    advance(toLocalMidnight() - 120);
    // The clock now stands about two minutes before local midnight. That leaves room for both
    // checks and the 2 seconds of closePrompt(), and the 180 seconds that follow land about a
    // minute into the new day.
    ASSERT_TRUE(check(false));
    EXPECT_TRUE(promptWindows().empty());
    // A manual check still prompts.
    ASSERT_TRUE(check(true));
    EXPECT_EQ(promptWindows().size(), 1u);
    closePrompt();

    // Just after local midnight: due again.
    advance(180);
    ASSERT_TRUE(check(false));
    EXPECT_EQ(promptWindows().size(), 1u);

    // Ticked and unticked again: nothing is suppressed.
    box = checkBox();
    // The first box went with its prompt, so the box is looked up again in the new alert.
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(kit::testing::tap(*box));
    ASSERT_TRUE(kit::testing::tap(*box));
    EXPECT_FALSE(suppressionStored());
    closePrompt();
    // Still the same local day as the tick, so a prompt here can only come from the unticking.
    ASSERT_TRUE(check(false));
    EXPECT_EQ(promptWindows().size(), 1u);
}

// The zones lie on opposite sides of UTC, so a day counted in UTC would show. The suffix keeps
// what stands before the slash, "Asia" or "America", because gtest names may not contain a slash.
INSTANTIATE_TEST_SUITE_P(Zones, VersionCheckZoneTest, ::testing::Values("Asia/Shanghai", "America/Los_Angeles"),
    [](const auto& zone) { return std::string(zone.param).substr(0, std::string(zone.param).find('/')); });

// checkVersion is needed in all cases, and the "cn.com" bundle needs isMirel besides. The column
// sends covers both the request and the prompt, since the served answer would prompt whenever it
// is asked for.
TEST_F(VersionCheckTest, AutomaticChecksFollowTheBundleAndTheCheckVersionFlag)
{
    struct Case {
        const char* bundle;
        bool mirel;
        bool checkVersion;
        bool sends;
    };
    const Case cases[] = {
        {"com.lumo.client", false, true, true},
        {"com.lumo.client", false, false, false},
        {"cn.com.lumo.client", false, true, false},
        {"cn.com.lumo.client", true, true, true},
        {"cn.com.lumo.client", true, false, false},
    };
    serve(answer(true, 1));
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bundle << ", mirel " << c.mirel << ", checkVersion " << c.checkVersion);
        setClientFacts([&](LumoClientInfo& facts) { facts.bundleIdentifier = c.bundle; });
        LumoConfig::sharedConfig().localConfig()->localSettingConfig->isMirel = c.mirel;
        LumoConfig::sharedConfig().firstPageConfig()->checkVersion = c.checkVersion;
        service.clearLog();
        EXPECT_EQ(check(false), c.sends);
        EXPECT_EQ(promptWindows().size(), c.sends ? 1u : 0u);
        closePrompt();
    }
}

TEST_F(VersionCheckTest, ThePromptShowsInItsOwnWindowWithTheCheckBoxAccessory)
{
    serve(answer(true, 1));
    ASSERT_TRUE(check(true));
    const auto windows = promptWindows();
    ASSERT_EQ(windows.size(), 1u);
    const auto prompt = LumoCheckVersionViewController::current();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->window(), windows.front());
    EXPECT_EQ(windows.front()->rootViewController(), prompt);

    const auto alert = kit::testing::alert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "发现新版本");
    // The line break is put in front of the service's description by the client; answer() does not
    // send it.
    EXPECT_EQ(alert->message(), "\n修复了一些问题");
    EXPECT_EQ(alert->buttonTitle(0), "取消");
    EXPECT_EQ(alert->buttonTitle(1), "点击更新");

    const auto accessory = alert->accessoryView();
    ASSERT_NE(accessory, nullptr);
    EXPECT_EQ(accessory->frame().size, (kit::Size{270, 30}));
    const auto box = checkBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->frame(), (kit::Rect{30, 0, 100, 20}));
    EXPECT_EQ(box->tag(), 100);
    // The box refers to its delegate weakly, so it does not keep the prompt alive.
    EXPECT_EQ(box->delegate().lock(), prompt);
    // The mark is the last subview and so lies above the box. Its radius of 8 is half of its side
    // of 16, which makes it a circle.
    const auto& mark = accessory->subviews().back();
    EXPECT_EQ(mark->frame(), (kit::Rect{31, 2, 16, 16}));
    EXPECT_DOUBLE_EQ(mark->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(mark->layer().cornerRadius(), 8);

    const auto dump = kit::testing::dump(*alert->window());
    EXPECT_THAT(dump, HasSubstr("CheckBox (30,0,100,20) \"暂不提醒\" tag=100"));
    // The leading spaces are part of the check: they give the depth of the mark in the view tree.
    EXPECT_THAT(dump, HasSubstr("      kit::View (31,2,16,16) alpha=0.5"));
    const auto png = home() / "version-prompt.png";
    ASSERT_TRUE(kit::testing::snapshot(png));
    // A low bound that only tells a drawn picture from an empty file.
    EXPECT_GT(std::filesystem::file_size(png), 1000u);

    // A second check while the prompt is up makes no second window.
    ASSERT_TRUE(check(true));
    EXPECT_EQ(promptWindows().size(), 1u);
    EXPECT_EQ(kit::testing::alerts().size(), 1u);
}

TEST_F(VersionCheckTest, AForcedUpdateOpensTheAddressFromEitherButtonAndEndsOneSecondLater)
{
    for (const char* button : {"取消", "点击更新"}) {
        SCOPED_TRACE(button);
        // Stored so that its removal can be seen below; the manual check prompts in spite of it.
        suppressDaysBack(0);
        serve(answer(true, 999));
        ASSERT_TRUE(check(true));
        // Opened addresses and exits pile up over both rounds, so the expectations count from
        // these values.
        const auto opened = kit::Application::shared().openedURLs().size();
        const auto exitsBefore = exits().size();
        ASSERT_TRUE(kit::testing::pressAlertButton(button));
        ASSERT_EQ(kit::Application::shared().openedURLs().size(), opened + 1);
        EXPECT_EQ(kit::Application::shared().openedURLs().back(), kDownload);
        EXPECT_FALSE(suppressionStored()) << "opening the address forgets the suppression";
        // 0.99 and then 0.02 seconds bracket the delay: no exit just before one second, exactly
        // one just after it.
        advance(0.99);
        EXPECT_EQ(exits().size(), exitsBefore);
        advance(0.02);
        ASSERT_EQ(exits().size(), exitsBefore + 1);
        EXPECT_EQ(exits().back(), 0);
        closePrompt();
    }
}

TEST_F(VersionCheckTest, AnOptionalUpdateOpensOnlyFromTheUpdateButtonAndCloses)
{
    struct Case {
        const char* button;
        bool opens;
    };
    for (const Case c : {Case{"取消", false}, Case{"点击更新", true}}) {
        SCOPED_TRACE(c.button);
        serve(answer(true, 1));
        ASSERT_TRUE(check(true));
        const auto opened = kit::Application::shared().openedURLs().size();
        ASSERT_TRUE(kit::testing::pressAlertButton(c.button));
        EXPECT_EQ(kit::Application::shared().openedURLs().size(), opened + (c.opens ? 1 : 0));
        EXPECT_TRUE(promptWindows().empty());
        EXPECT_EQ(LumoCheckVersionViewController::current(), nullptr);
        // Waits twice the delay of a forced update, so an exit wrongly scheduled here would have
        // happened by now.
        advance(2);
        EXPECT_TRUE(exits().empty());
    }
}

// The scheme decides, for optional and forced updates alike. A refused forced update closes its
// prompt and does not end the app, so a bad address cannot lock the user out.
TEST_F(VersionCheckTest, AnAddressThatIsNotHttpsIsRefusedWithAToastAndTheAppGoesOn)
{
    struct Case {
        const char* url;
        long long important;
        const char* button;
    };
    const Case cases[] = {
        {"http://downloads.example.com/lumo/app.ipa", 999, "取消"},
        {"http://downloads.example.com/lumo/app.ipa", 1, "点击更新"},
        {"itms-services://?action=download-manifest", 999, "点击更新"},
        {"not an address", 999, "点击更新"},
        {"", 999, "取消"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        serve(answer(true, c.important, c.url));
        ASSERT_TRUE(check(true));
        ASSERT_TRUE(kit::testing::pressAlertButton(c.button));
        kit::testing::settle();
        EXPECT_TRUE(toastShows(kInvalidAddress));
        EXPECT_TRUE(promptWindows().empty());
        // Checked against empty and not against a count, because no round of this test may open an
        // address.
        EXPECT_TRUE(kit::Application::shared().openedURLs().empty());
        // Serves two ends: it outlasts the one-second exit of a forced update and clears the toast
        // before the next round.
        advance(2);
        EXPECT_TRUE(exits().empty());
    }

    // An https address the platform cannot open counts as invalid too.
    kit::Application::shared().setOpenableURL([](const std::string&) { return false; });
    serve(answer(true, 999));
    ASSERT_TRUE(check(true));
    ASSERT_TRUE(kit::testing::pressAlertButton("点击更新"));
    EXPECT_TRUE(toastShows(kInvalidAddress));
    EXPECT_TRUE(promptWindows().empty());
    advance(2);
    EXPECT_TRUE(exits().empty());
}

// Covers a transport failure and a reply that arrives but carries flag false. The check is manual
// because that is the mode that would otherwise speak up.
TEST_F(VersionCheckTest, AFailedCheckShowsNothingEvenOnDemand)
{
    const Reply failures[] = {Reply::withStatus(500), Reply::json({{"flag", false}, {"msg", "服务繁忙"}})};
    for (const auto& reply : failures) {
        service.on("GET", kPath, reply);
        ASSERT_TRUE(check(true));
        EXPECT_TRUE(promptWindows().empty());
        // A failed check knows nothing about versions, so it must not claim the app is up to date.
        EXPECT_FALSE(toastShows(kUpToDate));
        closePrompt();
    }
}

} // namespace
