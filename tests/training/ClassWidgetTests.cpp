// The class widget bar: its four 100 x 100 buttons at the centres of four equal columns on
// narrow and wide screens, a tap in an overlap going to the right-hand button, and the count
// badge and second text of a button.
#include "tests/training/QuestionTest.h"

#include "training/LumoManageClassWidgetView.h"

#include "platform/kit/Screen.h"

#include <gmock/gmock.h>

namespace questiontest {
namespace driver = kit::testing;
namespace {

// Keeps the tags of tapped buttons in order, so one list shows both which button took a tap and
// that no other reported it. The layout test sets it as the bar's delegate, taps by position and
// reads the list at the end of each width. The badge test uses a single button outside a bar and
// inspects the views its setters leave behind.
class TappedButtons : public LumoManageClassWidgetViewDelegate {
public:
    void clickManageClassWidgetButton(LumoManageClassWidgetButton& button) override { tags.push_back(button.tag()); }
    std::vector<int> tags;
};

using ClassWidgetTest = QuestionTest;

TEST_F(ClassWidgetTest, ButtonsStandAtTheColumnCentresAndTheLaterTakesAnOverlap)
{
    // Columns are a quarter of the width while the buttons stay 100 wide, so neighbours overlap
    // below a width of 400. At 320 the first button covers -10 to 90 and the second 70 to 170; at
    // 414 the first ends at 101.75 and the second starts at 105.25.
    for (const double width : {320.0, 375.0, 414.0}) {
        SCOPED_TRACE(width);
        auto screen = std::make_shared<kit::ViewController>();
        show(screen, {width, 568});
        auto bar = LumoManageClassWidgetView::init();
        auto taps = std::make_shared<TappedButtons>();
        bar->delegate = taps;
        screen->view()->addSubview(bar);
        EXPECT_EQ(bar->frame(), (kit::Rect{0, 0, width, 100}));
        ASSERT_EQ(bar->widgetButtons().size(), 4u);
        const std::vector<std::string> names{"签到", "通知", "问答", "简介"};
        for (std::size_t index = 0; index < 4; ++index) {
            const auto& button = bar->widgetButtons()[index];
            EXPECT_EQ(button->tag(), static_cast<int>(index) + 1);
            EXPECT_EQ(button->frame().size, (kit::Size{100, 100}));
            EXPECT_DOUBLE_EQ(button->frame().center().x, width / 8 * (2.0 * static_cast<double>(index) + 1));
            EXPECT_EQ(button->frame().y(), 0);
            EXPECT_EQ(button->nameLabel()->text(), names[index]);
            EXPECT_EQ(button->iconImageView()->frame(), (kit::Rect{28.5, 18, 43, 43}));
        }
        EXPECT_EQ(bar->signButton(), bar->widgetButtons()[0]);
        EXPECT_EQ(bar->noticeButton(), bar->widgetButtons()[1]);
        EXPECT_EQ(bar->askButton(), bar->widgetButtons()[2]);
        EXPECT_EQ(bar->introButton(), bar->widgetButtons()[3]);

        // Just inside the first button's right edge: on narrow screens the second overlaps it
        // there and takes the tap.
        driver::tap(*bar, {width / 8 + 48, 50});
        driver::tap(*bar, {width - 10, 50});
        // At 320 the first tap lands at 88 and at 375 at 94.875, both past the second button's
        // left edge (70 and 90.625), so tag 2 comes back. At 414 it lands at 99.75, short of the
        // second button, and the first keeps it.
        EXPECT_THAT(taps->tags, ::testing::ElementsAre(width < 400 ? 2 : 1, 4));
        driver::resetKit();
    }
}

TEST_F(ClassWidgetTest, BadgeAndSecondText)
{
    show(std::make_shared<kit::ViewController>(), {375, 667});
    auto button = LumoManageClassWidgetButton::initWithName("通知", "class_notice");
    struct Case {
        const char* name;
        foundation::Number count;
        std::string shown; // empty: no badge
    };
    const Case cases[] = {
        {"12", foundation::Number(12), "12"},
        {"3 after 12", foundation::Number(3), "3"},
        {"0", foundation::Number(0), ""},
        {"negative", foundation::Number(-2), ""},
        {"nothing", foundation::Number(), ""},
    };
    // The cases share this button and run in order. The first sets 12 again and must not stack a
    // second badge, 3 replaces 12, 0 takes the badge away, and the negative and empty numbers must
    // not bring one back.
    button->setTipsNumber(foundation::Number(12));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button->setTipsNumber(c.count);
        std::vector<kit::ImageView*> badges;
        for (auto* view : driver::findAllOf<kit::ImageView>(button->iconImageView().get(), false))
            if (view != button->iconImageView().get())
                badges.push_back(view);
        if (c.shown.empty()) {
            EXPECT_EQ(button->tipsNumberImageView(), nullptr);
            EXPECT_TRUE(badges.empty());
            continue;
        }
        ASSERT_EQ(badges.size(), 1u) << "only the last badge shows";
        EXPECT_EQ(badges[0]->frame(), (kit::Rect{38.5, 0, 13, 13}));
        auto* label = driver::findOf<kit::Label>(badges[0], false);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.shown);
        EXPECT_EQ(label->frame().center(), (kit::Point{6.5, 6.5}));
    }

    button->setIsSigned(true);
    button->setIsSigned(false);
    ASSERT_NE(button->additionNameLabel(), nullptr);
    EXPECT_EQ(button->additionNameLabel()->text(), "(未签)");
    int marks = 0;
    for (auto* label : driver::findAllOf<kit::Label>(button.get(), false))
        marks += label->text() == "(已签)" || label->text() == "(未签)";
    EXPECT_EQ(marks, 1) << "the earlier second text goes";
    const auto name = button->nameLabel()->frame();
    const auto addition = button->additionNameLabel()->frame();
    // Both texts are centred as one pair in the 100 wide button and touch without a gap: with
    // widths of 30 and 40, the name would run from 15 to 45 and the second text from 45 to 85.
    EXPECT_DOUBLE_EQ(name.x(), 50 - (name.width() + addition.width()) / 2);
    EXPECT_DOUBLE_EQ(addition.maxX(), 50 + (name.width() + addition.width()) / 2);
    EXPECT_DOUBLE_EQ(addition.maxY(), name.maxY());
}

} // namespace
} // namespace questiontest
