/*
 * Checks the field that shows the chosen school and opens the choice when tapped. Each test puts a
 * fresh field into a screen of fixed size, since the field reads the cached name once, while it is
 * built. Touches go either through the kit's tap helper, which ends in the delegate, or straight
 * to the touch methods, which change the background.
 */
#include "login/LumoKestrumChooseSchoolView.h"

#include "app/local/LumoLocalCacheConfig.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

using kit::testing::settle;

namespace {

// Records the number of taps and the last arguments, so a test can tell a repeated call from a
// stale one.
class Opener : public LumoKestrumChooseSchoolViewDelegate {
public:
    void didSelectView(LumoKestrumChooseSchoolView& view, const foundation::Text& code) override
    {
        ++taps;
        lastView = &view;
        lastCode = code;
    }
    int taps = 0;
    LumoKestrumChooseSchoolView* lastView = nullptr;
    foundation::Text lastCode;
};

class SchoolFieldTest : public kit::testing::KitTest {
protected:
    // Whatever a test wants in the cache must be stored before this call. The field comes back
    // already shown, so its frames can be read.
    std::shared_ptr<LumoKestrumChooseSchoolView> showField()
    {
        auto screen = std::make_shared<kit::ViewController>();
        auto field = std::make_shared<LumoKestrumChooseSchoolView>(kit::Rect{0, 80, 320, 45});
        screen->view()->addSubview(field);
        show(screen, {320, 568});
        return field;
    }
};

TEST_F(SchoolFieldTest, ShowsTheCachedSchoolOrThePrompt)
{
    struct Case {
        std::optional<std::string> cached;
        std::string shown;
    };
    const std::vector<Case> cases{{std::nullopt, "请选择学校"}, {"", "请选择学校"}, {"禾野大学", "禾野大学"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // An absent optional is stored as a default Text, which is a separate case from an empty
        // string. Both must lead to the prompt.
        LumoLocalCacheConfig().setOrgName(c.cached ? foundation::Text(*c.cached) : foundation::Text());
        auto field = showField();
        EXPECT_EQ(field->contentLabel()->displayedText(), c.shown);
        // Changes the cache behind the field that is already showing. The label must keep its
        // text.
        LumoLocalCacheConfig().setOrgName("后来的学校");
        EXPECT_EQ(field->contentLabel()->displayedText(), c.shown) << "read once, when built";
    }
}

TEST_F(SchoolFieldTest, LaysOutItsLabelAndArrow)
{
    auto field = showField();
    // In a field of 320 by 45 the label ends at 15 + 245 = 260 and the arrow at 296 + 12 = 308.
    // The arrow is centred in the height, as (45 - 12) / 2 = 16.5.
    EXPECT_EQ(field->contentLabel()->frame(), (kit::Rect{15, 0, 245, 45}));
    EXPECT_EQ(field->arrowView()->frame(), (kit::Rect{296, 16.5, 12, 12}));
    EXPECT_FALSE(field->arrowView()->image().isNull());
}

TEST_F(SchoolFieldTest, ATapAnywhereTellsTheDelegateWithTheCode)
{
    auto field = showField();
    // The point lies to the right of the label, which ends at 260, and near the bottom edge, so it
    // tests the field's own area.
    kit::testing::tap(*field, {300, 40}); // without a delegate nothing happens
    settle();

    auto opener = std::make_shared<Opener>();
    // The test keeps its own shared pointer to the opener, so the delegate lives through both
    // taps.
    field->setDelegate(opener);
    kit::testing::tap(*field->contentLabel());
    settle();
    EXPECT_EQ(opener->taps, 1);
    EXPECT_EQ(opener->lastView, field.get());
    EXPECT_EQ(opener->lastCode, foundation::Text()) << "the forms never set a code";

    field->setApp_CODE("abc");
    kit::testing::tap(*field, {300, 40});
    settle();
    EXPECT_EQ(opener->taps, 2);
    EXPECT_EQ(opener->lastCode.str(), "abc");
}

// Moving keeps the pressed colour, and both ways a touch can finish, cancelled or ended, must
// bring white back.
TEST_F(SchoolFieldTest, TurnsGreyWhilePressed)
{
    auto field = showField();
    field->touchesBegan({});
    EXPECT_EQ(field->backgroundColor(), LumoKestrumChooseSchoolView::kPressedColor);
    field->touchesMoved({});
    EXPECT_EQ(field->backgroundColor(), LumoKestrumChooseSchoolView::kPressedColor);
    field->touchesCancelled({});
    EXPECT_EQ(field->backgroundColor(), graphics::Color::white());
    field->touchesBegan({});
    field->touchesEnded({});
    EXPECT_EQ(field->backgroundColor(), graphics::Color::white());
}

} // namespace
