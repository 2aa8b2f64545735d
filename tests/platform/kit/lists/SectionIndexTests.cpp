/*
 * Checks the strip of section titles at a table's right edge: what a tap scrolls to, where the
 * strip sits, how a reload changes it and how much width it takes from the rows. The fixture shows
 * one plain table fed by a data source whose titles a test may replace, followed by reloadData()
 * and settle() to bring them on screen. Expected offsets build on the height of one section.
 */
#include "platform/kit/Label.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace kit;
using namespace kit::testing;
using ::testing::ElementsAre;

namespace {

// Five sections of ten 44-point rows under 28-point headers; the index lists them by letter,
// with an extra "#" that stands for the last section.
class Letters : public TableViewDataSource, public TableViewDelegate {
public:
    long numberOfSections(TableView&) override { return 5; }
    long numberOfRows(TableView&, long) override { return 10; }
    std::optional<std::string> titleForHeader(TableView&, long section) override
    {
        return std::string(1, char('A' + section));
    }
    std::vector<std::string> sectionIndexTitles(TableView&) override { return titles; }
    long sectionForSectionIndexTitle(TableView&, const std::string& title, long index) override
    {
        asked.push_back(title);
        // Titles other than "#" answer with their position in the index, which need not be a
        // section: "Z" at position 6 asks for section 6 in a table of five.
        return title == "#" ? 4 : index;
    }

    std::vector<std::string> titles{"A", "B", "C", "D", "E", "#", "Z"};
    std::vector<std::string> asked;
};

class SectionIndexTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        root = std::make_shared<ViewController>();
        show(root, {320, 480});
        table = std::make_shared<TableView>(Rect{0, 0, 320, 480}, TableViewStyle::Plain);
        table->setDataSource(letters);
        table->setDelegate(letters);
        root->view()->addSubview(table);
        settle();
    }

    std::vector<std::string> shownTitles() const
    {
        std::vector<Label*> labels;
        if (View* index = table->sectionIndexView())
            labels = findAllOf<Label>(index);
        // Sorted from top to bottom, since the order in which the labels are found need not be the
        // order on screen. Without an index view the result is empty.
        std::sort(labels.begin(), labels.end(), [](Label* a, Label* b) { return a->frame().minY() < b->frame().minY(); });
        std::vector<std::string> out;
        for (auto* label : labels)
            out.push_back(label->text());
        return out;
    }

    std::shared_ptr<ViewController> root;
    std::shared_ptr<Letters> letters = std::make_shared<Letters>();
    std::shared_ptr<TableView> table;
};

// A 28-point header and ten rows of 44 make 468.
constexpr double kSection = 28 + 10 * 44;

TEST_F(SectionIndexTest, ATapOnATitleScrollsItsSectionToTheTop)
{
    struct Case {
        const char* title;
        double offset;
    };
    // The content is 5 * 468 = 2340 high, so scrolling ends at 1860, short of the 1872 where the
    // last section starts.
    const double bottom = 5 * kSection - 480; // the last section cannot reach the top
    for (const Case& c : {Case{"B", kSection}, Case{"A", 0}, Case{"D", 3 * kSection}, Case{"#", bottom}, Case{"C", 2 * kSection}}) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(tapSectionIndexTitle(*table, c.title));
        EXPECT_EQ(table->contentOffset().y, c.offset);
    }
    EXPECT_THAT(letters->asked, ElementsAre("B", "A", "D", "#", "C"));

    // "Z" names no section of the table: the offset stays.
    ASSERT_TRUE(tapSectionIndexTitle(*table, "Z"));
    EXPECT_EQ(table->contentOffset().y, 2 * kSection);
    EXPECT_FALSE(tapSectionIndexTitle(*table, "Q"));
}

TEST_F(SectionIndexTest, TheIndexStaysAtTheRightEdgeInItsColoursWhileTheRowsScroll)
{
    table->setSectionIndexColor(Color::rgb(153, 153, 153));
    table->setSectionIndexBackgroundColor(Color::rgb(247, 247, 247));
    dragTo(*table, {0, 600});
    settle();
    View* index = table->sectionIndexView();
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(shownTitles(), letters->titles);
    EXPECT_EQ(index->frame().maxX(), 320);
    // The strip is a subview of the scrolling table, so to stay put on screen its y has to equal
    // the offset.
    EXPECT_EQ(index->frame().minY(), 600) << "follows the visible area";
    EXPECT_EQ(index->frame().height(), 480);
    EXPECT_EQ(index->backgroundColor(), Color::rgb(247, 247, 247));
    for (auto* label : findAllOf<Label>(index))
        EXPECT_EQ(label->textColor(), Color::rgb(153, 153, 153));
    EXPECT_EQ(table->subviews().back().get(), index) << "above the rows";
}

TEST_F(SectionIndexTest, ReloadingTakesTheNewTitlesAndNoTitlesRemoveTheIndex)
{
    // With two titles left, "C" moves to position 1, and the tap leads to the section whose header
    // reads "B".
    letters->titles = {"A", "C"};
    table->reloadData();
    settle();
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{"A", "C"}));
    ASSERT_TRUE(tapSectionIndexTitle(*table, "C"));
    EXPECT_EQ(table->contentOffset().y, kSection) << "the data source maps by position: C is the second";

    letters->titles.clear();
    table->reloadData();
    settle();
    EXPECT_EQ(table->sectionIndexView(), nullptr);
    EXPECT_TRUE(table->sectionIndexTitles().empty());
    EXPECT_FALSE(tapSectionIndexTitle(*table, "A"));
}

TEST_F(SectionIndexTest, TheRowsContentEndsWhereTheIndexBegins)
{
    // Looks the cell up on each call, since a reload may replace it. A missing cell gives -1,
    // which fails the comparison instead of dereferencing null.
    const auto contentWidth = [&] {
        auto cell = table->cellForRow({0, 0});
        return cell ? cell->contentView()->frame().width() : -1.0;
    };
    EXPECT_EQ(contentWidth(), 320 - TableView::kSectionIndexWidth) << "nothing of a row lies under the index";

    letters->titles.clear();
    table->reloadData();
    settle();
    EXPECT_EQ(contentWidth(), 320);
}

} // namespace
