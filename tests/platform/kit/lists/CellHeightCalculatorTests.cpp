/*
 * Checks how a table works out a cell's height from its constraints, and the fitting height of a
 * plain view on which no table is involved. The expected heights are sums of fixed distances and
 * of label heights measured on separate labels. For tables the height helper fills in a template
 * cell and counts each time it does so, which shows whether an answer was worked out anew or came
 * from the cache.
 */
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

using namespace kit;
using namespace kit::testing;

namespace {

// A title over a wrapping body: title top = content top + 15; body top = title bottom + 12,
// body bottom = content bottom - 12; both 15 points in from the sides.
class TitledCell : public TableViewCell {
public:
    TitledCell(TableViewCellStyle style, std::string identifier) : TableViewCell(style, std::move(identifier))
    {
        title = std::make_shared<Label>();
        body = std::make_shared<Label>();
        // Zero lines means no limit, so the body wraps and its height depends on the width.
        body->setNumberOfLines(0);
        contentView()->addSubview(title);
        contentView()->addSubview(body);
        title->makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(*contentView()).offset(15);
            make.left().equalTo(*contentView()).offset(15);
            make.right().equalTo(*contentView()).offset(-15);
        });
        body->makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(*title, LayoutAttribute::Bottom).offset(12);
            make.left().right().equalTo(*contentView()).inset(15);
            // Closes the chain from the top of the content to its bottom through both labels; the
            // height of the cell follows from this chain. Offsets at the bottom and right are
            // negative because they point inwards.
            make.bottom().equalTo(*contentView()).offset(-12);
        });
    }

    std::shared_ptr<Label> title;
    std::shared_ptr<Label> body;
};

const std::string kShortBody = "One line";
const std::string kLongBody = "A body long enough to wrap over several lines at the width of a phone's table, "
                              "and then some more words so that it surely takes three or four lines.";

// Measures a fresh label outside any cell, so the expected values do not come from the calculation
// under test.
double naturalHeight(const std::string& text, int lines, double width)
{
    Label label;
    label.setNumberOfLines(lines);
    label.setText(text);
    return label.sizeThatFits({width, 0}).height;
}

class CellHeightCalculatorTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        table = std::make_shared<TableView>(Rect{0, 0, 320, 480}, TableViewStyle::Plain);
        table->registerClass<TitledCell>("titled");
    }

    // Heights through the calculator, counting the configurations and keeping the cells seen.
    double height(const IndexPath& path, const std::string& body, const std::string& identifier = "titled")
    {
        return table->heightForCellWithIdentifier(identifier, path, [&](TableViewCell& cell) {
            ++configured;
            seen.push_back(&cell);
            // The cast is to a reference, so a cell of another class throws std::bad_cast instead
            // of being filled in wrongly.
            auto& titled = dynamic_cast<TitledCell&>(cell);
            titled.title->setText("Title");
            titled.body->setText(body);
        });
    }

    std::shared_ptr<TableView> table;
    int configured = 0;
    // Plain pointers that own nothing; they serve to tell whether two calls were given the same
    // cell.
    std::vector<TableViewCell*> seen;
};

TEST_F(CellHeightCalculatorTest, HeightIsTheConstraintsSumWithWrappedLabels)
{
    const struct {
        const char* name;
        std::string body;
        double width;
    } cases[] = {{"short", kShortBody, 320}, {"long", kLongBody, 320}, {"long, narrow", kLongBody, 200}};
    // Each case asks for a new row, so no case can get the cached height of the one before.
    long row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        table->setFrame({0, 0, c.width, 480});
        const double expected =
            15 + naturalHeight("Title", 1, c.width - 30) + 12 + naturalHeight(c.body, 0, c.width - 30) + 12;
        EXPECT_NEAR(height({0, row++}, c.body), expected, 0.01);
    }
    // Section 1 has not been asked for yet, so both heights are worked out anew, at the width of
    // 200 left by the last case.
    EXPECT_GT(height({1, 0}, kLongBody), height({1, 1}, kShortBody) + 10) << "the body wraps";
}

TEST_F(CellHeightCalculatorTest, OneHiddenTemplateAndAnAnswerCachedPerRow)
{
    const double first = height({0, 0}, kLongBody);
    height({0, 1}, kShortBody);
    ASSERT_EQ(configured, 2);
    EXPECT_EQ(seen[0], seen[1]) << "one template cell per identifier";
    EXPECT_EQ(seen[0]->superview(), nullptr) << "the template is not in the table";
    EXPECT_EQ(table->dequeueReusableCell("titled"), nullptr) << "nor in its reuse pool";

    // Asks for the same row with a shorter body on purpose: only an answer from the cache can
    // still equal the first height.
    EXPECT_EQ(height({0, 0}, kShortBody), first) << "a cached row is not configured again";
    EXPECT_EQ(configured, 2);

    table->reloadData();
    // The same request now gives the lower height of the short body, and the configuration count
    // goes up by one.
    EXPECT_LT(height({0, 0}, kShortBody), first) << "reloadData drops the cache";
    EXPECT_EQ(configured, 3);

    table->setFrame({0, 0, 200, 480});
    height({0, 0}, kShortBody);
    EXPECT_EQ(configured, 4) << "a new width drops the cache";
}

TEST_F(CellHeightCalculatorTest, UnknownIdentifierGivesZero)
{
    // With no cell registered there is nothing to fill in, so the result is 0 and the callback
    // does not run.
    EXPECT_EQ(height({0, 0}, kLongBody, "unregistered"), 0);
    EXPECT_EQ(configured, 0);
    // The identifier is registered this time, but its maker gives no cell; the height is 0 again,
    // and the empty callback is not called.
    table->registerCell("empty", [](const std::string&) { return nullptr; });
    EXPECT_EQ(table->heightForCellWithIdentifier("empty", {0, 0}, {}), 0);
}

TEST(FittingHeightTest, TiesStretchersAndUntiedViews)
{
    // The parent gets the label before the caller adds constraints, so these can tie it to the
    // parent.
    auto makeLabel = [](View& parent, const std::string& text) {
        auto label = std::make_shared<Label>();
        label->setText(text);
        parent.addSubview(label);
        return label;
    };
    const double line = naturalHeight("Text", 1, 300);

    // No tie to the bottom: the lowest bottom of the subviews.
    auto untied = std::make_shared<View>(Rect{5, 6, 300, 500});
    makeLabel(*untied, "Text")->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(*untied).offset(10);
        make.left().right().equalTo(*untied);
    });
    EXPECT_NEAR(untied->fittingHeightForWidth(300), 10 + line, 0.01);
    EXPECT_EQ(untied->frame(), Rect(5, 6, 300, 500)) << "the frame is left as it was";

    // A background pinned to every edge follows the view and does not count; a view tied to the
    // bottom only needs its own height and distance.
    auto tied = std::make_shared<View>(Rect{0, 0, 300, 500});
    auto background = std::make_shared<View>();
    tied->addSubview(background);
    // Gives four constraints, one for each edge. If this view counted, its bottom would follow
    // whatever height the parent already has.
    background->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(*tied); });
    makeLabel(*tied, "Text")->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(*tied).offset(8);
        make.left().right().equalTo(*tied);
        make.bottom().equalTo(*tied).offset(-20);
    });
    EXPECT_NEAR(tied->fittingHeightForWidth(300), 8 + line + 20, 0.01);
    // This label has no tie to the top, so it asks for its own height plus its distance from the
    // bottom: 100 + 5 = 105. That is more than the first label needs, and the larger need decides.
    makeLabel(*tied, "Text")->makeConstraints([&](ConstraintMaker& make) {
        make.left().right().equalTo(*tied);
        make.height().equalTo(100);
        make.bottom().equalTo(*tied).offset(-5);
    });
    EXPECT_NEAR(tied->fittingHeightForWidth(300), 105, 0.01);
    // Measuring must leave the view's constraints as they were, so all four edges are still tied.
    EXPECT_EQ(background->constraints().size(), 4u) << "the ties are back";
}

} // namespace
