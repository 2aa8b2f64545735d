// The list screens' companions: the scroll view whose content controls never hold up a drag, and
// the cell that reloads its table.
#include "ui/lists/LumoTableView.h"
#include "ui/views/LumoScrollView.h"
#include "ui/views/UITableViewCellInjected.h"

#include "platform/kit/Button.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/lists/TableViewCell.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kit::testing;

namespace {

using ListCompanionTest = KitTest;

class Rows : public kit::TableViewDataSource {
public:
    long numberOfRows(kit::TableView&, long) override { return count; }
    long count = 3;
};

// A drag that begins on a button scrolls a LumoScrollView; a plain scroll view leaves the touch
// with the button, which then takes the lift as a tap.
TEST_F(ListCompanionTest, ADragStartingOnAButtonScrollsTheLumoScrollView)
{
    for (const bool lumo : {true, false}) {
        resetKit();
        auto screen = std::make_shared<kit::ViewController>();
        std::shared_ptr<kit::ScrollView> scroll = lumo ? std::make_shared<LumoScrollView>(kit::Rect{0, 0, 320, 200})
                                                       : std::make_shared<kit::ScrollView>(kit::Rect{0, 0, 320, 200});
        scroll->setContentSize({1000, 200});
        auto button = std::make_shared<kit::Button>(kit::Rect{0, 0, 300, 200});
        int taps = 0;
        button->addAction(kit::ControlEvent::TouchUpInside, [&](kit::Control&) { ++taps; });
        scroll->addSubview(button);
        screen->view()->addSubview(scroll);
        show(screen);
        drag(*button, {-150, 0}, true);
        advance(1);
        EXPECT_EQ(scroll->contentOffset().x > 100, lumo) << lumo;
        // The drag takes the button's touch away, or the button keeps it to the end.
        EXPECT_EQ(taps, lumo ? 0 : 1) << lumo;
    }
}

TEST_F(ListCompanionTest, AnInjectedCellReloadsItsTable)
{
    auto rows = std::make_shared<Rows>();
    auto screen = std::make_shared<kit::ViewController>();
    auto table = std::make_shared<LumoTableView>(kit::Rect{0, 0, 375, 600}, kit::TableViewStyle::Plain);
    table->setDataSource(rows);
    screen->view()->addSubview(table);
    show(screen);
    ASSERT_EQ(table->visibleCells().size(), 3u);
    rows->count = 5;
    UITableViewCellInjected::injected(*table->visibleCells().front());
    EXPECT_EQ(table->numberOfRows(0), 5);

    kit::TableViewCell loose;
    UITableViewCellInjected::injected(loose); // outside a table: nothing
}

} // namespace
