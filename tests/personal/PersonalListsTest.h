#pragma once

// The fixture of the personal centre's list tests: the screen fixture with a signed-in user (42)
// of organisation 9, screens shown in a navigation stack, a page that counts the answers and
// failures it handled, and the four failures every list must take (a false `flag`, an answer
// that is not JSON, a time-out and no network): loading ends and the rows stay.
#include "tests/api/RequestTest.h"
#include "tests/ui/ScreenTest.h"

#include "app/common/LumoScreenMakers.h"
#include "app/session/LoginResultInfo.h"

#include "platform/foundation/time/TimeZone.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/lists/TableView.h"
#include "platform/net/Reachability.h"

#include <gmock/gmock.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace personaltest {

using foundation::Json;
using testsupport::Reply;

// A list screen that counts the answers and failures it has handled.
template <class Page>
class Counted : public Page {
public:
    std::atomic<int> parsed = 0;
    std::atomic<int> failed = 0;
    void parseResultWithJson(const Json& json, bool isLoadMore) override
    {
        Page::parseResultWithJson(json, isLoadMore);
        ++parsed;
    }
    void failureResultIsLoadMore(bool isLoadMore) override
    {
        Page::failureResultIsLoadMore(isLoadMore);
        ++failed;
    }
    int handled() const { return parsed + failed; }
};

inline Json page(Json result) { return {{"flag", true}, {"result", std::move(result)}}; }

class PersonalListsTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        LoginResultInfo::sharedLoginResult()->userId = 42;
        chooseOrganisation(9);
    }
    void TearDown() override
    {
        net::Reachability::shared().setStatus(net::NetworkStatus::ReachableViaWiFi);
        foundation::TimeZone::setDevice("");
        ScreenTest::TearDown();
    }

    // Lets answers, animations and overlays settle.
    void settleAll()
    {
        kit::testing::settle();
    }

    // The page as the root of a stack, its first answer handled.
    template <class Page>
    std::shared_ptr<Counted<Page>> openList(const std::string& path, const Json& answer)
    {
        service.on("GET", path, Reply::json(answer));
        auto list = std::make_shared<Counted<Page>>();
        navigation_ = present(list);
        EXPECT_TRUE(runUntil([&] { return list->handled() > 0; }, 10)) << path;
        settleAll();
        return list;
    }

    // Pulls down (or up) and runs until the page has handled the reply.
    template <class Page>
    void reload(Counted<Page>& list, const std::string& path, const Reply& reply, bool isLoadMore = false)
    {
        service.on("GET", path, reply);
        const int handled = list.handled();
        list.reloadTableViewDataSourceIsLoadMore(isLoadMore);
        EXPECT_TRUE(runUntil([&] { return list.handled() != handled; }, 10)) << path;
        settleAll();
    }

    // The four failures; after each, loading has ended, `rows()` is unchanged and no message
    // beyond the network core's shows (the core shows the false flag's `msg`).
    template <class Page>
    void checkFailures(Counted<Page>& list, const std::string& path, const Json& good, const std::function<long()>& rows)
    {
        const long before = rows();
        struct Failure {
            const char* name;
            Reply reply;
            std::function<void()> setUp;
            std::function<void()> tearDown;
        };
        std::vector<Failure> failures = {
            {"flag false", Reply::json({{"flag", false}, {"msg", "服务繁忙"}}), {}, {}},
            {"not JSON", Reply::text("<html>502</html>"), {}, {}},
            {"time-out", Reply::json(good).after(2), [] { core().setTimeoutInterval(0.5); },
                [] { core().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval); }},
            {"no network", Reply::json(good),
                [] { net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable); },
                [] { net::Reachability::shared().setStatus(net::NetworkStatus::ReachableViaWiFi); }},
        };
        for (auto& failure : failures) {
            SCOPED_TRACE(failure.name);
            advance(5);
            settleAll();
            if (failure.setUp)
                failure.setUp();
            const int failed = list.failed;
            reload(list, path, failure.reply);
            EXPECT_EQ(list.failed, failed + 1);
            EXPECT_EQ(rows(), before);
            EXPECT_FALSE(list.activityIndicatorView()->isAnimating());
            // Only the network core's own messages show.
            for (const std::string& text : messages())
                EXPECT_THAT(text, ::testing::AnyOf("服务繁忙", LumoNetworkRequest::kTimeoutMessage,
                                      LumoNetworkRequest::kRestartingMessage, LumoNetworkRequest::kCheckNetworkMessage));
            if (failure.tearDown)
                failure.tearDown();
        }
        advance(5);
    }

    // Records the screens made by name for `className` with their arguments.
    std::vector<Json>& recordMaker(const std::string& className)
    {
        auto& made = made_[className];
        replaceScreenMaker(className, [&made](const Json& arguments) {
            made.push_back(arguments);
            return std::make_shared<kit::ViewController>();
        });
        return made;
    }

    std::shared_ptr<LumoBaseNavigationController> navigation_;
    std::map<std::string, std::vector<Json>> made_;
};

} // namespace personaltest
