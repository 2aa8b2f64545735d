/*
 * Tests table views, collection views, scroll views and the refresh control by feeding them small
 * data sources and driving them with simulated touches. A test hands its data source or delegate
 * to a view, puts the view under the root controller's view, then compares offsets, frames and
 * recorded callbacks with numbers worked out by hand. The data sources double as recorders: the
 * view calls into them and the test reads back what they stored. Animations, deceleration and
 * timers move on as a test drags, flicks or advances the clock.
 */
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/Timer.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/RefreshControl.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

using namespace kit;
using namespace kit::testing;
using ::testing::ElementsAre;

namespace {

// Rows of "Row s.r" text; counts the cells it had to make.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    explicit Rows(std::vector<long> sections) : sections_(std::move(sections)) {}

    long numberOfSections(TableView&) override { return long(sections_.size()); }
    long numberOfRows(TableView&, long section) override { return sections_[std::size_t(section)]; }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& p) override
    {
        // Null means no cell was free for reuse, and that branch is where made grows, so it counts
        // cells built, not rows shown. The text is set after the branch because a reused cell
        // still carries that of its former row.
        auto cell = table.dequeueReusableCell("row");
        if (!cell) {
            cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
            ++made;
        }
        cell->textLabel()->setText("Row " + std::to_string(p.section) + "." + std::to_string(p.row));
        return cell;
    }
    std::optional<double> heightForRow(TableView&, const IndexPath& p) override
    {
        // Odd rows are 60 points tall; even rows leave the height to the table, which the tests
        // expect to be 44. A pair therefore measures 104, and row 80 starts at 40 * 104 = 4160.
        return p.row % 2 ? std::optional(60.0) : std::nullopt;
    }
    std::optional<double> heightForHeader(TableView&, long) override { return headerHeight; }
    std::shared_ptr<View> viewForHeader(TableView&, long section) override
    {
        auto label = std::make_shared<Label>();
        label->setText("Section " + std::to_string(section));
        return label;
    }
    void didSelectRow(TableView&, const IndexPath& p) override { selected.push_back(p); }
    void didDeselectRow(TableView&, const IndexPath& p) override { deselected.push_back(p); }

    std::vector<long> sections_;
    std::optional<double> headerHeight;
    int made = 0;
    std::vector<IndexPath> selected;
    std::vector<IndexPath> deselected;
};

class ListTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        root = std::make_shared<ViewController>();
        show(root, {320, 480});
    }

    // Settles before returning, so callers can read cells and frames at once. Whatever rows should
    // answer in the first load, such as headerHeight, has to be set before the call.
    std::shared_ptr<TableView> makeTable(const std::shared_ptr<Rows>& rows, TableViewStyle style = TableViewStyle::Plain)
    {
        auto table = std::make_shared<TableView>(Rect{0, 0, 320, 480}, style);
        table->setDelegate(rows);
        table->setDataSource(rows);
        root->view()->addSubview(table);
        settle();
        return table;
    }

    std::shared_ptr<ViewController> root;
};

TEST_F(ListTest, ATableOfTenThousandRowsMakesOnlyTheVisibleCellsAndReusesThem)
{
    auto rows = std::make_shared<Rows>(std::vector<long>{10000});
    auto table = makeTable(rows);
    // Rows alternate 44 and 60 points: a screen of 480 holds 10 of them (4 pairs of 104, and two more).
    EXPECT_EQ(table->contentSize().height, 5000 * 104.0);
    auto visible = table->indexPathsForVisibleRows();
    ASSERT_EQ(visible.size(), 10u);
    EXPECT_EQ(visible.front(), (IndexPath{0, 0}));
    EXPECT_EQ(visible.back(), (IndexPath{0, 9}));
    EXPECT_EQ(rows->made, 10);

    // Each step moves one pair of rows, so two cells leave at the top while two enter at the
    // bottom. After 40 steps rows 0 to 89 have been on screen, which would take 90 cells without
    // reuse; the bound of 12 leaves room for two beyond the ten visible.
    for (double y = 104; y <= 104 * 40; y += 104)
        dragTo(*table, {0, y});
    EXPECT_EQ(table->contentOffset().y, 104 * 40);
    EXPECT_EQ(table->indexPathsForVisibleRows().front(), (IndexPath{0, 80}));
    EXPECT_LE(rows->made, 12) << "scrolling reuses the cells that left";
    EXPECT_EQ(table->visibleCells().size(), 10u);
    EXPECT_EQ(table->cellForRow({0, 85})->textLabel()->text(), "Row 0.85");
    EXPECT_EQ(table->cellForRow({0, 0}), nullptr);
    // Row 85 is the second of pair 42: 4368 plus 44 for row 84 gives 4412. Frames are in content
    // coordinates, so the offset is not subtracted.
    EXPECT_EQ(table->cellForRow({0, 85})->frame(), Rect(0, 104 * 42 + 44, 320, 60));

    table->scrollToRow({0, 9999}, TableViewScrollPosition::Bottom, false);
    settle();
    EXPECT_EQ(table->contentOffset().y, 5000 * 104.0 - 480);
    EXPECT_EQ(table->indexPathsForVisibleRows().back(), (IndexPath{0, 9999}));
    EXPECT_LE(rows->made, 12);
}

TEST_F(ListTest, MissingRowsAreIgnored)
{
    auto rows = std::make_shared<Rows>(std::vector<long>{3});
    auto table = makeTable(rows);
    // One row past the end, one section past the end, a negative section and a negative row. Rows
    // indexes its sections unchecked, so the table has to turn these down before asking for a row
    // count.
    for (IndexPath p : {IndexPath{0, 3}, IndexPath{1, 0}, IndexPath{-1, 0}, IndexPath{0, -2}}) {
        table->scrollToRow(p, TableViewScrollPosition::Top, true);
        table->selectRow(p, false, TableViewScrollPosition::Middle);
        table->reloadRows({p});
        EXPECT_EQ(table->rectForRow(p), Rect());
    }
    advance(1);
    EXPECT_EQ(table->contentOffset(), Point(0, 0));
    EXPECT_FALSE(table->indexPathForSelectedRow());
    EXPECT_EQ(table->visibleCells().size(), 3u);
}

TEST_F(ListTest, TappingRowsSelectsOneAtATime)
{
    auto rows = std::make_shared<Rows>(std::vector<long>{5});
    auto table = makeTable(rows);
    ASSERT_TRUE(tapText("Row 0.1"));
    ASSERT_TRUE(tapText("Row 0.3"));
    EXPECT_THAT(rows->selected, ElementsAre(IndexPath{0, 1}, IndexPath{0, 3}));
    EXPECT_THAT(rows->deselected, ElementsAre(IndexPath{0, 1}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 3}));
    EXPECT_TRUE(table->cellForRow({0, 3})->isSelected());
    table->deselectRow({0, 3}, true);
    EXPECT_FALSE(table->cellForRow({0, 3})->isSelected());
    EXPECT_EQ(rows->deselected.size(), 1u) << "deselecting in code tells nobody";
}

// Rows that can be deleted (the odd ones only) and that delete themselves when asked.
class DeletableRows : public Rows {
public:
    DeletableRows() : Rows({5}) {}
    bool canEditRow(TableView&, const IndexPath& p) override { return p.row % 2 == 1; }
    void commitEditing(TableView& table, TableViewCellEditingStyle style, const IndexPath& p) override
    {
        // The count falls before deleteRows(), so the data source already answers with the new
        // number when the table is told of the removal. In the other order, a table that asked
        // during the call would still hear the old one.
        commits.push_back({style, p});
        --sections_[0];
        table.deleteRows({p}, TableViewRowAnimation::Fade);
    }
    std::vector<std::pair<TableViewCellEditingStyle, IndexPath>> commits;
};

TEST_F(ListTest, SwipingAnEditableRowOffersADeleteButtonThatCommitsTheDeletion)
{
    auto rows = std::make_shared<DeletableRows>();
    auto table = makeTable(rows);
    EXPECT_FALSE(swipeRow(*table, {0, 0})) << "row 0 cannot be edited";
    swipe(*table->cellForRow({0, 1}), Direction::Right, 120);
    EXPECT_FALSE(table->swipedRow()) << "only a swipe to the left";
    // Those drags ended on their rows, as taps do; what follows starts without a selection.
    rows->selected.clear();
    table->selectRow(std::nullopt, false, TableViewScrollPosition::None);

    ASSERT_TRUE(swipeRow(*table, {0, 1}));
    EXPECT_EQ(table->cellForRow({0, 1})->frame().x(), -table->deleteConfirmationButton()->frame().width());
    EXPECT_EQ(table->deleteConfirmationButton()->frame().maxX(), 320);
    EXPECT_TRUE(rows->selected.empty()) << "a swipe selects nothing";
    // A tap elsewhere puts the button away without selecting or deleting.
    ASSERT_TRUE(tapText("Row 0.4"));
    EXPECT_FALSE(table->swipedRow());
    EXPECT_TRUE(rows->selected.empty());
    EXPECT_TRUE(rows->commits.empty());
    EXPECT_EQ(table->cellForRow({0, 1})->frame().x(), 0);

    // The button of row 1 was put away without a commit, so the single commit recorded here
    // belongs to row 3.
    ASSERT_TRUE(deleteRowBySwiping(*table, {0, 3}));
    ASSERT_EQ(rows->commits.size(), 1u);
    EXPECT_EQ(rows->commits[0].first, TableViewCellEditingStyle::Delete);
    EXPECT_EQ(rows->commits[0].second, (IndexPath{0, 3}));
    EXPECT_FALSE(table->deleteConfirmationButton());
    EXPECT_EQ(table->numberOfRows(0), 4);
    EXPECT_TRUE(rows->selected.empty());
}

TEST_F(ListTest, PlainHeadersStickToTheTopOfTheirSection)
{
    auto rows = std::make_shared<Rows>(std::vector<long>{20, 20});
    rows->headerHeight = 30;
    auto table = makeTable(rows);
    // A section: header 30 + 10 pairs of 104 = 1070.
    EXPECT_EQ(table->rectForSection(1), Rect(0, 1070, 320, 1070));
    // Section 0 ends at 1070. At 500 its header fits at the top of the visible area, but at 1050
    // it would reach down to 1080, past that end, so it stops at 1070 - 30 = 1040. Header 1 keeps
    // its natural place, 20 points below the top edge.
    dragTo(*table, {0, 500});
    ASSERT_TRUE(table->headerView(0));
    EXPECT_EQ(table->headerView(0)->frame().y(), 500) << "stuck to the top";
    dragTo(*table, {0, 1050});
    EXPECT_EQ(table->headerView(0)->frame().y(), 1040) << "pushed up by the end of its section";
    EXPECT_EQ(table->headerView(1)->frame().y(), 1070);
    EXPECT_EQ(table->headerView(1)->displayedText(), "Section 1");
}

TEST_F(ListTest, GroupedTablesUseTheDefaultSectionHeights)
{
    auto rows = std::make_shared<Rows>(std::vector<long>{1, 1});
    auto table = makeTable(rows, TableViewStyle::Grouped);
    // Without a height from the delegate, a section takes 18 above its row, 44 for the row and 18
    // below, 80 in all. The second section's row then starts at 80 + 18 = 98.
    EXPECT_EQ(table->rectForRow({0, 0}), Rect(0, 18, 320, 44));
    EXPECT_EQ(table->rectForRow({1, 0}), Rect(0, 18 + 44 + 18 + 18, 320, 44));
    rows->headerHeight = 0.01;
    table->reloadData();
    EXPECT_DOUBLE_EQ(table->rectForRow({0, 0}).y(), 0.01);
}

// Items in a grid; one header per section.
class ListGrid : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    long numberOfItems(CollectionView&, long) override { return items; }
    std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& view, const IndexPath& p) override
    {
        auto cell = view.dequeueReusableCell("item", p);
        // The tag is the item number plus one, so findTag(5) finds item 4. The cell is used at
        // once, which relies on a factory registered under "item" before the view loads.
        cell->setTag(int(p.item()) + 1);
        return cell;
    }
    std::shared_ptr<CollectionReusableView> viewForSupplementaryElement(CollectionView& view, const std::string& kind,
        const IndexPath& p) override
    {
        return view.dequeueReusableSupplementaryView(kind, "footer", p);
    }
    void didSelectItem(CollectionView&, const IndexPath& p) override { selected.push_back(p.item()); }

    long items = 7;
    std::vector<long> selected;
};

TEST_F(ListTest, FlowLayoutFillsLinesAndReusesCells)
{
    CollectionViewFlowLayout layout;
    // Three items fill a line exactly: two insets and two gaps of 2 take 8 points, leaving 312 / 3
    // = 104 for each item. Lines repeat every 104 + 2 = 106 points.
    layout.itemSize = {(320 - 8) / 3.0, 104};
    layout.minimumInteritemSpacing = 2;
    layout.minimumLineSpacing = 2;
    layout.sectionInset = {2, 2, 2, 2};
    layout.footerReferenceSize = {0, 46};
    auto grid = std::make_shared<ListGrid>();
    auto view = std::make_shared<CollectionView>(Rect{0, 0, 320, 480}, layout);
    int cellsMade = 0;
    view->registerCell("item", [&](const std::string& id) {
        ++cellsMade;
        return std::make_shared<CollectionViewCell>(id);
    });
    view->registerSupplementaryView(CollectionView::ElementKindSectionFooter, "footer",
        [](const std::string& id) { return std::make_shared<CollectionReusableView>(id); });
    view->setDataSource(grid);
    view->setDelegate(grid);
    root->view()->addSubview(view);
    settle();

    const double w = (320 - 8) / 3.0;
    EXPECT_EQ(*view->frameForItem(IndexPath::forItem(0, 0)), Rect(2, 2, w, 104));
    EXPECT_EQ(*view->frameForItem(IndexPath::forItem(2, 0)), Rect(2 + 2 * (w + 2), 2, w, 104));
    // Seven items make three lines, the last holding item 6 alone at y = 214. Adding its 104, the
    // lower inset and the 46-point footer gives a height of 366, below the 480 on screen, so all
    // seven cells are visible.
    EXPECT_EQ(*view->frameForItem(IndexPath::forItem(6, 0)), Rect(2, 2 + 2 * 106, w, 104)) << "the last line starts left";
    EXPECT_EQ(view->contentSize(), Size(320, 2 + 2 * 106 + 104 + 2 + 46));
    EXPECT_EQ(view->visibleCells().size(), 7u);
    EXPECT_TRUE(view->supplementaryView(CollectionView::ElementKindSectionFooter, 0));

    ASSERT_TRUE(tap(*findTag(5)));
    EXPECT_THAT(grid->selected, ElementsAre(4));
    EXPECT_TRUE(view->cellForItem(IndexPath::forItem(4, 0))->isSelected());

    grid->items = 60;
    view->reloadData();
    settle();
    // Read after the larger screenful has been laid out, so that the comparison below covers the
    // cells made by scrolling alone.
    const int before = cellsMade;
    dragTo(*view, {0, 106 * 10});
    EXPECT_EQ(view->indexPathsForVisibleItems().front(), IndexPath::forItem(30, 0));
    EXPECT_LE(cellsMade, before + 3);
    view->scrollToItem(IndexPath::forItem(99, 0), CollectionViewScrollPosition::Top, false);
    EXPECT_EQ(view->contentOffset().y, 106 * 10) << "no such item";
}

// A sideways strip taller than its items holds one item per line: every item sits at the same
// height, the one on the last line too, whatever the number of items.
TEST_F(ListTest, FlowLayoutKeepsSingleItemLinesInOneRow)
{
    CollectionViewFlowLayout layout;
    // Scrolling sideways makes each line a column, so minimumLineSpacing separates neighbours
    // along x. Two items in a column would need 58 + 10 + 58 = 126 points, more than the strip's
    // 65, hence one per line.
    layout.scrollDirection = CollectionViewFlowLayout::ScrollDirection::Horizontal;
    layout.itemSize = {41, 58};
    layout.minimumInteritemSpacing = 10;
    layout.minimumLineSpacing = 10;
    layout.sectionInset = {0, 20, 0, 20};
    for (const long items : {2L, 3L, 6L}) {
        SCOPED_TRACE(items);
        auto grid = std::make_shared<ListGrid>();
        grid->items = items;
        auto view = std::make_shared<CollectionView>(Rect{0, 0, 320, 65}, layout);
        view->registerCell("item", [](const std::string& id) { return std::make_shared<CollectionViewCell>(id); });
        view->setDataSource(grid);
        view->setDelegate(grid);
        root->view()->addSubview(view);
        settle();
        // Columns start every 41 + 10 = 51 points after the left inset of 20, and the spare height
        // is halved: (65 - 58) / 2 = 3.5.
        for (long item = 0; item < items; ++item)
            EXPECT_EQ(*view->frameForItem(IndexPath::forItem(item, 0)), Rect(20 + 51.0 * double(item), 3.5, 41, 58)) << item;
        view->removeFromSuperview();
    }
}

TEST_F(ListTest, APagingScrollViewSettlesOnAPage)
{
    struct Pages : ScrollViewDelegate {
        std::vector<double> ends;
        int scrolls = 0;
        void scrollViewDidScroll(ScrollView&) override { ++scrolls; }
        void scrollViewDidEndDecelerating(ScrollView& s) override { ends.push_back(s.contentOffset().x); }
    };
    auto pages = std::make_shared<Pages>();
    auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 320, 200});
    scroll->setPagingEnabled(true);
    scroll->setContentSize({320 * 4, 200});
    scroll->setDelegate(pages);
    root->view()->addSubview(scroll);

    // 200 of 320 points is past the middle, so the view goes on to 320. The drag to 400 is a
    // quarter of a page further and falls back. The flick covers just 60 points, less than that
    // drag, so it is the velocity that carries it to 640.
    dragTo(*scroll, {200, 0});
    EXPECT_EQ(scroll->contentOffset(), Point(320, 0));
    dragTo(*scroll, {400, 0});
    EXPECT_EQ(scroll->contentOffset(), Point(320, 0)) << "less than half a page goes back";
    flick(*scroll, {-60, 0});
    EXPECT_EQ(scroll->contentOffset(), Point(640, 0)) << "a flick turns the page";
    EXPECT_THAT(pages->ends, ElementsAre(320, 320, 640));

    // The counter restarts to hold the animation's steps alone. An animated call leaves the offset
    // as it was until time advances, and the extra 0.05 takes the clock past the end.
    pages->scrolls = 0;
    scroll->setContentOffset({0, 0}, true);
    EXPECT_EQ(scroll->contentOffset(), Point(640, 0));
    advance(ScrollView::kAnimationDuration + 0.05);
    EXPECT_EQ(scroll->contentOffset(), Point(0, 0));
    EXPECT_GT(pages->scrolls, 10) << "the animation reports each step";
}

TEST_F(ListTest, DefaultModeTimersDoNotFireWhileAScrollViewIsDraggedOrDecelerating)
{
    // Samples the tick count and the loop's mode at scroll callbacks that arrive during a drag or
    // deceleration. The ticks pointer is dereferenced there, so it must be set before the view
    // moves.
    struct Watch : ScrollViewDelegate {
        const int* ticks = nullptr;
        std::vector<int> ticksWhileMoving;
        std::vector<foundation::RunLoop::Mode> modes;
        void scrollViewDidScroll(ScrollView& s) override
        {
            if (s.isDragging() || s.isDecelerating()) {
                ticksWhileMoving.push_back(*ticks);
                modes.push_back(foundation::RunLoop::main().mode());
            }
        }
    };
    int ticks = 0, commonTicks = 0;
    auto watch = std::make_shared<Watch>();
    watch->ticks = &ticks;
    auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 320, 200});
    scroll->setContentSize({320, 5000});
    scroll->setDelegate(watch);
    root->view()->addSubview(scroll);
    // Both timers have the same period and differ in how they are scheduled: the first is tied to
    // the loop's default mode, the second also fires while the loop is tracking. A period of 0.02
    // gives five ticks in 0.1 seconds.
    auto tick = foundation::Timer::scheduledInDefaultMode(0.02, true, [&](foundation::Timer&) { ++ticks; });
    auto common = foundation::Timer::scheduled(0.02, true, [&](foundation::Timer&) { ++commonTicks; });

    advance(0.1);
    const int before = ticks, commonBefore = commonTicks;
    EXPECT_EQ(before, 5);
    flick(*scroll, {0, -300});
    EXPECT_GT(scroll->contentOffset().y, 300) << "the content decelerated past the finger";
    ASSERT_GT(watch->ticksWhileMoving.size(), 10u);
    // The count never goes down, so if the first and last samples both equal before, those in
    // between do too.
    EXPECT_EQ(watch->ticksWhileMoving.front(), before);
    EXPECT_EQ(watch->ticksWhileMoving.back(), before) << "no tick while dragged or decelerating";
    EXPECT_THAT(watch->modes, ::testing::Each(foundation::RunLoop::Mode::Tracking));
    EXPECT_GT(commonTicks, commonBefore + 10) << "other timers keep firing";
    EXPECT_EQ(foundation::RunLoop::main().mode(), foundation::RunLoop::Mode::Default);
    const int after = ticks;
    advance(0.1);
    EXPECT_EQ(ticks, after + 5) << "ticks resume at rest";

    // A plain drag without velocity, and a scroll view that goes away in the middle of one.
    drag(*scroll, {0, -40});
    EXPECT_EQ(foundation::RunLoop::main().mode(), foundation::RunLoop::Mode::Default);
    scroll->setDelegate(nullptr);
    scroll->removeFromSuperview();
    auto second = std::make_shared<ScrollView>(Rect{0, 0, 320, 200});
    second->setContentSize({320, 5000});
    root->view()->addSubview(second);
    // This drag returns while the view is still decelerating, whereas the loop was back in its
    // default mode after flick(). The view is then taken out of the tree and released in
    // mid-movement, so leaving tracking cannot wait for the deceleration to end.
    dragAtVelocity(*second, {100, 150}, {0, -2000}, 4);
    EXPECT_TRUE(second->isDecelerating());
    EXPECT_EQ(foundation::RunLoop::main().mode(), foundation::RunLoop::Mode::Tracking);
    second->removeFromSuperview();
    second.reset();
    EXPECT_EQ(foundation::RunLoop::main().mode(), foundation::RunLoop::Mode::Default)
        << "a scroll view that goes away lets the loop out of tracking";
    // The callbacks hold references to the local counters, so a repeating timer left running on
    // the loop would write to variables that are gone.
    tick->invalidate();
    common->invalidate();
}

TEST_F(ListTest, ObserversSeeOffsetSizeAndFrameAndZoomScalesTheZoomView)
{
    struct Zoom : ScrollViewDelegate {
        std::shared_ptr<View> photo = std::make_shared<View>(Rect{0, 0, 320, 240});
        std::vector<double> ended;
        std::shared_ptr<View> viewForZooming(ScrollView&) override { return photo; }
        void scrollViewDidEndZooming(ScrollView&, View*, double scale) override { ended.push_back(scale); }
    };
    auto zoom = std::make_shared<Zoom>();
    auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 320, 240});
    scroll->setDelegate(zoom);
    scroll->addSubview(zoom->photo);
    scroll->setMinimumZoomScale(1);
    scroll->setMaximumZoomScale(2.5);
    root->view()->addSubview(scroll);

    std::vector<std::string> seen;
    const int owner = 0;
    // The key is captured by value because the loop variable changes with each pass. The address
    // of owner ties the three observers together, so that one removeObservers() call drops them
    // all.
    for (const char* key : {"contentOffset", "contentSize", "frame"})
        scroll->addObserver(key, [&seen, key](View&) { seen.push_back(key); }, &owner);

    // Capped at 2.5, the scale turns the 320 by 240 photo into 800 by 600. The delegate is told
    // the capped scale, not the 3 asked for.
    scroll->pinchToScale(3);
    EXPECT_EQ(scroll->zoomScale(), 2.5) << "at most the maximum";
    EXPECT_EQ(scroll->contentSize(), Size(800, 600));
    EXPECT_EQ(zoom->photo->frame(), Rect(0, 0, 800, 600));
    EXPECT_THAT(zoom->ended, ElementsAre(2.5));
    // A 160 by 120 rectangle fills the 320 by 240 view at scale 2, within the limits.
    scroll->zoomToRect({0, 0, 160, 120}, false);
    EXPECT_EQ(scroll->zoomScale(), 2);
    EXPECT_EQ(scroll->contentOffset(), Point(0, 0));
    scroll->setFrame({0, 0, 300, 200});
    // The two zooms give two pairs, size before offset, and the new frame adds a single entry of
    // its own.
    EXPECT_THAT(seen, ElementsAre("contentSize", "contentOffset", "contentSize", "contentOffset", "frame"));

    scroll->removeObservers(&owner);
    scroll->setContentOffset({10, 10});
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(ListTest, PullingPastTheThresholdRefreshesOnce)
{
    auto rows = std::make_shared<Rows>(std::vector<long>{30});
    auto table = makeTable(rows);
    auto refresh = std::make_shared<RefreshControl>();
    int refreshes = 0;
    refresh->addAction(ControlEvent::ValueChanged, [&](Control&) { ++refreshes; });
    table->addSubview(refresh);
    EXPECT_EQ(refresh->frame(), Rect(0, -60, 320, 60));

    // A pull of 50 springs back without refreshing, while one of 150 is enough, and its action has
    // already run when drag() returns.
    drag(*table, {0, 50});
    advance(1);
    EXPECT_EQ(refreshes, 0) << "not far enough";
    EXPECT_EQ(table->contentOffset().y, 0);

    drag(*table, {0, 150});
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(refresh->isRefreshing());
    // While refreshing, the table rests at -60 instead of 0, which keeps the control's 60 points
    // in view. Ending the refresh gives the inset back, and the offset follows within the second.
    advance(1);
    EXPECT_EQ(table->contentOffset().y, -60) << "room for the control";

    refresh->endRefreshing();
    advance(1);
    EXPECT_EQ(table->contentInset().top, 0);
    EXPECT_EQ(table->contentOffset().y, 0);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(ListTest, ARefreshThatEndsWhileTheFingerHoldsStartsNoOtherUntilTheNextPull)
{
    auto rows = std::make_shared<Rows>(std::vector<long>{30});
    auto table = makeTable(rows);
    auto refresh = std::make_shared<RefreshControl>();
    int refreshes = 0;
    // The answer comes at once, while the finger is still pulling.
    refresh->addAction(ControlEvent::ValueChanged, [&](Control&) {
        ++refreshes;
        // Called inside the callback that reports the refresh, with the pull still past the
        // threshold. A control that looked at nothing but isRefreshing() could start another at
        // the next move of the same drag.
        refresh->endRefreshing();
    });
    table->addSubview(refresh);

    drag(*table, {0, 200});
    advance(1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(refresh->isRefreshing());

    drag(*table, {0, 200});
    EXPECT_EQ(refreshes, 2) << "a new pull refreshes again";
}

} // namespace
