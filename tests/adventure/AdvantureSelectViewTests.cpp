// The level start pop-up: the overlay and its 218 x 246 panel, the close button on the panel's
// corner, the two choices and their layout, and what a tap does with and without a callback.
#include "adventure/home/LumoAdvantureSelectView.h"
#include "adventure/records/LumoAdvantureStageInfo.h"

#include "ui/views/LumoKitStyle.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace kit::testing;
using foundation::Json;

namespace advanturetest {
namespace {

// Puts the overlay on an otherwise empty screen of a chosen size, so its frames depend on that
// size alone.
class AdvantureSelectViewTest : public kit::testing::KitTest {
protected:
    std::shared_ptr<LumoAdvantureSelectView> showOverlay(const std::string& name, kit::Size size)
    {
        auto screen = std::make_shared<kit::ViewController>();
        show(screen, size);
        // The level record is made from a name and nothing else, so whatever other text the pop-up
        // shows does not come from the level.
        auto overlay = LumoAdvantureSelectView::initWithAdvantureStageInfo(LumoAdvantureStageInfo(Json{{"name", name}}));
        screen->view()->addSubview(overlay);
        settle();
        return overlay;
    }
};

// The overlay is checked against the screen, the panel against the overlay, and the labels and
// choices in the panel's own coordinates.
TEST_F(AdvantureSelectViewTest, ThePanelAndItsChoicesAreLaidOut)
{
    for (const kit::Size size : {kit::Size{320, 480}, kit::Size{375, 667}}) {
        SCOPED_TRACE(size.width);
        auto overlay = showOverlay("第一关", size);
        EXPECT_EQ(overlay->frame(), (kit::Rect{{0, 0}, size}));
        EXPECT_EQ(overlay->backgroundColor(), graphics::Color::rgb(0, 0, 0, 0.5));
        const auto& panel = *overlay->panelView();
        // The panel is centred: on 320 x 480 its corner is at (51, 117), and on 375 x 667 at
        // (78.5, 210.5), so half points are not rounded away.
        const kit::Rect panelFrame{(size.width - 218) / 2, (size.height - 246) / 2, 218, 246};
        EXPECT_EQ(panel.frame(), panelFrame);
        EXPECT_TRUE(panel.isUserInteractionEnabled());
        // The 40-point button is centred on the panel's top right corner. On the small screen that
        // corner is (269, 117) and the button starts at (249, 97), half of it outside the panel's
        // edges.
        EXPECT_EQ(overlay->closeButton()->frame(), (kit::Rect{panelFrame.maxX() - 20, panelFrame.y() - 20, 40, 40}));

        EXPECT_EQ(overlay->titleLabel->frame(), (kit::Rect{0, 32, 218, 20}));
        EXPECT_EQ(overlay->titleLabel->text(), "");
        const auto& name = *overlay->stageNameLabel();
        EXPECT_EQ(name.frame(), (kit::Rect{0, 60, 218, 15}));
        EXPECT_EQ(name.text(), "第一关");
        EXPECT_EQ(name.numberOfLines(), 1);
        EXPECT_EQ(name.textColor(), LumoKitStyle::themeColor());

        const auto& start = *overlay->startButton();
        const auto& discuss = *overlay->discussButton();
        // The margins are equal, 27 + 164 + 27 = 218. The second choice starts 10 below the first:
        // 101 + 46 + 10 = 157.
        EXPECT_EQ(start.frame(), (kit::Rect{27, 101, 164, 46}));
        EXPECT_EQ(discuss.frame(), (kit::Rect{27, 157, 164, 46}));
        // These tags are the values the callback receives, so changing them changes what a caller
        // is told about the choice.
        EXPECT_EQ(start.tag(), 1);
        EXPECT_EQ(discuss.tag(), 2);
        EXPECT_EQ(start.layer().cornerRadius(), 3);
        EXPECT_TRUE(findText("开始闯关", &start));
        EXPECT_TRUE(findText("关卡讨论", &discuss));
        EXPECT_TRUE(findText("(99)", &discuss)) << "always 99";
        overlay->removeFromSuperview();
    }
}

// With a callback a choice is reported and closes the overlay. Without one the choice has no
// effect, and the close button is the way out.
TEST_F(AdvantureSelectViewTest, ChoicesReachTheCallbackAndCloseTheOverlay)
{
    struct Case {
        bool withCallback;
        bool start;
    };
    for (const auto& c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
        // The trace shows the two flags as digits, for example "10" for the discussion choice with
        // a callback.
        SCOPED_TRACE(testing::Message() << c.withCallback << c.start);
        auto overlay = showOverlay("关卡", {375, 667});
        std::vector<long> chosen;
        if (c.withCallback)
            overlay->clickButtonCallback = [&chosen](long tag) { chosen.push_back(tag); };
        ASSERT_TRUE(tap(c.start ? *overlay->startButton() : *overlay->discussButton()));
        settle();
        if (c.withCallback) {
            // Comparing the whole list shows that one tap makes one call, with 1 for start and 2
            // for discussion.
            EXPECT_EQ(chosen, (std::vector<long>{c.start ? 1L : 2L}));
            EXPECT_FALSE(overlay->superview()) << "closed";
        } else {
            EXPECT_TRUE(overlay->superview()) << "nothing happens without a callback";
            // The overlay is still up after the choice that did nothing, so the close button is
            // tried on that same overlay.
            ASSERT_TRUE(tap(*overlay->closeButton()));
            settle();
            EXPECT_FALSE(overlay->superview()) << "the close button always closes";
        }
    }
}

TEST_F(AdvantureSelectViewTest, ALongNameStaysOnOneLine)
{
    // Thirty letters and 24 full-width characters are far wider than the 218-point label, on the
    // narrower of the two screens.
    auto overlay = showOverlay(std::string(30, 'x') + "一个非常非常长的关卡名字一个非常非常长的关卡名字", {320, 480});
    // The frame is the same as for a short name: the label neither grows nor wraps, so the choices
    // below it keep their places.
    EXPECT_EQ(overlay->stageNameLabel()->frame().height(), 15);
    EXPECT_EQ(overlay->stageNameLabel()->numberOfLines(), 1);
    EXPECT_EQ(overlay->stageNameLabel()->frame().width(), 218);
}

} // namespace
} // namespace advanturetest
