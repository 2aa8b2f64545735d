#pragma once

// The fixture of screen tests that talk to the service: the request fixture (clean kit, the fake
// service as the configured server, a fresh session and configuration) plus screens shown in a
// navigation stack, the texts of the toasts and overlays on screen, waits for the run loop and for
// a request's answer to be handled, and stand-in screen makers that go when the test does.
#include "tests/api/ApiTest.h"

#include "app/common/LumoScreenMakers.h"
#include "ui/screens/LumoBaseNavigationController.h"

#include "platform/kit/Label.h"
#include "platform/kit/overlays/ProgressHUD.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/kit/testing/Driver.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace uitest {

// Runs the loop until the network core's time-out message shows, then settles. Rest does not wait
// for a request whose answer the service holds back on purpose, so a request that is to time out
// against such an answer is waited for by its message.
inline void waitForTimeOut(double timeout = 10)
{
    const bool shown = foundation::RunLoop::main().runUntil(
        [] {
            const auto texts = kit::testing::overlayTexts();
            return std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
                return text.find(LumoNetworkRequest::kTimeoutMessage) != std::string::npos;
            });
        },
        timeout);
    EXPECT_TRUE(shown) << "no time-out";
    kit::testing::settle();
}

class ScreenTest : public apitest::ApiTest {
protected:
    // Gives every name whose maker the test replaced its maker back.
    void TearDown() override
    {
        for (auto& [name, maker] : savedMakers_)
            LumoScreenMakers::setScreenMaker(name, std::move(maker));
        savedMakers_.clear();
        ApiTest::TearDown();
    }

    // Makes the name's screens with the maker for the rest of the test (an empty maker: none);
    // TearDown puts back the maker the name had before the test first replaced it.
    void replaceScreenMaker(const std::string& className, LumoScreenMakers::ScreenMaker maker)
    {
        auto previous = LumoScreenMakers::setScreenMaker(className, std::move(maker));
        savedMakers_.try_emplace(className, std::move(previous));
    }

    // Runs the loop, settling the screens, until the condition holds.
    bool settleUntil(const std::function<bool()>& condition, double timeout = 10)
    {
        return runUntil(
            [&] {
                kit::testing::settle();
                return condition();
            },
            timeout);
    }

    // Lets the answers already on their way arrive and be handled (waits for rest).
    static void drain() { kit::testing::settle(); }

    // The screen as the root of a navigation stack in a key window of the size; settled.
    std::shared_ptr<LumoBaseNavigationController> present(
        const std::shared_ptr<kit::ViewController>& screen, kit::Size size = {375, 667})
    {
        auto navigation = std::make_shared<LumoBaseNavigationController>(screen);
        show(navigation, size);
        return navigation;
    }

    // The texts of every toast and overlay that shows.
    static std::vector<std::string> messages()
    {
        std::vector<std::string> texts;
        for (kit::ProgressHUD* hud : kit::testing::overlays()) {
            for (const std::string* text : {&hud->labelText(), &hud->detailsLabelText()})
                if (!text->empty())
                    texts.push_back(*text);
            if (!hud->customView())
                continue;
            for (kit::Label* label : kit::testing::findAllOf<kit::Label>(hud->customView().get(), false))
                if (!label->text().empty())
                    texts.push_back(label->text());
        }
        return texts;
    }

    // The spinning overlays of running requests that show.
    static std::size_t spinners()
    {
        std::size_t count = 0;
        for (kit::ProgressHUD* hud : kit::testing::overlays())
            if (hud->isShowing() && hud->mode() == kit::ProgressHUD::Mode::Indeterminate && !hud->customView())
                ++count;
        return count;
    }

    // Runs the loop until the service has logged `count` requests to the path and every request
    // overlay is gone (its answer handled); then lets the overlay's fade end.
    void waitForAnswers(const std::string& path, std::size_t count = 1, double timeout = 10)
    {
        EXPECT_TRUE(service.waitForRequests(path, count, timeout)) << path;
        EXPECT_TRUE(runUntil([] { return spinners() == 0; }, timeout + 5)) << "the overlay stays";
        kit::testing::settle();
        advance(kit::ProgressHUD::kFadeDuration);
    }

private:
    std::map<std::string, LumoScreenMakers::ScreenMaker> savedMakers_;
};

} // namespace uitest
