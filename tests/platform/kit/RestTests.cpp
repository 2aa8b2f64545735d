// The driver waits for the screen to come to rest before and after each input: work finishing on
// another thread lands before the finger goes down, a touch stays with the view it began on, and
// a wait that never ends fails naming what kept the screen busy, and a finger waits for a message
// that goes by itself to leave the view it is to touch.
#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/process/Clock.h"
#include "platform/kit/Label.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/overlays/ProgressHUD.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/net/Client.h"
#include "platform/net/testing/ScriptedService.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using kit::Label;
using kit::Rect;
using kit::Touches;
using kit::ViewController;
using kit::testing::onRestFailure;
using kit::testing::tapText;
using kit::testing::unrest;
using kit::testing::waitForRest;

// A row that records the touches it is given.
class Row : public Label {
public:
    explicit Row(Rect frame, std::string text, std::vector<std::string>& log) : Label(frame), log_(log)
    {
        setText(std::move(text));
        setUserInteractionEnabled(true);
    }
    void touchesBegan(const Touches&) override { log_.push_back(text() + " began"); }
    void touchesEnded(const Touches&) override { log_.push_back(text() + " ended"); }

private:
    std::vector<std::string>& log_;
};

class RestTest : public kit::testing::KitTest {
protected:
    void SetUp() override
    {
        kit::testing::KitTest::SetUp();
        root = std::make_shared<ViewController>();
        show(root);
    }

    // Puts a row of the text in place of the list's rows (as a reload does: the old rows go).
    void reloadWith(const std::string& text)
    {
        for (const auto& row : std::vector(root->view()->subviews()))
            row->removeFromSuperview();
        root->view()->addSubview(std::make_shared<Row>(Rect{0, 100, 375, 44}, text, log));
    }

    // The list's first load: read on a background queue, slowly, then shown on the main loop.
    void loadInBackground(const std::string& text, std::chrono::milliseconds reading)
    {
        queue->async([this, text, reading] {
            std::this_thread::sleep_for(reading);
            foundation::DispatchQueue::main().async([this, text] { reloadWith(text); });
        });
    }

    std::shared_ptr<ViewController> root;
    std::shared_ptr<foundation::DispatchQueue> queue = foundation::DispatchQueue::serial("rest.test.list");
    std::vector<std::string> log;
};

TEST_F(RestTest, ATapWaitsForTheFirstLoadOfABackgroundQueue)
{
    reloadWith("placeholder");
    loadInBackground("first row", std::chrono::milliseconds(200));
    EXPECT_TRUE(tapText("first row"));
    EXPECT_EQ(log, (std::vector<std::string>{"first row began", "first row ended"}));
}

TEST_F(RestTest, ATouchStaysWithTheViewItBeganOnWhenAReloadLetsThatViewGo)
{
    reloadWith("old row");
    auto touch = window_->touchDown({100, 120});
    reloadWith("new row"); // the old row's only owner was the list
    window_->touchUp(touch);
    EXPECT_EQ(log, (std::vector<std::string>{"old row began", "old row ended"}));
}

TEST_F(RestTest, ATapWaitsForAPassingMessageOverItsViewButNotForOneAside)
{
    foundation::Clock::useReal(); // a finger waits in real time; under the virtual clock the test moves time
    reloadWith("row");
    const auto message = [](kit::View& over, double seconds) {
        auto hud = kit::ProgressHUD::showAddedTo(over, false);
        hud->setMode(kit::ProgressHUD::Mode::Text);
        hud->setLabelText("提交成功");
        hud->setRemoveFromSuperViewOnHide(true);
        hud->hide(true, seconds);
        return hud;
    };
    auto aside = std::make_shared<kit::View>(Rect{0, 400, 375, 100});
    root->view()->addSubview(aside);
    const auto elsewhere = message(*aside, 60);
    EXPECT_TRUE(tapText("row"));
    EXPECT_TRUE(elsewhere->isShowing()) << "a message aside does not hold the finger back";

    const auto over = message(*root->view(), 0.3);
    EXPECT_TRUE(tapText("row"));
    EXPECT_FALSE(over->isShowing());
    EXPECT_EQ(log, (std::vector<std::string>{"row began", "row ended", "row began", "row ended"}));
    elsewhere->hide(false);
}

TEST_F(RestTest, AWaitThatRunsOutNamesWhatDidNotComeToRest)
{
    std::string reported;
    onRestFailure([&](const std::string& what) { reported = what; });
    std::atomic<bool> release{false};
    queue->async([&release] {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    EXPECT_FALSE(waitForRest(0.2));
    release = true;
    EXPECT_NE(reported.find("background queue rest.test.list (1)"), std::string::npos) << reported;
    reported.clear();
    EXPECT_TRUE(waitForRest());
    EXPECT_EQ(reported, "");
}

TEST_F(RestTest, ARequestIsWaitedForUnlessTheServiceHoldsItsAnswerOnPurpose)
{
    net::testing::ScriptedService service;
    ASSERT_TRUE(service.start("127.0.0.1", 0));
    service.on("GET", "quick", net::testing::Reply::text("quick"));
    service.on("GET", "held", net::testing::Reply::text("held").after(30));
    int answered = 0;
    net::Client::shared().send(net::Request::get(service.url("quick")), [&](const net::Response&) { ++answered; });
    EXPECT_TRUE(waitForRest());
    EXPECT_EQ(answered, 1);

    auto held = net::Client::shared().send(net::Request::get(service.url("held")), [](const net::Response&) {});
    ASSERT_TRUE(service.waitForRequests("held"));
    EXPECT_TRUE(waitForRest(5)) << unrest();
    held->cancel();
    EXPECT_TRUE(waitForRest());

    // A background task blocked on a held answer is at rest too, until the answer is in.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    queue->async([url = service.url("held"), finished] {
        net::Client::shared().sendAndWait(net::Request::get(url));
        *finished = true;
    });
    ASSERT_TRUE(service.waitForRequests("held", 2));
    EXPECT_TRUE(waitForRest(5)) << unrest();
    EXPECT_FALSE(*finished);
    service.stop(); // lets the held answer go
    EXPECT_TRUE(waitForRest());
    EXPECT_TRUE(*finished);
}

} // namespace
