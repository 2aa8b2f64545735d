// The scroll menu: its size on three screen widths, the item layout, choosing by tap and in code,
// and the scrolling that reveals the chosen item's neighbour.
#include "ui/lists/LumoScrollMenuInfo.h"
#include "ui/lists/LumoScrollMenuView.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/foundation/values/Object.h"
#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace kit::testing;
using graphics::Color;

namespace {

class ScrollMenuHolder : public kit::ViewController {};

// Buttons as wide as their titles read as numbers, so the layout can be checked exactly.
class FixedWidthMenu : public LumoScrollMenuView {
public:
    using LumoScrollMenuView::LumoScrollMenuView;
    std::shared_ptr<kit::Button> buttonWithTitle(std::string_view title) override
    {
        auto button = LumoScrollMenuView::buttonWithTitle(title);
        UIViewFrame::setWidth(*button, std::stod(std::string(title)));
        return button;
    }
};

class Chooser : public LumoMenuScrollViewDelegate {
public:
    struct Choice {
        int buttonTag;
        unsigned long type;
        std::shared_ptr<LumoScrollMenuInfo> info;
    };
    void clickMenuButton(kit::Button& button, unsigned long type, const std::shared_ptr<LumoScrollMenuInfo>& info) override
    {
        choices.push_back({button.tag(), type, info});
    }
    std::vector<Choice> choices;
};

struct Series : foundation::Object, LumoThemeSeriesInfoReading {
    foundation::Text seriesName() const override { return "系列一"; }
    foundation::Number seriesId() const override { return 42; }
};

LumoScrollMenuView::MenuInfos infosNamed(const std::vector<std::string>& names)
{
    LumoScrollMenuView::MenuInfos infos;
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto info = std::make_shared<LumoScrollMenuInfo>();
        info->name = names[i];
        info->id = static_cast<long long>(i + 100);
        infos.push_back(info);
    }
    return infos;
}

class ScrollMenuTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        holder_ = std::make_shared<ScrollMenuHolder>();
        show(holder_, {320, 568});
    }

    // A menu of fixed-width items at the top of the screen.
    std::shared_ptr<FixedWidthMenu> fixedMenu(const std::vector<std::string>& widths)
    {
        auto menu = std::make_shared<FixedWidthMenu>(infosNamed(widths));
        menu->createMenuButtons();
        holder_->view()->addSubview(menu);
        settle();
        return menu;
    }

    static kit::Label& titleOf(const kit::Button& button)
    {
        return dynamic_cast<kit::Label&>(*const_cast<kit::Button&>(button).viewWithTag(LumoScrollMenuView::kTitleTag));
    }

    std::shared_ptr<ScrollMenuHolder> holder_;
};

TEST_F(ScrollMenuTest, HeightFollowsTheScreenWidth)
{
    struct Case {
        double width;
        double height;
    };
    for (const Case& c : {Case{320, 38}, Case{375, 44.53}, Case{414, 49.16}}) {
        kit::Screen::main().setSize({c.width, 667});
        auto menu = LumoScrollMenuView::initWithColumnInfos(infosNamed({"全部"}));
        EXPECT_DOUBLE_EQ(UIViewFrame::width(*menu), c.width);
        EXPECT_NEAR(UIViewFrame::height(*menu), c.height, 0.005) << c.width;
        EXPECT_EQ(menu->scrollView()->frame(), kit::Rect(0, 0, c.width, UIViewFrame::height(*menu)));
        auto* line = menu->viewWithTag(LumoScrollMenuView::kLineTag);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->frame(), kit::Rect(0, UIViewFrame::height(*menu) - 0.5, c.width, 0.5));
        auto* hint = findOf<kit::ImageView>(menu.get(), false);
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->frame(), kit::Rect(c.width - 15, 0, 15, UIViewFrame::height(*menu)));
        EXPECT_FALSE(hint->image().isNull());
    }
}

TEST_F(ScrollMenuTest, ItemsLineUpFromTwelveWithGapsOfSix)
{
    auto menu = fixedMenu({"50", "60", "70"});
    ASSERT_EQ(menu->buttons().size(), 3u);
    const double xs[] = {12, 68, 134};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(UIViewFrame::x(*menu->buttons()[i]), xs[i]);
        EXPECT_DOUBLE_EQ(menu->buttons()[i]->center().y, 19);
        EXPECT_EQ(menu->buttons()[i]->tag(), static_cast<int>(i));
    }
    EXPECT_EQ(menu->scrollView()->contentSize(), kit::Size(216, 38));

    auto empty = fixedMenu({});
    EXPECT_TRUE(empty->buttons().empty());
    EXPECT_EQ(empty->scrollView()->contentSize(), kit::Size(18, 38));
    EXPECT_EQ(empty->selectedIndex(), 0);
}

TEST_F(ScrollMenuTest, ButtonsFitTheirTitleAndTheChosenOneStandsOut)
{
    auto menu = LumoScrollMenuView::initWithColumnInfos(infosNamed({"全部", "管理课程", "营销"}));
    holder_->view()->addSubview(menu);
    settle();
    const auto font = graphics::Font::system(16);
    const double measured = UILabelResize::measuredSize("管理课程", 500, font).width;
    EXPECT_DOUBLE_EQ(UIViewFrame::width(*menu->buttons()[1]), measured + 14);
    EXPECT_EQ(titleOf(*menu->buttons()[1]).frame().size, kit::Size(measured + 14, 21));
    EXPECT_EQ(titleOf(*menu->buttons()[1]).text(), "管理课程");

    auto& chosen = titleOf(*menu->buttons()[0]);
    EXPECT_EQ(chosen.textColor(), LumoKitStyle::themeColor());
    EXPECT_DOUBLE_EQ(chosen.font().pointSize(), 16);
    EXPECT_DOUBLE_EQ(chosen.layer().cornerRadius(), 4);
    auto& other = titleOf(*menu->buttons()[2]);
    EXPECT_EQ(other.textColor(), LumoScrollMenuView::kTitleColor);
    EXPECT_DOUBLE_EQ(other.font().pointSize(), 13);

    menu->setBtnTitleColor(Color::rgb(255, 0, 0));
    EXPECT_EQ(chosen.textColor(), Color::rgb(255, 0, 0));
    menu->selectButtonAtIndex(2);
    EXPECT_EQ(other.textColor(), Color::rgb(255, 0, 0));
    EXPECT_EQ(chosen.textColor(), LumoScrollMenuView::kTitleColor);
    // The button keeps its width whatever size its title takes.
    EXPECT_DOUBLE_EQ(UIViewFrame::width(*menu->buttons()[1]), measured + 14);
}

TEST_F(ScrollMenuTest, OnlyTapsOnAnotherItemReachTheDelegate)
{
    auto menu = fixedMenu({"50", "60", "70"});
    auto chooser = std::make_shared<Chooser>();
    menu->setMenuDelegate(chooser);
    menu->setType(3);

    ASSERT_TRUE(tap(*menu->buttons()[0])); // the chosen item
    EXPECT_TRUE(chooser->choices.empty());

    ASSERT_TRUE(tap(*menu->buttons()[2]));
    ASSERT_EQ(chooser->choices.size(), 1u);
    EXPECT_EQ(chooser->choices[0].buttonTag, 2);
    EXPECT_EQ(chooser->choices[0].type, 3u);
    EXPECT_EQ(chooser->choices[0].info, menu->menuInfos()[2]);
    EXPECT_EQ(menu->selectedIndex(), 2);

    menu->setCanTouch(false);
    tap(*menu->buttons()[1]);
    EXPECT_EQ(menu->selectedIndex(), 2);
    menu->setCanTouch(true);

    // A choice in code tells nobody; out of range it changes nothing.
    menu->selectButtonAtIndex(1);
    menu->selectButtonAtIndex(3);
    menu->selectButtonAtIndex(-1);
    EXPECT_EQ(menu->selectedIndex(), 1);
    EXPECT_EQ(chooser->choices.size(), 1u);
}

TEST_F(ScrollMenuTest, ChoosingScrollsJustFarEnoughToShowTheNeighbour)
{
    // The items do not fit: four show at rest, with gaps of (320 - 12 - 240) / 4 = 17, so that
    // the fifth starts at the right edge. Items at x 12, 89, 166, 243, 320, 397, 444, 491;
    // content 574, so offsets run to 254.
    auto menu = fixedMenu({"60", "60", "60", "60", "60", "30", "30", "60"});
    auto chooser = std::make_shared<Chooser>();
    menu->setMenuDelegate(chooser);
    const double xs[] = {12, 89, 166, 243, 320, 397, 444, 491};
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(UIViewFrame::x(*menu->buttons()[i]), xs[i]) << i;
    EXPECT_EQ(menu->scrollView()->contentSize(), kit::Size(574, 38));
    auto offsetAfterChoosing = [&](long index) {
        menu->selectButtonAtIndex(index);
        advance(0.4);
        return menu->scrollView()->contentOffset().x;
    };

    // In the right half: the next item's right edge and its gap come to the right edge of the
    // view.
    EXPECT_DOUBLE_EQ(offsetAfterChoosing(5), 474 + 17 - 320);
    // In the left half with the previous one in view: no scroll.
    EXPECT_DOUBLE_EQ(offsetAfterChoosing(4), 171);
    // In the left half with the previous item cut off: it comes to the left edge.
    EXPECT_DOUBLE_EQ(offsetAfterChoosing(3), 166);
    EXPECT_DOUBLE_EQ(offsetAfterChoosing(2), 89);
    EXPECT_DOUBLE_EQ(offsetAfterChoosing(1), 12);
    // The last item goes to the end; in the right half with the next item in view: no scroll;
    // the first goes back to the start.
    EXPECT_DOUBLE_EQ(offsetAfterChoosing(7), 254);
    EXPECT_DOUBLE_EQ(offsetAfterChoosing(6), 254);
    EXPECT_DOUBLE_EQ(offsetAfterChoosing(0), 0);
    EXPECT_TRUE(chooser->choices.empty());

    // A tap scrolls the same way.
    ASSERT_TRUE(tap(*menu->buttons()[3]));
    advance(0.4);
    EXPECT_DOUBLE_EQ(menu->scrollView()->contentOffset().x, 380 + 17 - 320);
    EXPECT_EQ(chooser->choices.size(), 1u);
}

// At rest no title of a strip that does not fit is cut at the right edge or drawn under the
// hint there: each title ends before the hint or its item starts past the edge.
TEST_F(ScrollMenuTest, AtRestNoTitleIsCutAtTheRightEdge)
{
    const std::vector<std::string> names{"全部", "法规标准", "隐患排查", "作业许可", "事故报告", "消防安全"};
    for (double width : {320.0, 375.0, 414.0}) {
        SCOPED_TRACE(width);
        kit::Screen::main().setSize({width, 667});
        auto menu = LumoScrollMenuView::initWithColumnInfos(infosNamed(names));
        ASSERT_GT(menu->scrollView()->contentSize().width, width) << "the strip scrolls";
        std::size_t shown = 0;
        for (const auto& button : menu->buttons()) {
            const auto& title = titleOf(*button);
            const double textRight = button->frame().x() + title.frame().midX()
                + UILabelResize::measuredSize(title.text(), 500, title.font()).width / 2;
            if (button->frame().x() >= width)
                continue;
            ++shown;
            EXPECT_LE(textRight, width - 15) << title.text();
        }
        EXPECT_GE(shown, 3u);
        EXPECT_LT(shown, names.size());
    }
}

// The pictures of the menu and the list screens are found by the names the screens use, at their
// size in points.
TEST_F(ScrollMenuTest, PicturesAreFoundByTheirNames)
{
    struct Case {
        const char* name;
        kit::Size size;
    };
    for (const Case& c : {Case{"form_tab", {15, 38}}, Case{"tableview_no_content", {70, 102}},
             Case{"btn_top.png", {50, 50}}, Case{"btn_top_.png", {50, 50}}, Case{"windmill", {20, 20}}}) {
        const auto image = LumoBundleImage::named(c.name);
        ASSERT_FALSE(image.isNull()) << c.name;
        EXPECT_EQ(image.size(), c.size) << c.name;
    }
}

TEST(ScrollMenuInfoTest, SeriesItemsCarryTheSeries)
{
    auto series = std::make_shared<Series>();
    auto info = LumoScrollMenuInfo::initWithThemeSeriesInfo(series);
    EXPECT_EQ(info->name, "系列一");
    EXPECT_EQ(info->id.integerValue(), 42);
    EXPECT_EQ(info->object.get(), static_cast<foundation::Object*>(series.get()));
}

} // namespace
