// What the materials screens do when the service fails them (a refused answer, a non-JSON
// answer, a time-out, no network), and the detail's read marks and reward beyond the first
// paths: the count paused while a list is dragged, the video's mark past half its duration, a
// reward that went through.
#include "tests/library/LibraryTest.h"

#include "foundations/library/LumoGrassRootsBaseInformationViewController.h"
#include "library/LumoGrassRootsInformationDetailsViewController.h"
#include "library/LumoGrassRootsPersonalViewController.h"
#include "library/LumoGrassRootsSearchViewController.h"
#include "library/LumoGrassRootsTopInfo.h"
#include "library/LumoGrassRootsTopViewController.h"

#include "foundations/comment/LumoCouresRewardButton.h"
#include "foundations/comment/LumoRewardViewController.h"
#include "media/players/MPMoviePlayerControllerCurrentPlaybackTimeMonitor.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/net/Reachability.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

namespace librarytest {
namespace driver = kit::testing;
namespace {

using Detail = LumoGrassRootsInformationDetailsViewController;

// The type becomes resTypeId and read becomes readFlag; the rest is fixed. The id 9 matches the
// libraryId that openDetail passes to the screen, and the reward test reads the title, the coins
// and the creator back from the sheet.
Json detailAnswer(long long type, bool read = false)
{
    return {{"flag", true},
        {"result",
            {{"libraryId", 9}, {"title", "陈列标准"}, {"resTypeId", type}, {"ossState", 1}, {"readFlag", read},
                {"resUrl", "https://x/a"}, {"description", "正文"}, {"obtainCoin", 10},
                {"creator", {{"userId", 7}, {"nickName", "小李"}, {"realName", "李"}}}}}};
}

class LibraryFailureTest : public LibraryTest {
protected:
    // Reachability is one shared object, so a status forced by a test would carry over into the
    // next one. The probe is put back here, however the test body ended, before the base class
    // takes down its own set-up.
    void TearDown() override
    {
        net::Reachability::shared().useProbe();
        LibraryTest::TearDown();
    }

    // Compares whole messages, not parts of them, and looks once at what is shown now. A caller
    // that expects a message to come wraps it in runUntil. The list is held in a local because
    // both iterators must come from the same container.
    static bool shows(const std::string& text)
    {
        const auto shown = messages();
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }

    // Registers the answer before the push, so that the screen's first request already meets it.
    // An answer that has arrived need not be on screen yet, hence the further wait for the header
    // view. The checks are EXPECT because gtest's ASSERT cannot be used in a function that returns
    // a value; the screen is handed back even when a wait fails.
    std::shared_ptr<Detail> openDetail(const Json& answer)
    {
        service.on("*", "celebrity/getDetailLibraryVo", Reply::json(answer));
        auto screen = Detail::initWithArguments({{"libraryId", 9}});
        present(std::make_shared<kit::ViewController>())->pushViewController(screen, false);
        waitForAnswers("/celebrity/getDetailLibraryVo");
        EXPECT_TRUE(runUntil([&] { return screen->detailsHeaderView() != nullptr; }));
        driver::settle();
        return screen;
    }
};

// Each list keeps the rows it shows when a refresh fails, and stops its spinner; the detail
// keeps its screen without a header while its comments still load. The network core shows the
// refusal's message, the time-out and the missing network.
TEST_F(LibraryFailureTest, ListsAndDetailSurviveEveryFailure)
{
    // One way for the service to fail. The reply is a function so that each screen gets a newly
    // made one, and a null toast means that no message is expected, in which case the test waits
    // for the answer itself.
    struct Fault {
        const char* name;
        std::function<Reply()> reply;
        bool offline;
        const char* toast;
    };
    // The slow answer is held back by 3 against a time-out interval of 0.5, so the time-out comes
    // first. The slow and the offline entries carry a sound empty page: the failure has to come
    // from the delay or from the reachability status, not from the content.
    const Fault faults[] = {
        {"refused", [] { return Reply::json({{"flag", false}, {"msg", "资料库维护中"}}); }, false, "资料库维护中"},
        {"not JSON", [] { return Reply::text("<html>502</html>", "text/html"); }, false, nullptr},
        {"time-out", [] { return Reply::json(page(Json::array())).after(3); }, false, LumoNetworkRequest::kTimeoutMessage},
        {"no network", [] { return Reply::json(page(Json::array())); }, true, LumoNetworkRequest::kCheckNetworkMessage},
    };
    // How to build one list screen and count its rows. The rows are reached through a function
    // because the table is typed by the common base, while the cast goes to the class that has
    // rows(); a wrong cast to a reference would throw.
    struct Screen {
        const char* name;
        const char* path;
        std::function<std::shared_ptr<RefreshTableViewController>()> make;
        std::function<std::size_t(RefreshTableViewController&)> rows;
    };
    const Screen screens[] = {
        {"library", "celebrity/queryLibraryBySearch", [] { return std::make_shared<LumoGrassRootsAllInforamtionViewController>(); },
            [](RefreshTableViewController& list) {
                return dynamic_cast<LumoGrassRootsBaseInformationViewController&>(list).rows().size();
            }},
        {"ranking", "celebrity/queryCelebrity", [] { return std::make_shared<LumoGrassRootsTopViewController>(); },
            [](RefreshTableViewController& list) { return dynamic_cast<LumoGrassRootsTopViewController&>(list).rows().size(); }},
        {"contributor", "celebrity/queryLibraryBySearch",
            [] {
                return LumoGrassRootsPersonalViewController::initWithTopInfo(
                    LumoGrassRootsTopInfo::initWtihDictionary({{"id", 1}, {"user", {{"id", 77}}}}));
            },
            [](RefreshTableViewController& list) {
                return dynamic_cast<LumoGrassRootsPersonalViewController&>(list).rows().size();
            }},
        {"search", "celebrity/queryLibraryBySearch",
            [] {
                auto results = LumoGrassRootsSearchResultViewController::initWithSearchText("陈列");
                // Set before the screen is returned, because the loop presents it at once and then
                // waits for its request.
                results->searchType = LumoGrassRootsSearchViewController::kSearchAll;
                return results;
            },
            [](RefreshTableViewController& list) {
                return dynamic_cast<LumoGrassRootsSearchResultViewController&>(list).rows().size();
            }},
    };
    // Both pages hold exactly two entries, so the same row count serves for all four screens. The
    // ranking needs its own page because its entries carry a user in place of a material.
    const Json two = Json::array({material(1), material(2)});
    const Json ranked = Json::array({{{"id", 1}, {"user", {{"nickName", "王"}}}}, {{"id", 2}, {"user", {{"nickName", "李"}}}}});
    // The idle time-out is short only while a fault plays: the sound first pages come under the
    // client's own, so that an answer slowed by a busy machine never passes for a time-out.
    const auto playing = [](bool on) { core().setTimeoutInterval(on ? 0.5 : LumoNetworkRequest::kTimeoutInterval); };

    // Each pass loads a sound first page, refreshes the same list under the fault and compares the
    // rows. After the four lists, the same fault is played on a detail that has loaded nothing
    // before.
    for (const Fault& fault : faults) {
        for (const Screen& screen : screens) {
            SCOPED_TRACE(testing::Message() << fault.name << " on " << screen.name);
            const std::string path = screen.path;
            // Three of the screens share one path, so the sound page has to be registered again
            // for each screen to replace the fault left by the screen before.
            service.on("*", path, Reply::json(page(path == "celebrity/queryCelebrity" ? ranked : two)));
            // With an empty log the first page is request 1 and the refresh is request 2, which is
            // what the waits for 2 below count on.
            service.clearLog();
            auto list = screen.make();
            present(list);
            waitForAnswers("/" + path);
            // An ASSERT, since "the rows stay" would mean nothing for a list that never had its
            // two rows.
            ASSERT_TRUE(runUntil([&] { return screen.rows(*list) == 2; }));

            playing(true);
            service.on("*", path, fault.reply());
            if (fault.offline)
                net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
            list->queryDataSourceIsLoadMore(false);
            // Without a network the test does not wait for a second request; the toast is the sign
            // that the refresh has failed.
            if (!fault.offline)
                EXPECT_TRUE(service.waitForRequests("/" + path, 2));
            if (fault.toast)
                EXPECT_TRUE(runUntil([&] { return shows(fault.toast); })) << fault.toast;
            else
                waitForAnswers("/" + path, 2);
            // The list's own indicator and the spinners counted by the fixture are separate, and
            // both have to be at rest.
            EXPECT_TRUE(runUntil([&] { return !list->activityIndicatorView()->isAnimating() && spinners() == 0; }));
            driver::settle();
            EXPECT_EQ(screen.rows(*list), 2u) << "the rows stay";
            // The short time-out and the forced status have to be gone before the next screen asks
            // for its sound first page, which would otherwise run into them.
            playing(false);
            net::Reachability::shared().useProbe();
            advance(5);
        }

        SCOPED_TRACE(testing::Message() << fault.name << " on the detail");
        service.clearLog();
        // Here the fault is in place before the push, as the detail's very first request is the
        // one that has to fail.
        playing(true);
        service.on("*", "celebrity/getDetailLibraryVo", fault.reply());
        if (fault.offline)
            net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
        auto detail = Detail::initWithArguments({{"libraryId", 9}});
        auto navigation = present(std::make_shared<kit::ViewController>());
        navigation->pushViewController(detail, false);
        if (!fault.offline) {
            EXPECT_TRUE(service.waitForRequests("/celebrity/getDetailLibraryVo", 1));
            EXPECT_TRUE(service.waitForRequests("/newBasicCourse/getCommentLs", 1)) << "the comments load all the same";
        }
        if (fault.toast)
            EXPECT_TRUE(runUntil([&] { return shows(fault.toast); })) << fault.toast;
        EXPECT_TRUE(runUntil([&] { return spinners() == 0; }));
        // What follows checks mostly that things are absent, so time passes and pending work runs
        // first; a header or a count that came late would still be seen.
        advance(1);
        driver::settle();
        EXPECT_EQ(navigation->topViewController(), detail);
        EXPECT_FALSE(detail->detailsHeaderView());
        EXPECT_FALSE(detail->isCounting());
        playing(false);
        net::Reachability::shared().useProbe();
        advance(5);
    }
}

// The mark goes out at 15 counted seconds: 10 before the drag, none of the 30 during it, then 4
// and 1 after it. The 30 are not made up later, or the mark would already be there at 14.
TEST_F(LibraryFailureTest, ReadCountPausesWhileAListIsDragged)
{
    auto screen = openDetail(detailAnswer(7));
    ASSERT_TRUE(screen->isCounting());
    advance(10);
    EXPECT_EQ(screen->readedTime(), 10);
    foundation::RunLoop::main().beginTracking();
    // Far more than the 5 seconds still needed, so a count that kept running would both move
    // readedTime and send the mark.
    advance(30);
    driver::settle();
    EXPECT_EQ(screen->readedTime(), 10) << "no ticks while dragged";
    EXPECT_EQ(service.count("/celebrity/markLibraryReaded"), 0u);
    foundation::RunLoop::main().endTracking();
    advance(4);
    EXPECT_EQ(service.count("/celebrity/markLibraryReaded"), 0u) << "14 seconds counted";
    advance(1);
    EXPECT_TRUE(service.waitForRequests("/celebrity/markLibraryReaded", 1));
    // Another 20 seconds is more than a full count of 15, so a count that started over would show
    // up as a second mark.
    advance(20);
    driver::settle();
    EXPECT_EQ(service.count("/celebrity/markLibraryReaded"), 1u);
}

// A movie player that tells a duration of its own and never plays: the watched seconds are
// handed to the monitor's callback by the test.
class HundredSecondMovie : public devices::MoviePlayerController {
public:
    // The address merely satisfies the base constructor. What matters is the overridden
    // duration(), which code holding the base class sees as the film's length.
    explicit HundredSecondMovie(double duration) : devices::MoviePlayerController("https://x/v.mp4"), duration_(duration) {}
    double duration() const override { return duration_; }

private:
    double duration_;
};

TEST_F(LibraryFailureTest, VideoIsMarkedOncePastHalfOfEachPlayback)
{
    using Monitor = MPMoviePlayerControllerCurrentPlaybackTimeMonitor;
    struct Case {
        double duration;
        bool read;
        long markedAt; // 0: never
    };
    // The time has to be greater than half. Of 100 the half is 50, so second 50 is not enough and
    // 51 marks. Of 101.6 it is 50.8, and 51 marks again; a duration rounded up to 102 would put
    // the half at 51 and delay the mark to 52. A material already read is not marked at all.
    for (const Case& c : {Case{100, false, 51}, Case{101.6, false, 51}, Case{100, true, 0}}) {
        SCOPED_TRACE(testing::Message() << c.duration << (c.read ? " read" : ""));
        service.clearLog();
        auto screen = openDetail(detailAnswer(1, c.read));
        auto movie = std::make_shared<HundredSecondMovie>(c.duration);
        screen->watchPlayback(movie);
        long markedAt = 0;
        // Running on to 80 gives the callback 29 more turns after second 51, each of which could
        // send a second mark by mistake.
        for (long second = 1; second <= 80; ++second) {
            // The callback is run with no time of its own, so the second has to be recorded on the
            // movie first.
            Monitor::setLastRecordedPlaybackTime(movie, second);
            Monitor::runBlockForKey(movie, Monitor::kCallbackKey);
            if (!markedAt && screen->isplayBackTimeMonitor())
                markedAt = second;
        }
        EXPECT_EQ(markedAt, c.markedAt);
        if (c.markedAt)
            EXPECT_TRUE(service.waitForRequests("/celebrity/markLibraryReaded", 1));
        // Lets a surplus request reach the log before the exact count is taken.
        driver::settle();
        EXPECT_EQ(service.count("/celebrity/markLibraryReaded"), c.markedAt ? 1u : 0u) << "once per playback";

        // The playback ends: a second playback is marked again.
        foundation::NotificationCenter::defaultCenter().post(
            devices::MoviePlayerController::PlaybackDidFinishNotification, foundation::NotificationObject(movie));
        // The flag that holds back further marks falls with the end of the playback; without that
        // the second playback below could not be marked.
        EXPECT_FALSE(screen->isplayBackTimeMonitor());
        if (!c.markedAt)
            continue;
        screen->watchPlayback(movie);
        // One call is enough: the loop left 80 as the recorded time, which is past both halves.
        // The log was not cleared, so the second playback's mark is request number 2.
        Monitor::runBlockForKey(movie, Monitor::kCallbackKey);
        EXPECT_TRUE(service.waitForRequests("/celebrity/markLibraryReaded", 2));
    }
}

// Follows the detail's answer into the sheet and the sheet's result back to the button. The
// handler is called directly with a button made by the test, so that the same button can be
// examined at the end.
TEST_F(LibraryFailureTest, RewardSheetCarriesTheMaterialAndItsTotalMarksTheButton)
{
    auto screen = openDetail(detailAnswer(7));
    auto button = LumoCouresRewardButton::make<LumoCouresRewardButton>(1, false, 10);
    screen->didClickToRewardWithButton(*button, screen->courseDetailsInfo());
    driver::settle();
    auto sheet = std::dynamic_pointer_cast<LumoRewardViewController>(screen->navigationController()->topViewController());
    // The cast gives null if some other screen is on top, and the test has to stop before it is
    // dereferenced.
    ASSERT_TRUE(sheet);
    // The name is the creator's realName, 李; the nickName in the answer is 小李.
    EXPECT_EQ(sheet->title(), "打赏李");
    EXPECT_EQ(sheet->rewardType, LumoRewardOffer::Material);
    ASSERT_TRUE(sheet->subjectInfo);
    EXPECT_EQ(sheet->subjectInfo->offeredCoinNums.str(), "10");
    EXPECT_EQ(sheet->subjectInfo->subjectId.integerValue(), 9);
    EXPECT_EQ(sheet->subjectInfo->title.str(), "陈列标准");
    ASSERT_TRUE(sheet->subjectInfo->user);
    EXPECT_EQ(sheet->subjectInfo->user->userId.integerValue(), 7);

    // Three coins rewarded: the sheet hands back the new total.
    sheet->LumoCionNumsWith("13");
    // The text is the total, the 10 from before plus 3, and the button takes it as it stands;
    // adding it to the 10 would give 23.
    EXPECT_TRUE(button->isReward());
    EXPECT_EQ(button->strReward(), "13");
}

} // namespace
} // namespace librarytest
