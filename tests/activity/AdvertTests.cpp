// The launch advert against the fake service: when it is due, which answers show it, the
// countdown and the ring, the detail button's two kinds, the completion that runs exactly once,
// the advert through the shell's gate, and a picture of it.
#include "tests/activity/ActivityTest.h"
#include "tests/support/fakeservice/AnswerGate.h"

#include "activity/LumoActivityDetailViewController.h"
#include "activity/LumoAdvertDetailsViewController.h"
#include "activity/LumoAdvertViewController.h"

#include "storage/LumoUserDefaults.h"
#include "ui/screens/LumoBaseNavigationController.h"

#include "platform/foundation/time/TimeZone.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace activitytest;
namespace driver = kit::testing;

constexpr const char* kAdvertPath = "activityManage/getAdvPage";

// The default is a link advert without an address, which shows no detail button. Tests turn it
// into one with a button by giving an activityUrl, or by setting the type "GG_HD" and an objectId.
Json advert(Json extra = Json::object())
{
    Json record = {{"activityId", 31}, {"activityName", "春季学习节"}, {"activityImg", "advert.png"},
        {"activityUrl", ""}, {"objectId", 0}, {"activityType", "GG_LINK"}};
    record.update(extra);
    return record;
}

// Drives the advert as a window's root controller: showAdvert asks for it and returns once it is
// on screen or the completion has run, whichever the answer leads to. Tests then move the clock,
// tap the ring or the detail button, and count completions, which must come to one per showing.
// The stored time of the last showing decides whether an advert is asked for at all, so tests that
// show several adverts remove it before each.
class AdvertTest : public ActivityTest {
protected:
    void SetUp() override
    {
        ActivityTest::SetUp();
        // A time left by an earlier test could make the advert not due, and no request would be
        // sent.
        LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kAdvertShowTime);
        graphics::BitmapContext picture({375, 667}, 1);
        picture.drawLinearGradient({{graphics::Color::rgb(255, 140, 60), graphics::Color::rgb(200, 40, 90)}, {0, 1}},
            {0, 0}, {0, 667});
        picture.drawText("春季学习节", graphics::Font::boldSystem(48), graphics::Color::white(), {67, 250, 260, 70});
        const auto bytes = picture.pngData();
        // The path must equal the activityImg that advert() puts in its record. The picture is
        // drawn above, so no image file is needed.
        service.on("GET", "advert.png", Reply::bytes(std::string(bytes.begin(), bytes.end()), "image/png"));
        window = show(std::make_shared<kit::ViewController>());
    }

    // Asks for the advert and lets the answer in; counts the completions.
    void showAdvert()
    {
        completions = 0;
        // The counter is a member because the completion may run long after this function has
        // returned, when the advert closes.
        LumoAdvertViewController::autoShowAdvertWithComplete([this] { ++completions; });
        // Either outcome ends the wait: a completion without an advert, or the advert as the root.
        // Waiting for the advert alone would use up all five seconds in every refused case.
        runUntil([&] { return completions > 0 || shownAdvert() != nullptr; }, 5);
        driver::settle();
    }

    LumoAdvertViewController* shownAdvert() const
    {
        // Gives null when the root is another screen and also when the window has no root, as
        // after closing.
        return dynamic_cast<LumoAdvertViewController*>(window->rootViewController().get());
    }

    // A stored showing `ago` seconds of local wall-clock time back.
    static void storeShowing(double ago)
    {
        const auto now = foundation::Date::now();
        // The stored stamp is shifted by the zone's offset. In Asia/Shanghai, 28800 s ahead, a
        // showing 599 s ago is stored as now + 28201 s; in UTC it is now - 599 s.
        LumoUserDefaults::setArchiveDate(
            now.adding(foundation::TimeZone::device().secondsFromGMT(now) - ago), LumoUserDefaults::kAdvertShowTime);
    }

    std::shared_ptr<kit::Window> window;
    int completions = 0;
};

TEST_F(AdvertTest, DueOnlyWhenNothingIsStoredOrSixHundredSecondsHavePassed)
{
    struct Case {
        const char* name;
        // No value leaves nothing stored. A negative one stores a showing that lies ahead of the
        // clock, which must not count as due.
        std::optional<double> ago;
        bool asks;
    } cases[] = {
        {"nothing stored", std::nullopt, true},
        {"599 s", 599, false},
        {"600 s", 600, true},
        {"an hour and a bit", 3700, true},
        {"clock set back", -300, false},
    };
    // In UTC the offset is zero, so mixing up local and universal time would go unnoticed there;
    // the second zone would then be out by eight hours.
    for (const char* zone : {"UTC", "Asia/Shanghai"}) {
        foundation::TimeZone::setDevice(zone);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(zone) + " " + c.name);
            LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kAdvertShowTime);
            if (c.ago)
                storeShowing(*c.ago);
            service.clearLog();
            // The answer carries no result, so no advert appears even when one is asked for. That
            // is why the completion runs once in every case, due or not.
            service.on("GET", kAdvertPath, Reply::json({{"flag", true}}));
            showAdvert();
            driver::settle();
            EXPECT_EQ(service.count(kAdvertPath), c.asks ? 1u : 0u);
            EXPECT_EQ(completions, 1);
        }
    }
}

TEST_F(AdvertTest, ANullIdShowsTheAdvertAndAnAbsentOneDoesNot)
{
    struct Case {
        const char* name;
        Json answer;
        bool shows;
    } cases[] = {
        {"null id", ok(advert({{"activityId", nullptr}})), true},
        {"no id", ok(Json{{"activityName", "x"}}), false},
        {"no result", Json{{"flag", true}}, false},
        {"false flag", Json{{"flag", false}, {"msg", "无广告"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kAdvertShowTime);
        // A shown advert stays as the root after its case. Without a fresh root the next
        // showAdvert would find the old one and return at once.
        window->setRootViewController(std::make_shared<kit::ViewController>());
        service.on("GET", kAdvertPath, Reply::json(c.answer));
        showAdvert();
        EXPECT_EQ(shownAdvert() != nullptr, c.shows);
        // While the advert is up the completion is still owed; in the refused cases it has already
        // run.
        EXPECT_EQ(completions, c.shows ? 0 : 1);
        // Stored only when shown.
        EXPECT_EQ(LumoUserDefaults::unArchiveDateForKey(LumoUserDefaults::kAdvertShowTime).has_value(), c.shows);
    }
}

TEST_F(AdvertTest, ClosesOnTheFiftyFirstTickAndRunsTheCompletionOnce)
{
    service.on("GET", kAdvertPath, Reply::json(ok(advert())));
    showAdvert();
    ASSERT_NE(shownAdvert(), nullptr);
    // Holds the screen after the window lets go of it, so that it can still be tapped once closed.
    auto screen = std::dynamic_pointer_cast<LumoAdvertViewController>(window->rootViewController());
    EXPECT_EQ(screen->detailButton(), nullptr);
    // Fifty ticks of 0.1 s make 5 s, and the advert must still be up; the next tick closes it.
    for (int tick = 0; tick < 50; ++tick)
        advance(0.1);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(screen->isTimerRunning());
    advance(0.1);
    EXPECT_EQ(completions, 1);
    // Closing clears the root. Putting up the next screen is left to the completion, which here
    // only counts.
    EXPECT_EQ(window->rootViewController(), nullptr);
    advance(1);
    // Neither more time nor a tap on the closed advert may run the completion a second time.
    screen->tapGestureToClose();
    EXPECT_EQ(completions, 1);
}

TEST_F(AdvertTest, TheRingClosesAtAnyTime)
{
    // The ring must work both while the timer runs and after the detail button has stopped it.
    for (const bool afterDetail : {false, true}) {
        SCOPED_TRACE(afterDetail ? "after the detail button" : "counting down");
        LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kAdvertShowTime);
        service.on("GET", kAdvertPath, Reply::json(ok(advert({{"activityType", "GG_HD"}, {"objectId", 12}}))));
        // Still out when the ring is tapped: it is then ignored.
        testsupport::AnswerGate gate;
        // The held answer is a running activity, one that would open a page if the advert were
        // still there.
        service.on("GET", kDetailPath, gate.hold(Reply::json(ok(activity(12, "KS", 2)))));
        showAdvert();
        auto screen = std::dynamic_pointer_cast<LumoAdvertViewController>(window->rootViewController());
        ASSERT_TRUE(screen);
        ASSERT_NE(screen->detailButton(), nullptr);
        advance(1);
        if (afterDetail) {
            driver::tap(*screen->detailButton());
            // With the timer stopped the advert cannot close by itself while the detail request is
            // out, so the ring is the way left to close it.
            EXPECT_FALSE(screen->isTimerRunning());
        }
        ASSERT_TRUE(driver::tap(*screen->loopProgressView()));
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(screen->isClosed());
        // Lets the answer in after the close. The root staying null below shows that it opened
        // nothing.
        gate.open();
        driver::settle();
        EXPECT_EQ(window->rootViewController(), nullptr);
    }
}

TEST_F(AdvertTest, LinkAdvertOpensItsPageWhoseCloseRunsTheCompletion)
{
    service.on("GET", kAdvertPath, Reply::json(ok(advert({{"activityUrl", "http://127.0.0.1:1/adv"}}))));
    showAdvert();
    auto screen = std::dynamic_pointer_cast<LumoAdvertViewController>(window->rootViewController());
    ASSERT_TRUE(screen && screen->detailButton());
    screen->clickToAdvert();
    // The page comes as the first screen of a new navigation stack that takes the advert's place
    // as the window's root.
    auto stack = std::dynamic_pointer_cast<LumoBaseNavigationController>(window->rootViewController());
    ASSERT_TRUE(stack);
    auto page = std::dynamic_pointer_cast<LumoAdvertDetailsViewController>(stack->viewControllers().front());
    ASSERT_TRUE(page);
    driver::settle();
    EXPECT_EQ(page->title(), "春季学习节");
    EXPECT_EQ(page->urlString(), "http://127.0.0.1:1/adv");
    EXPECT_EQ(completions, 0);
    // Longer than the countdown of 5.1 s, so a timer still running behind the page would run the
    // completion here.
    advance(6);
    EXPECT_EQ(completions, 0);
    // Without history, back closes.
    kit::Button back;
    page->clickBackBarButtonItem(back);
    EXPECT_EQ(completions, 1);
    // Closing again after back has closed the page must leave the count at one.
    page->close();
    EXPECT_EQ(completions, 1);
}

TEST_F(AdvertTest, ActivityAdvertFollowsTheStageAndIgnoresALateAnswer)
{
    struct Case {
        const char* name;
        long long stage;
        const char* message;
    } cases[] = {{"stage 1", 1, "此活动未开始"}, {"stage 2", 2, nullptr}, {"stage 4", 4, "此活动已结束"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kAdvertShowTime);
        window->setRootViewController(std::make_shared<kit::ViewController>());
        // Makes the wait below see this case's detail request and not that of the case before.
        service.clearLog();
        service.on("GET", kAdvertPath, Reply::json(ok(advert({{"activityType", "GG_HD"}, {"objectId", 12}}))));
        service.on("GET", kDetailPath, Reply::json(ok(activity(12, "LINK", c.stage))));
        showAdvert();
        auto screen = std::dynamic_pointer_cast<LumoAdvertViewController>(window->rootViewController());
        ASSERT_TRUE(screen);
        screen->clickToAdvert();
        EXPECT_TRUE(service.waitForRequests(kDetailPath));
        // The page opens, or the stage's message shows.
        driver::Query stageMessage;
        // The common beginning of both stage messages, so one query finds either of them.
        stageMessage.textContains = "此活动";
        // Waits for whichever outcome comes; which one is right for the stage is checked
        // afterwards.
        EXPECT_TRUE(runUntil([&] { return window->rootViewController() != screen || driver::find(stageMessage) != nullptr; }));
        driver::settle();
        const auto query = lastQuery(kDetailPath);
        EXPECT_EQ(query.at("activityId"), "12");
        EXPECT_EQ(query.at("enterObjType"), "GG");
        // The advert's own id 31 is the entering object, while its objectId 12 is the activity
        // asked for.
        EXPECT_EQ(query.at("enterObjId"), "31");
        if (c.message) {
            EXPECT_NE(driver::findText(c.message), nullptr);
            // A refused activity leaves the advert on screen, so there is no page to check for
            // this case.
            EXPECT_EQ(window->rootViewController(), screen);
            continue;
        }
        auto stack = std::dynamic_pointer_cast<LumoBaseNavigationController>(window->rootViewController());
        ASSERT_TRUE(stack);
        auto page = std::dynamic_pointer_cast<LumoActivityDetailViewController>(stack->viewControllers().front());
        ASSERT_TRUE(page && page->activityCompleteInfo);
        // Tag 7 marks the advert as the origin, distinct from the tags of the list, the banner and
        // course details.
        EXPECT_EQ(page->lumoExamBackTypeTag, 7u);
        EXPECT_EQ(page->actType, 8u);
        EXPECT_EQ(page->activityId.integerValue(), 12);
        // A "LINK" activity enters through the advert's object and opens the advert.
        EXPECT_EQ(page->activityCompleteInfo->activityId_NotResult.integerValue(), 12);
        EXPECT_EQ(page->activityCompleteInfo->activityId.integerValue(), 31);
        EXPECT_EQ(completions, 0);
        kit::Button back;
        // Completion is owed until the activity page is left, so back has to run it.
        page->clickBackBarButtonItem(back);
        EXPECT_EQ(completions, 1);
    }

    // An answer that comes after the ring closed the advert opens nothing.
    LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kAdvertShowTime);
    testsupport::AnswerGate gate;
    // Replaces the answer of the last case with a stage that opens a page, so that only the closed
    // advert can stand in the way.
    service.on("GET", kDetailPath, gate.hold(Reply::json(ok(activity(12, "KS", 2)))));
    showAdvert();
    auto screen = std::dynamic_pointer_cast<LumoAdvertViewController>(window->rootViewController());
    ASSERT_TRUE(screen);
    screen->clickToAdvert();
    EXPECT_TRUE(service.waitForRequests(kDetailPath, 1));
    screen->tapGestureToClose();
    // Stands for the screen that follows the advert. A page opened by the late answer would
    // replace it with a navigation controller, which is looked for below.
    window->setRootViewController(std::make_shared<kit::ViewController>());
    gate.open();
    driver::settle();
    EXPECT_EQ(std::dynamic_pointer_cast<LumoBaseNavigationController>(window->rootViewController()), nullptr);
    // The one completion came from the ring; the late answer must not add another.
    EXPECT_EQ(completions, 1);
}

TEST_F(AdvertTest, RequestFailuresRunTheCompletionAtOnce)
{
    for (const auto& failure : failures()) {
        SCOPED_TRACE(failure.name);
        LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kAdvertShowTime);
        // A good answer is registered first. The no-network failure does not replace it, so an
        // advert would show in that case if the request still went out.
        service.on("GET", kAdvertPath, Reply::json(ok(advert())));
        failure.arrange(service, "GET", kAdvertPath);
        // The time-out case cuts the limit to 0.5 s, well within the five seconds showAdvert
        // waits.
        showAdvert();
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(shownAdvert(), nullptr);
        LumoNetworkRequest::networkManager().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        net::Reachability::shared().useProbe();
        // The completion has already shown that the request ended, so the held answer is released
        // without waiting for the time-out message as failureEnds does.
        releaseHeld(failure);
    }
}

TEST_F(AdvertTest, TheShellGateWaitsForTheAdvertToClose)
{
    service.on("GET", kAdvertPath, Reply::json(ok(advert())));
    bool tabBar = false;
    // Goes through the shell's hook instead of the controller; the callback stands for the shell
    // putting up its tab bar.
    LumoShellHooks::showAdvert([&] { tabBar = true; });
    EXPECT_TRUE(runUntil([&] { return shownAdvert() != nullptr; }, 5));
    EXPECT_FALSE(tabBar);
    // Just past the 5.1 s after which the countdown closes the advert, so the callback must have
    // run by itself.
    advance(5.2);
    EXPECT_TRUE(tabBar);
}

// The advert with its ring, for a look by eye; written to $LUMO_COURSE_PNG_DIR when set.
TEST_F(AdvertTest, ThePicture)
{
    service.on("GET", kAdvertPath, Reply::json(ok(advert({{"activityUrl", "http://127.0.0.1:1/adv"}}))));
    // Replaces the fixture's window with one of a fixed size, the size the picture was drawn in
    // and the file name states.
    window = show(std::make_shared<kit::ViewController>(), {375, 667});
    // Set to the other style beforehand, so that light content below can only come from the
    // advert.
    kit::Application::shared().setStatusBarStyle(kit::StatusBarStyle::Default);
    showAdvert();
    ASSERT_NE(shownAdvert(), nullptr);
    // White marks over the picture, whatever the screen before it had.
    EXPECT_EQ(kit::Application::shared().statusBarStyle(), kit::StatusBarStyle::LightContent);
    // Two seconds into the countdown the ring is partly run, which is the state worth seeing.
    advance(2);
    driver::settle();
    const char* folder = std::getenv("LUMO_COURSE_PNG_DIR");
    // Without the variable the picture goes to the test's home folder, so the snapshot is still
    // taken and checked.
    const std::filesystem::path out = folder ? std::filesystem::path(folder) : home();
    ASSERT_TRUE(driver::snapshot(out / "launch-advert-375x667.png"));
}

} // namespace
