/*
 * Checks a search bar that takes over its screen while it is being edited. One recorder plays
 * every role: it hears the search events, fills the results table, notes selections and remains
 * the bar's own delegate. Typing makes the controller ask the recorder about the new text; the
 * recorder prepares rows for it, and its answer decides whether the table reloads. A search ends
 * by the cancel button or by a tap on the dimmed screen.
 */
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/overlays/SearchDisplayController.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/kit/text/TextField.h"

#include <gmock/gmock.h>

using namespace kit;
using namespace kit::testing;
using ::testing::ElementsAre;

namespace {

// Records what the search presentation tells it and serves `rows` as the results.
class Recorder : public SearchDisplayDelegate, public TableViewDataSource, public TableViewDelegate, public SearchBarDelegate {
public:
    void searchDisplayControllerWillBeginSearch(SearchDisplayController&) override { events.push_back("willBegin"); }
    void searchDisplayControllerDidBeginSearch(SearchDisplayController&) override { events.push_back("didBegin"); }
    void searchDisplayControllerWillEndSearch(SearchDisplayController&) override { events.push_back("willEnd"); }
    void searchDisplayControllerDidEndSearch(SearchDisplayController&) override { events.push_back("didEnd"); }
    bool shouldReloadTableForSearchString(SearchDisplayController&, const std::string& text) override
    {
        asked.push_back(text);
        // The rows change even when the answer is false, so a table that was not reloaded is out
        // of step with its data until someone reloads it.
        rows = {text + " 1", text + " 2"};
        return reloads;
    }
    long numberOfRows(TableView&, long) override { return long(rows.size()); }
    std::shared_ptr<TableViewCell> cellForRow(TableView&, const IndexPath& p) override
    {
        auto cell = std::make_shared<TableViewCell>();
        cell->textLabel()->setText(rows[std::size_t(p.row)]);
        return cell;
    }
    void didSelectRow(TableView&, const IndexPath& p) override { selected.push_back(rows[std::size_t(p.row)]); }
    void searchBarTextDidChange(SearchBar&, const std::string& text) override { barTexts.push_back(text); }

    bool reloads = true;
    std::vector<std::string> events;
    std::vector<std::string> asked;
    std::vector<std::string> rows;
    std::vector<std::string> selected;
    std::vector<std::string> barTexts;
};

class SearchDisplayTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        screen = std::make_shared<ViewController>();
        bar = std::make_shared<SearchBar>(Rect{0, 20, 320, 44});
        // Set before the search controller takes hold of the bar, so the tests can show that this
        // delegate still hears text changes afterwards.
        bar->setDelegate(recorder);
        screen->view()->addSubview(bar);
        search = SearchDisplayController::create(bar, screen);
        search->setDelegate(recorder);
        search->setSearchResultsDataSource(recorder);
        search->setSearchResultsDelegate(recorder);
        show(screen, {320, 480});
    }

    void begin()
    {
        // A failed ASSERT leaves only this helper, so the calling test goes on and its own checks
        // fail too.
        ASSERT_TRUE(tap(*bar->searchField()));
        settle();
    }

    bool resultsShow() const { return isVisible(*search->searchResultsTableView()); }

    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<ViewController> screen;
    std::shared_ptr<SearchBar> bar;
    std::shared_ptr<SearchDisplayController> search;
};

TEST_F(SearchDisplayTest, ASearchBeginsOnEditingAsksOnEachChangeAndEndsOnCancel)
{
    begin();
    EXPECT_THAT(recorder->events, ElementsAre("willBegin", "didBegin"));
    EXPECT_TRUE(search->isActive());
    EXPECT_TRUE(isVisible(*search->cancelButton())) << "the cancel button shows while searching";
    EXPECT_FALSE(resultsShow()) << "no results table for an empty text";

    ASSERT_TRUE(type("北"));
    // The typed character is appended, which makes the second question the whole text and not just
    // the new character.
    ASSERT_TRUE(type("京"));
    settle();
    EXPECT_THAT(recorder->asked, ElementsAre("北", "北京"));
    EXPECT_THAT(recorder->barTexts, ElementsAre("北", "北京")) << "the bar's own delegate still hears";
    ASSERT_TRUE(resultsShow());
    // The bar ends at 20 + 44 = 64, which leaves 480 - 64 = 416 points for the results.
    EXPECT_EQ(search->searchResultsTableView()->frame(), (Rect{0, 64, 320, 416})) << "laid over the screen below the bar";
    ASSERT_NE(findText("北京 2"), nullptr);
    ASSERT_TRUE(tapText("北京 2"));
    EXPECT_THAT(recorder->selected, ElementsAre("北京 2"));

    ASSERT_TRUE(tap(*search->cancelButton()));
    settle();
    EXPECT_THAT(recorder->events, ElementsAre("willBegin", "didBegin", "willEnd", "didEnd"));
    EXPECT_FALSE(search->isActive());
    // Cancelling also clears the typed text, so a later search would start empty.
    EXPECT_EQ(bar->text(), "");
    EXPECT_FALSE(isVisible(*search->cancelButton()));
    // The table is taken out of the view tree, but the controller still hands it out.
    EXPECT_EQ(search->searchResultsTableView()->superview(), nullptr);
    EXPECT_EQ(findText("北京 1"), nullptr);
}

TEST_F(SearchDisplayTest, ADelegateThatDeclinesReloadsItselfLater)
{
    recorder->reloads = false;
    begin();
    ASSERT_TRUE(type("a"));
    settle();
    // The recorder already holds this row at this point; it is missing only because the answer was
    // false.
    EXPECT_EQ(findText("a 1"), nullptr) << "the table was not reloaded";
    search->searchResultsTableView()->reloadData();
    settle();
    EXPECT_NE(findText("a 1"), nullptr);
}

TEST_F(SearchDisplayTest, ATapOnTheDimmedScreenEndsTheSearch)
{
    begin();
    // Well below the bar, which ends at 64. No text was typed, so no results table covers the
    // dimmed area and takes the tap.
    tapAt({160, 300});
    settle();
    EXPECT_FALSE(search->isActive());
    EXPECT_THAT(recorder->events, ElementsAre("willBegin", "didBegin", "willEnd", "didEnd"));
    recorder->events.clear();
    // The search has already ended, so this call must change nothing and must not repeat the end
    // events.
    search->setActive(false);
    EXPECT_TRUE(recorder->events.empty()) << "ending twice tells nothing";
}

} // namespace
