// The search bar as a system one looks: a magnifier before the text, and no bar of its own
// inside a navigation bar unless the screen gives it a tint.
#include "platform/graphics/BitmapContext.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/text/SearchBar.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

using namespace kit;

namespace {

class SearchBarTest : public kit::testing::KitTest {
protected:
    // Whether drawing the bar alone (its own drawRect, not its field) puts any ink down.
    static bool drawsABar(SearchBar& bar)
    {
        graphics::BitmapContext context(bar.bounds().size, 1);
        bar.drawRect(context, bar.bounds());
        for (int x = 0; x < context.pixelWidth(); ++x)
            for (int y = 0; y < context.pixelHeight(); ++y)
                if (context.pixelAt(x, y).alpha > 0)
                    return true;
        return false;
    }
};

TEST_F(SearchBarTest, TheTextStartsAfterTheMagnifier)
{
    SearchBar bar(Rect{0, 0, 300, 44});
    bar.setPlaceholder("输入关键字");
    bar.layoutIfNeeded();
    const auto& field = *bar.searchField();
    ASSERT_TRUE(field.leftView());
    EXPECT_FALSE(field.leftView()->isHidden());
    EXPECT_GE(field.textRectForBounds(field.bounds()).x(), field.leftView()->frame().maxX());
}

TEST_F(SearchBarTest, InANavigationBarOnlyATintedBarDraws)
{
    struct Case {
        const char* name;
        bool inNavigationBar;
        bool tinted;
        bool draws;
    };
    const Case cases[] = {
        {"on a screen", false, false, true},
        {"in a navigation bar", true, false, false},
        {"tinted, in a navigation bar", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto navigationBar = std::make_shared<NavigationBar>();
        auto bar = std::make_shared<SearchBar>(Rect{10, 7, 260, 30});
        if (c.tinted)
            bar->setBarTintColor(Color::rgb(18, 140, 222));
        auto holder = std::make_shared<View>(Rect{0, 0, 320, 44});
        (c.inNavigationBar ? static_cast<View&>(*navigationBar) : *holder).addSubview(bar);
        EXPECT_EQ(drawsABar(*bar), c.draws);
    }
}

} // namespace
