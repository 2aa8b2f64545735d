// The activity pop-up view: its card and buttons, and what a tap on the card does with and
// without tapBackgroundToActivity.
#include "activity/LumoBaseActivityView.h"

#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

namespace {

namespace driver = kit::testing;

// Keeps the addresses it is told and notes whether the pop-up had already left its superview at
// that moment, which is how the order of closing and telling is checked.
struct Listener : LumoBaseActivityDeleaget {
    std::vector<std::string> urls;
    bool superviewGoneFirst = false;
    // Weak, so that the listener does not keep the pop-up alive. Where a test leaves it unset,
    // lock gives null and the flag stays false.
    std::weak_ptr<LumoBaseActivityView> view;
    void didClickToActivityWithUrl(const std::string& url) override
    {
        auto shown = view.lock();
        superviewGoneFirst = shown && !shown->superview();
        urls.push_back(url);
    }
};

class PopupTest : public kit::testing::KitTest {};

TEST_F(PopupTest, CardTapClosesThenTellsTheAddressOnlyWhenAskedFor)
{
    // Closing and telling are separate columns because they can part: without a delegate the tap
    // still closes the card, but nobody is told.
    struct Case {
        const char* name;
        bool tappable;
        bool withDelegate;
        bool closes;
        std::size_t told;
    } cases[] = {
        {"default", false, true, false, 0},
        {"tappable", true, true, true, 1},
        {"tappable without delegate", true, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = show(std::make_shared<kit::ViewController>(), {375, 667});
        auto popup = LumoBaseActivityView::initWithImageUrl("", "https://act.example/a");
        auto listener = std::make_shared<Listener>();
        listener->view = popup;
        if (c.withDelegate)
            popup->delegate = listener;
        popup->tapBackgroundToActivity = c.tappable;
        window->addSubview(popup);
        popup->open();
        driver::settle();
        ASSERT_NE(popup->backgroundImageView(), nullptr);
        // The card: 0.8 w × 0.6 h about the centre.
        EXPECT_DOUBLE_EQ(popup->backgroundImageView()->frame().width(), 300);
        // 400.2 for this window; the height is not rounded to whole points.
        EXPECT_DOUBLE_EQ(popup->backgroundImageView()->frame().height(), 0.6 * 667);
        // A spot of the card away from both buttons.
        driver::tap(*popup->backgroundImageView(), {40, 150});
        // Lets the closing finish, since the superview is looked at next.
        driver::settle();
        EXPECT_EQ(popup->superview() == nullptr, c.closes);
        EXPECT_EQ(listener->urls.size(), c.told);
        // The list of addresses is empty in the other cases, so its first entry may be read only
        // here.
        if (c.told) {
            EXPECT_EQ(listener->urls[0], "https://act.example/a");
            EXPECT_TRUE(listener->superviewGoneFirst);
        }
    }
}

TEST_F(PopupTest, CloseButtonClosesAndEnterButtonAlsoTellsTheDelegate)
{
    auto window = show(std::make_shared<kit::ViewController>(), {375, 667});
    // One listener serves both rounds. The close button goes first, so if it also told the
    // delegate, the count at the end would be two instead of one.
    auto listener = std::make_shared<Listener>();
    for (const bool enter : {false, true}) {
        SCOPED_TRACE(enter ? "enter" : "close");
        auto popup = LumoBaseActivityView::initWithImageUrl("", "https://act.example/b");
        popup->delegate = listener;
        window->addSubview(popup);
        popup->open();
        driver::settle();
        // Both buttons are dereferenced below, so a missing one has to end the test here.
        ASSERT_TRUE(popup->closeButton() && popup->detailButton());
        EXPECT_EQ(popup->detailButton()->frame().width(), 150);
        EXPECT_TRUE(driver::tap(enter ? *popup->detailButton() : *popup->closeButton()));
        driver::settle();
        EXPECT_EQ(popup->superview(), nullptr);
    }
    ASSERT_EQ(listener->urls.size(), 1u);
    EXPECT_EQ(listener->urls[0], "https://act.example/b");
}

} // namespace
