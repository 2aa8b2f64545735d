/*
 * Checks selection in a collection view, both by taps and from code. The cells and the delegate
 * write to one shared log, so a test can compare the exact order of cell changes and delegate
 * calls. A tap goes through the driver to a cell found by its tag, then through the delegate's two
 * questions, to the cell's state and the delegate's notices. Selection from code changes the cells
 * but calls no delegate method.
 */
#include "platform/kit/ViewController.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <set>

using namespace kit;
using namespace kit::testing;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

using Log = std::vector<std::string>;

// A cell that writes every change of its state to the log, named by its item (its tag - 1).
class LoggedCell : public CollectionViewCell {
public:
    LoggedCell(std::string identifier, std::shared_ptr<Log> log) : CollectionViewCell(std::move(identifier)), log_(std::move(log)) {}

    void setSelected(bool selected) override
    {
        // Compares before the base class stores the new value; afterwards the two would be equal
        // and nothing would be logged. Setting the same value again is left out of the log, so the
        // expected lists hold real changes only.
        if (selected != isSelected())
            write(selected ? "selected" : "unselected");
        CollectionViewCell::setSelected(selected);
    }
    void setHighlighted(bool highlighted) override
    {
        if (highlighted != isHighlighted())
            write(highlighted ? "highlighted" : "unhighlighted");
        CollectionViewCell::setHighlighted(highlighted);
    }

private:
    // The tag is the item plus 1, so tag 4 is written as item 3.
    void write(const std::string& what) { log_->push_back(what + " " + std::to_string(tag() - 1)); }

    std::shared_ptr<Log> log_;
};

// Six items of 100 x 100 whose delegate writes its calls to the same log as the cells.
class Grid : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    long numberOfItems(CollectionView&, long) override { return 6; }
    std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& view, const IndexPath& p) override
    {
        auto cell = view.dequeueReusableCell("item", p);
        // The tag is set each time a cell is handed out, because a reused cell may carry the tag
        // of another item. Counting from 1 keeps 0 from standing for an item.
        cell->setTag(int(p.item()) + 1);
        return cell;
    }
    bool shouldHighlightItem(CollectionView&, const IndexPath& p) override
    {
        // The question is logged before it is answered, so a refusal shows up in the log as well.
        write("shouldHighlight", p);
        return !refuseHighlight.count(p.item());
    }
    bool shouldSelectItem(CollectionView&, const IndexPath& p) override
    {
        write("shouldSelect", p);
        return !refuseSelect.count(p.item());
    }
    void didSelectItem(CollectionView&, const IndexPath& p) override { write("didSelect", p); }
    void didDeselectItem(CollectionView&, const IndexPath& p) override { write("didDeselect", p); }

    // makeView hands this same log to the cells; with a log of their own the order between cells
    // and delegate would be lost.
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::set<long> refuseHighlight;
    std::set<long> refuseSelect;

private:
    void write(const std::string& call, const IndexPath& p) { log->push_back(call + " " + std::to_string(p.item())); }
};

class CollectionSelectionTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        root = std::make_shared<ViewController>();
        show(root, {320, 480});
    }

    std::shared_ptr<CollectionView> makeView(const std::shared_ptr<Grid>& grid)
    {
        CollectionViewFlowLayout layout;
        layout.itemSize = {100, 100};
        auto view = std::make_shared<CollectionView>(Rect{0, 0, 320, 480}, layout);
        // The maker keeps its own shared reference to the log, so cells can write to it for as
        // long as they exist.
        view->registerCell("item", [log = grid->log](const std::string& id) { return std::make_shared<LoggedCell>(id, log); });
        view->setDataSource(grid);
        view->setDelegate(grid);
        root->view()->addSubview(view);
        // The cells must exist before a test looks for them by tag or asks the view for them.
        settle();
        return view;
    }

    // The items whose cells show selected, and whether any cell still shows highlighted.
    static std::vector<long> selectedCells(CollectionView& view, bool* anyHighlighted)
    {
        std::vector<long> items;
        *anyHighlighted = false;
        for (long i = 0; i < 6; ++i) {
            // The cell is used without a check for null, so each of the six items must have a cell
            // when this is called.
            auto cell = view.cellForItem(IndexPath::forItem(i, 0));
            if (cell->isSelected())
                items.push_back(i);
            *anyHighlighted = *anyHighlighted || cell->isHighlighted();
        }
        return items;
    }

    std::shared_ptr<ViewController> root;
};

TEST_F(CollectionSelectionTest, TapsHighlightThenSelectAndTellTheDelegateInOrder)
{
    struct Case {
        const char* what;
        bool multiple;
        std::set<long> refuseHighlight;
        std::set<long> refuseSelect;
        std::vector<long> taps;
        Log lastTap; // what the last tap did, in order
        std::vector<long> selected;
    };
    // In single selection the old item goes first: its cell changes, didDeselect follows, and then
    // the new item does the same. Tapping the selected item again changes no cell, yet didSelect
    // is still sent. In multiple selection the second tap on an item takes it out. Refusing the
    // highlight ends the tap before shouldSelect is asked, while refusing the selection comes
    // after the highlight has been shown and taken back.
    const Case cases[] = {
        {"a tap highlights the cell while the finger is down, then selects", false, {}, {}, {1},
            {"shouldHighlight 1", "highlighted 1", "unhighlighted 1", "shouldSelect 1", "selected 1", "didSelect 1"}, {1}},
        {"the next tap deselects the item selected before", false, {}, {}, {1, 3},
            {"shouldHighlight 3", "highlighted 3", "unhighlighted 3", "shouldSelect 3", "unselected 1", "didDeselect 1",
                "selected 3", "didSelect 3"},
            {3}},
        {"tapping the selected item again keeps it selected", false, {}, {}, {1, 1},
            {"shouldHighlight 1", "highlighted 1", "unhighlighted 1", "shouldSelect 1", "didSelect 1"}, {1}},
        {"multiple selection adds items", true, {}, {}, {1, 3},
            {"shouldHighlight 3", "highlighted 3", "unhighlighted 3", "shouldSelect 3", "selected 3", "didSelect 3"}, {1, 3}},
        {"multiple selection deselects a selected item", true, {}, {}, {1, 3, 1},
            {"shouldHighlight 1", "highlighted 1", "unhighlighted 1", "shouldSelect 1", "unselected 1", "didDeselect 1"}, {3}},
        {"a should-select that says no leaves the selection as it was", false, {}, {3}, {1, 3},
            {"shouldHighlight 3", "highlighted 3", "unhighlighted 3", "shouldSelect 3"}, {1}},
        {"an item that may not highlight is not selected either", false, {3}, {}, {1, 3}, {"shouldHighlight 3"}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto grid = std::make_shared<Grid>();
        grid->refuseHighlight = c.refuseHighlight;
        grid->refuseSelect = c.refuseSelect;
        auto view = makeView(grid);
        view->setAllowsMultipleSelection(c.multiple);
        for (std::size_t i = 0; i < c.taps.size(); ++i) {
            // The earlier taps only build up the starting state. Clearing the log just before the
            // last one leaves what that tap did: for taps {1, 3, 1} the third alone is compared.
            if (i + 1 == c.taps.size())
                grid->log->clear();
            ASSERT_TRUE(tap(*findTag(int(c.taps[i]) + 1)));
        }
        EXPECT_THAT(*grid->log, ElementsAreArray(c.lastTap));
        std::vector<IndexPath> paths;
        for (long item : c.selected)
            paths.push_back(IndexPath::forItem(item, 0));
        // The view's own list and the state of the cells are checked apart, since one could change
        // without the other.
        EXPECT_THAT(view->indexPathsForSelectedItems(), ElementsAreArray(paths));
        bool anyHighlighted = false;
        EXPECT_THAT(selectedCells(*view, &anyHighlighted), ElementsAreArray(c.selected));
        EXPECT_FALSE(anyHighlighted);
        // Takes the grid off the screen, so that findTag in the next case finds the new cells and
        // not these, which have the same tags.
        view->removeFromSuperview();
    }
}

TEST_F(CollectionSelectionTest, SelectionInCodeTellsNobodyAndIgnoresMissingItems)
{
    auto grid = std::make_shared<Grid>();
    auto view = makeView(grid);
    view->setAllowsSelection(false);
    // Tag 3 is item 2.
    ASSERT_TRUE(tap(*findTag(3)));
    EXPECT_THAT(view->indexPathsForSelectedItems(), IsEmpty()) << "taps select nothing when selection is off";
    // Drops whatever the tap wrote, so the lists below hold only what the calls from code did.
    grid->log->clear();

    // Selection is still switched off for taps; calls from code work all the same.
    view->selectItem(IndexPath::forItem(2, 0), false, CollectionViewScrollPosition::None);
    view->selectItem(IndexPath::forItem(4, 0), false, CollectionViewScrollPosition::None);
    // The items are 0 to 5 in section 0, so item 6 and section 1 do not exist. Both calls are
    // ignored and must not clear the selected item 4 either.
    view->selectItem(IndexPath::forItem(6, 0), false, CollectionViewScrollPosition::None);
    view->selectItem(IndexPath::forItem(0, 1), false, CollectionViewScrollPosition::None);
    // Only cell changes appear: neither shouldSelect nor didSelect is sent for a selection made in
    // code. The second call replaces item 2 with item 4, as in single selection by tap.
    EXPECT_THAT(*grid->log, ElementsAreArray(Log{"selected 2", "unselected 2", "selected 4"}));
    EXPECT_THAT(view->indexPathsForSelectedItems(), ElementsAreArray({IndexPath::forItem(4, 0)}));

    view->setAllowsMultipleSelection(true);
    // With multiple selection on, item 1 joins item 4, and so no "unselected 4" is logged until
    // the next call.
    view->selectItem(IndexPath::forItem(1, 0), false, CollectionViewScrollPosition::None);
    view->deselectItem(IndexPath::forItem(4, 0), false);
    EXPECT_THAT(view->indexPathsForSelectedItems(), ElementsAreArray({IndexPath::forItem(1, 0)}));
    // No index path means select nothing, which clears the whole selection.
    view->selectItem(std::nullopt, false, CollectionViewScrollPosition::None);
    EXPECT_THAT(view->indexPathsForSelectedItems(), IsEmpty());
    EXPECT_THAT(*grid->log, ElementsAreArray(Log{"selected 2", "unselected 2", "selected 4", "selected 1",
                                "unselected 4", "unselected 1"}));

    // Makes a selection for reloadData to drop; without it the checks below would pass on a view
    // that had nothing selected.
    view->selectItem(IndexPath::forItem(5, 0), false, CollectionViewScrollPosition::None);
    view->reloadData();
    settle();
    EXPECT_THAT(view->indexPathsForSelectedItems(), IsEmpty()) << "new data, no selection";
    // The cell is fetched again after the reload, since it may be another object than before, and
    // it must not show the old state.
    EXPECT_FALSE(view->cellForItem(IndexPath::forItem(5, 0))->isSelected());
}

} // namespace
