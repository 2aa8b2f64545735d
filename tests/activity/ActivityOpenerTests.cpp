// Opening an activity from a course-page banner and from an activity row of course details:
// stages and kinds as tables, the requests each sends, the flow context of each origin, and
// that no overlay outlives a call.
#include "tests/activity/ActivityTest.h"

#include "activity/LumoActivityDetailViewController.h"
#include "activity/LumoActivityOpeners.h"

#include "exam/answering/ExamDetailViewController.h"
#include "exam/results/ExamResultViewController.h"
#include "exam/results/SurveyResultViewController.h"
#include "foundations/course/viewers/LumoCourseWebViewController.h"
#include "foundations/details/LumoCourseDetailsViewController.h"

#include "foundations/activity/LumoCourseActivityOpener.h"

#include <gtest/gtest.h>

namespace {

using namespace activitytest;
namespace driver = kit::testing;

// Opens activities from a banner and from a row of course details over a plain root screen. Each
// case gets a fresh stack and an empty request log, lets the answers arrive while messages are
// recorded, then checks the top screen, the requests sent and that no spinner is left. Recording
// along the way matters because a message may be gone by the time everything has settled.
class ActivityOpenerTest : public ActivityTest {
protected:
    std::shared_ptr<kit::ViewController> openRoot()
    {
        service.clearLog();
        root = std::make_shared<kit::ViewController>();
        navigation = present(root);
        return root;
    }

    // Lets the answers in and records every message that showed meanwhile.
    std::vector<std::string> settleRecording(double seconds = 1.5)
    {
        // Stage messages are added on each pass that finds them, so this list can hold repeats;
        // test it with has() and not by its size.
        std::vector<std::string> seen;
        runUntil(
            [&] {
                for (const auto& text : messages())
                    if (std::find(seen.begin(), seen.end(), text) == seen.end())
                        seen.push_back(text);
                // The two stage texts are also looked up among the shown views, in addition to
                // what messages() reports.
                if (driver::findText("此活动未开始"))
                    seen.push_back("此活动未开始");
                if (driver::findText("此活动已结束"))
                    seen.push_back("此活动已结束");
                // Never satisfied on purpose: the loop keeps sampling for the whole of `seconds`.
                return false;
            },
            seconds);
        settleOverlays();
        return seen;
    }

    static bool has(const std::vector<std::string>& texts, const std::string& text)
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // Kept so that a test can tell by identity that nothing was pushed over it.
    std::shared_ptr<kit::ViewController> root;
    std::shared_ptr<LumoBaseNavigationController> navigation;
};

TEST_F(ActivityOpenerTest, BannerOpensRunningActivitiesOfOpenableKindsOnly)
{
    // The stage decides for kinds that can open: 1 and 3 are refused with a message, 2 opens. The
    // last two kinds open nothing, whether the stage is 1 or 2.
    struct Case {
        const char* name;
        std::string type;
        long long stage;
        const char* message;
        bool opens;
    } cases[] = {
        {"stage 1", "KS", 1, "此活动未开始", false},
        {"stage 2", "KS", 2, nullptr, true},
        {"stage 3", "LINK", 3, "此活动已结束", false},
        {"CP stage 2", "CP", 2, nullptr, false},
        {"CJ stage 1", "CJ", 1, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.on("GET", kDetailPath, Reply::json(ok(activity(3, c.type, c.stage))));
        auto from = openRoot();
        // Two ids play different parts: 70 is the banner's own and goes out as enterObjId, 3 is
        // the activity it points to and goes out as activityId.
        auto banner = std::make_shared<LumoActivityInfo>(Json{{"id", 70}, {"objId", 3}, {"objType", 4}});
        LumoActivityOpeners::clickBannerLumoActivityInfo(from, banner);
        EXPECT_TRUE(service.waitForRequests(kDetailPath));
        const auto seen = settleRecording();
        const auto query = lastQuery(kDetailPath);
        EXPECT_EQ(query.at("activityId"), "3");
        EXPECT_EQ(query.at("enterObjType"), "BANNER");
        EXPECT_EQ(query.at("enterObjId"), "70");
        // Where a case names no message both sides are false, so the recording is tested only for
        // the cases that name one.
        EXPECT_EQ(c.message != nullptr && has(seen, c.message), c.message != nullptr);
        auto* page = dynamic_cast<LumoActivityDetailViewController*>(top(*navigation));
        EXPECT_EQ(page != nullptr, c.opens);
        if (page) {
            // The tag tells the page where it was entered from: 5 for a banner, against 4 from the
            // activity list and 3 from course details.
            EXPECT_EQ(page->lumoExamBackTypeTag, 5u);
            EXPECT_EQ(page->activityId.integerValue(), 3);
            ASSERT_TRUE(page->activityCompleteInfo);
            EXPECT_EQ(page->activityCompleteInfo->interfaceTargetype, 4u);
            // Here activityId_NotResult holds the banner's id 70, where the activity list puts the
            // activity's own id; activityId is again the object id, 500 + 3.
            EXPECT_EQ(page->activityCompleteInfo->activityId_NotResult.integerValue(), 70);
            EXPECT_EQ(page->activityCompleteInfo->activityId.integerValue(), 503);
        }
        EXPECT_EQ(spinners(), 0u);
        driver::resetKit();
    }
}

TEST_F(ActivityOpenerTest, BannerAnswerAfterThePageClosedShowsNothing)
{
    // Stage 1 would show its message if the page were still there. The delay of half a second
    // leaves room to drop the page while the request is out.
    service.on("GET", kDetailPath, Reply::json(ok(activity(3, "KS", 1))).after(0.5));
    // This screen is never presented; openRoot puts another one in the stack, so the test's
    // pointer is what holds it.
    auto from = std::make_shared<kit::ViewController>();
    openRoot();
    LumoActivityOpeners::clickBannerLumoActivityInfo(from, std::make_shared<LumoActivityInfo>(Json{{"id", 70}, {"objId", 3}}));
    // Gives up the test's hold before the answer comes, so the opener must cope with an origin
    // that has gone.
    from.reset();
    // Two seconds cover the delayed answer with time to spare, so a late message would be
    // recorded.
    const auto seen = settleRecording(2);
    EXPECT_FALSE(has(seen, "此活动未开始"));
    EXPECT_EQ(spinners(), 0u);
}

TEST_F(ActivityOpenerTest, CourseItemsOpenByKindTakingPartAndState)
{
    // These answers serve the whole table; whether a case uses them is checked through the request
    // counts.
    service.on("GET", kExamPath, Reply::json(ok({{"id", 900}, {"type", 1}})));
    service.on("GET", kResultsPath, Reply::json(ok(Json::array({{{"id", 1}}, {{"id", 2}}}))));
    service.on("POST", kFinishPath, Reply::json(ok(Json())));
    struct Case {
        const char* name;
        Json item;
        // Gets the top screen of the stack after everything has settled and says whether it is the
        // right one with the right context.
        std::function<bool(kit::ViewController*)> opened; // nullptr: nothing
        bool asksExam;
        bool reports;
    } cases[] = {
        {"KS taken part: result", activity(4, "KS", 3, {{"isPassed", 1}, {"activityState", 1}}),
            [](kit::ViewController* top) {
                auto* result = dynamic_cast<ExamResultViewController*>(top);
                // 88 is the id passed as the last argument of the opener; it ends up in
                // activityId_NotResult.
                return result && result->lumoExamBackTypeTag == 3 && result->examResultInfo
                    && result->activityCompleteInfo->activityId_NotResult.integerValue() == 88;
            },
            true, false},
        {"KS not taken part, state 2, stage 3: introduction",
            activity(4, "KS", 3, {{"isPassed", 0}, {"activityState", 2}}),
            [](kit::ViewController* top) {
                // The builder sets activityState equal to the stage, and this case overrides it.
                // Stage 3 refuses a banner's activity, yet with activityState 2 the introduction
                // opens, so here the stage alone does not close it.
                auto* intro = dynamic_cast<ExamDetailViewController*>(top);
                return intro && intro->lumoExamBackTypeTag == 3 && intro->activityCompleteInfo
                    && intro->activityCompleteInfo->activityId.integerValue() == 504;
            },
            true, false},
        {"TP taken part: survey result", activity(4, "TP", 2, {{"isPassed", 2}}),
            [](kit::ViewController* top) {
                // isPassed is 2 here and 1 in the exam cases; both count as having taken part,
                // while 0 led to the introduction above.
                auto* survey = dynamic_cast<SurveyResultViewController*>(top);
                return survey && survey->activityId.integerValue() == 504;
            },
            true, false},
        {"LX taken part: exam result", activity(4, "LX", 2, {{"isPassed", 1}}),
            [](kit::ViewController* top) { return dynamic_cast<ExamResultViewController*>(top) != nullptr; }, true,
            false},
        {"KC stage 2: course details", activity(4, "KC", 2),
            [](kit::ViewController* top) {
                // The course page gets the activity's own id 4, unlike the survey page above,
                // which gets the object id 504.
                auto* course = dynamic_cast<LumoCourseDetailsViewController*>(top);
                return course && course->lumoExamBackTypeTag == 3 && course->actType == 5
                    && course->activityId.integerValue() == 4;
            },
            false, false},
        {"LINK stage 2: web page and a report", activity(4, "LINK", 2, {{"activityUrl", "http://127.0.0.1:1/x"}}),
            [](kit::ViewController* top) {
                auto* web = dynamic_cast<LumoCourseWebViewController*>(top);
                return web && web->backType() == 3 && web->title() == "活动4";
            },
            false, true},
        {"LINK stage 1", activity(4, "LINK", 1), nullptr, false, false},
        {"CP", activity(4, "CP", 2), nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto from = openRoot();
        // True is expected in every case, including those where nothing opens, so the result does
        // not tell whether a screen was shown.
        EXPECT_TRUE(LumoCourseActivityOpener::clickCourseDetailsActManagerInfo(from, nullptr,
            LumoActivityManagerItemInfo::subjectInfoWithDictionary(c.item), foundation::Number(88)));
        if (c.asksExam)
            EXPECT_TRUE(service.waitForRequests(kExamPath));
        // The recorded texts are not needed; the run gives unwanted requests or pushes time to
        // happen, without which the zero counts below would prove little.
        settleRecording();
        auto* shown = top(*navigation);
        if (c.opened)
            EXPECT_TRUE(c.opened(shown));
        else
            EXPECT_EQ(shown, root.get());
        // Only whether the exam was asked for matters here, not how often; the finish report below
        // must be sent exactly once.
        EXPECT_EQ(service.count(kExamPath) > 0, c.asksExam);
        if (c.reports) {
            EXPECT_TRUE(service.waitForRequests(kFinishPath));
            EXPECT_EQ(service.count(kFinishPath), 1u);
            // The report's body is decoded like a query string, so its numbers are compared as
            // text.
            const auto body = apitest::decodedQuery(service.last(kFinishPath).body);
            EXPECT_EQ(body.at("enterObjType"), "KC");
            EXPECT_EQ(body.at("actResultFlag"), "1");
            EXPECT_EQ(body.at("enterObjId"), "88");
            EXPECT_EQ(body.at("activityId"), "4");
        } else {
            EXPECT_EQ(service.count(kFinishPath), 0u);
        }
        EXPECT_EQ(spinners(), 0u);
        driver::resetKit();
    }
}

} // namespace
