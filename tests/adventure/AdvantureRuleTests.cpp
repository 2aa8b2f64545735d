// The level game's rules page, built as a page container builds it from {ClassName, Params}:
// the box heights, the marker picture of each section, boxes of one kind built once, and
// `ruleConfig` as the only key the container can set on it.
#include "tests/ui/ScreenTest.h"

#include "adventure/summary/LumoAdvantureRuleViewController.h"
#include "adventure/summary/LumoAdvantureSummaryStartup.h"
#include "ui/pagers/LumoBaseSlideViewController.h"
#include "ui/pagers/LumoPageFactory.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Label.h"
#include "platform/kit/testing/Driver.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using foundation::Json;
using Rules = LumoAdvantureRuleViewController;

// At 49 full-width characters of 14 points the text needs more than one line in a 375-point page,
// so the introduction box's height really depends on measuring.
const char* const kIntroduction = "闯关是一种按关卡推进的学习游戏：每一关先学习课程，再回答问题，答对足够多的题目即可过关并获得星星。";

// A box with Content is an introduction and one with Rules is a list of rules. The title can be
// changed so that two boxes of the same kind can be told apart.
Json introductionBox(const std::string& title = "游戏介绍") { return {{"Title", title}, {"Content", kIntroduction}}; }

Json rulesBox(std::vector<std::string> rules)
{
    return {{"Title", "闯关规则"}, {"Rules", rules}};
}

class RuleTest : public uitest::ScreenTest {
protected:
    // The page is looked up by its class name, so the startup's registration has to be in place
    // before a test opens it.
    void SetUp() override
    {
        ScreenTest::SetUp();
        ASSERT_TRUE(LumoAdvantureSummaryStartup::registered());
    }

    // The page as the container's only page, shown.
    Rules& openInContainer(Json params, kit::Size size = {375, 667})
    {
        // The returned page belongs to this container. A second call replaces container_, so a
        // reference from an earlier call must not be used after it.
        container_ = LumoBaseSlideViewController::initWithConfigs(
            Json::array({LumoBaseSlideViewController::pageConfig("LumoAdvantureRuleViewController", "规则说明", params)}));
        present(container_, size);
        EXPECT_EQ(container_->viewControllers().size(), 1u);
        auto* page = dynamic_cast<Rules*>(container_->viewControllers().front().get());
        EXPECT_NE(page, nullptr);
        page->view();
        // Layout is forced and settled here so that a test can read frames and row heights as soon
        // as it gets the page.
        page->tableView()->layoutIfNeeded();
        kit::testing::settle();
        return *page;
    }

    std::shared_ptr<LumoBaseSlideViewController> container_;
};

// Recomputes the heights with the same measuring helper and font size, so the expected values do
// not depend on the metrics of one particular font.
TEST_F(RuleTest, BoxesAreAsHighAsTheirTextsAndEachSectionHasItsMarker)
{
    (void)LumoBundleImage::takeMissingNames();
    // The missing picture names are taken once before the page opens, so the check at the end
    // covers just the pictures this page asks for.
    const double width = 375;
    auto& page = openInContainer({{"ruleConfig", Json::array({introductionBox(), rulesBox({"规则一", "规则二", "规则三"})})}},
        {width, 667});
    EXPECT_EQ(page.title(), "规则说明");
    auto& table = *page.tableView();
    ASSERT_EQ(table.numberOfSections(), 2);

    // The box leaves 12 points at each side: 375 - 24 = 351. The introduction is then measured at
    // 351 - 24 = 327 and a rule at 351 - 48 = 303.
    const double box = width - 24;
    const graphics::Font font14 = graphics::Font::system(14);
    const double introduction = std::trunc(UILabelResize::measuredSize(kIntroduction, box - 24, font14).height + 20 + 58);
    const double line = UILabelResize::measuredSize("规则一", std::trunc(box - 48), font14).height;
    // 58 is the height of a rules box without rules, as the next test checks.
    double rules = 58;
    // The sum is truncated after each rule, not once at the end. With a line height of 16.7 the
    // steps are 94, 130 and 166, while a single truncation would give 168.
    for (int rule = 0; rule < 3; ++rule)
        rules = std::trunc(rules + line + 20);

    ASSERT_NE(page.introduceView(), nullptr);
    ASSERT_NE(page.ruleView(), nullptr);
    EXPECT_EQ(page.introduceView()->frame(), (kit::Rect{12, 12, box, introduction}));
    EXPECT_EQ(page.ruleView()->frame(), (kit::Rect{12, 12, box, rules}));
    EXPECT_DOUBLE_EQ(table.rectForRow({0, 0}).height(), introduction + 18);
    // The extra 10 goes with the section's place and not with the kind of box: in the next test a
    // rules box in section 0 gets 18 only.
    EXPECT_DOUBLE_EQ(table.rectForRow({1, 0}).height(), rules + 18 + 10);
    EXPECT_NE(kit::testing::findText("游戏介绍", page.introduceView().get()), nullptr);
    EXPECT_NE(kit::testing::findText("规则三", page.ruleView().get()), nullptr);

    // Each rule behind its bullet, the texts 38 from the box's left edge.
    auto* third = kit::testing::findText("规则三", page.ruleView().get());
    ASSERT_NE(third, nullptr);
    EXPECT_DOUBLE_EQ(UIViewFrame::x(*third), 38);
    // The third rule starts where a box with two rules would end, truncated step by step in the
    // same way.
    EXPECT_DOUBLE_EQ(UIViewFrame::y(*third), std::trunc(std::trunc(58 + line + 20) + line + 20));

    // The markers, title lines and bullets are shipped pictures.
    EXPECT_THAT(LumoBundleImage::takeMissingNames(), ::testing::IsEmpty());
}

TEST_F(RuleTest, ARulesBoxWithoutRulesAndTwoBoxesOfOneKind)
{
    auto& empty = openInContainer({{"ruleConfig", Json::array({rulesBox({}), introductionBox()})}});
    EXPECT_DOUBLE_EQ(UIViewFrame::height(*empty.ruleView()), 58);
    EXPECT_DOUBLE_EQ(empty.tableView()->rectForRow({0, 0}).height(), 58 + 18);

    auto& twice = openInContainer(
        {{"ruleConfig", Json::array({introductionBox("第一段"), introductionBox("第二段")})}});
    // Both indexes give the same view, built from the first box of that kind, so the second box's
    // title does not appear.
    EXPECT_EQ(twice.createRuleViewWithIndex(0), twice.createRuleViewWithIndex(1));
    EXPECT_NE(kit::testing::findText("第一段", twice.introduceView().get()), nullptr);
    EXPECT_EQ(kit::testing::findText("第二段", twice.introduceView().get()), nullptr);
    // The configuration has no box with rules, so no rules view is made.
    EXPECT_EQ(twice.ruleView(), nullptr);
}

TEST_F(RuleTest, RuleConfigIsTheOnlyKeyTheContainerSets)
{
    // Besides ruleConfig the parameters carry keys that match the page's own views and title,
    // which must not reach it.
    const Json params = {{"ruleConfig", Json::array({introductionBox(), rulesBox({"规则一"})})},
        {"ruleView", "a box"}, {"introduceView", "a box"}, {"title", "别的标题"}, {"Title", "别的标题"}};
    auto made = LumoPageFactory::screenWithClassName("LumoAdvantureRuleViewController");
    ASSERT_NE(made, nullptr);
    // The return value counts the keys that were set: one out of the five given.
    EXPECT_EQ(LumoPageFactory::setParams(*made, params), 1);
    auto& page = openInContainer(params);
    EXPECT_EQ(page.ruleConfig.size(), 2u);
    // The title is the one passed to pageConfig, not either of the two in the parameters.
    EXPECT_EQ(page.title(), "规则说明");
    // Finding the text shows that introduceView is still a real view and was not replaced by the
    // text "a box".
    EXPECT_NE(kit::testing::findText("游戏介绍", page.introduceView().get()), nullptr);
}

} // namespace
