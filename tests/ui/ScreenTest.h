#pragma once

// The fixture of screen tests that talk to the service: the request fixture (clean kit, the fake
// service as the configured server, a fresh session and configuration) plus screens shown in a
// navigation stack, the texts of the toasts and overlays on screen, and a wait for a request's
// answer to be handled.
#include "tests/api/ApiTest.h"

#include "ui/screens/LumoBaseNavigationController.h"

#include "platform/kit/Label.h"
#include "platform/kit/overlays/ProgressHUD.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/kit/testing/Driver.h"

#include <algorithm>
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
};

} // namespace uitest
