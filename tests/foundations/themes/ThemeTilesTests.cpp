// The theme cell's tiles for each screen type, the theme section header, the count bar and the
// cover-flow strip of columns.
#include "foundations/themes/LumoColumnHeaderView.h"
#include "foundations/themes/LumoThemeCell.h"
#include "foundations/themes/LumoThemeCountHeaderView.h"
#include "foundations/themes/LumoThemeHeaderView.h"

#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoThemeConfig.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UILabelResize.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace kit::testing;
using graphics::Color;

namespace {

// The expected frames are worked out from this width, which SetUp() gives to the screen. Two tiles
// fill a line as 10 + 172.5 + 10 + 172.5 + 10 = 375, so the right one starts at 192.5.
constexpr double kW = 375;
// (375 - 30) / 2
constexpr double kTile = 172.5;
// A picture half as high as it is wide, then 10 free, a name of 14 and 10 more: 86.25 + 34 =
// 120.25.
constexpr double kThemeTileHeight = kTile / 2 + 34;
// The picture, 8 free, a teacher row of 24 and 5 below it: 86.25 + 37 = 123.25. The name lies on
// the picture and adds no height.
constexpr double kColumnTileHeight = kTile / 2 + 8 + 24 + 5;

// Names end in the index, so a tile can be traced back to its place in the list. The picture
// addresses are empty, which leaves the placeholders in view, and the teacher id is raw JSON so
// that a test can pass null or text.
LumoThemeCell::ThemeInfos topicals(int count, foundation::Json teacherId = 5)
{
    LumoThemeCell::ThemeInfos infos;
    for (int i = 0; i < count; ++i)
        infos.push_back(LumoThemeInfo::initWithDictionary({{"topicalId", 100 + i}, {"topicalName", "主题" + std::to_string(i)},
            {"smallIconUrl", ""}, {"teacherId", teacherId}, {"teacherName", "李老师"}, {"teacherHead", ""}}));
    return infos;
}

// Keeps the button's tag and the topical of each tap in order, so a test can check that the two
// belong together.
class Recorder : public LumoThemeCellDelegate {
public:
    void didClickThemeButton(kit::Button& button, const std::shared_ptr<LumoThemeInfo>& themeInfo) override
    {
        taps.push_back({button.tag(), themeInfo});
    }
    std::vector<std::pair<int, std::shared_ptr<LumoThemeInfo>>> taps;
};

// An otherwise empty screen in the app's background colour, used by showViews() to hold the views
// under test.
class Holder : public kit::ViewController {
public:
    void viewDidLoad() override { view()->setBackgroundColor(LumoKitStyle::kBackgroundColor); }
};

// The views of a kind inside a view, in drawing order; a button's own parts are not counted.
template <class T> std::vector<T*> descendantsOf(const kit::View& view)
{
    std::vector<T*> found;
    for (const auto& sub : view.subviews()) {
        if (auto* t = dynamic_cast<T*>(sub.get()))
            found.push_back(t);
        // The button itself has been taken above if it matches, but the search does not go into
        // it. Its inner label or picture would otherwise be counted with the tile's own.
        if (dynamic_cast<const kit::Button*>(sub.get()))
            continue;
        // The search also goes on inside a view that matched, so nested views of the same kind are
        // found, each after the one around it.
        for (auto* deeper : descendantsOf<T>(*sub))
            found.push_back(deeper);
    }
    return found;
}

// Gives a view's whole area in the coordinates of a view further up, so the checks do not depend
// on how many containers lie between them.
kit::Rect inView(const kit::View& view, const kit::View& ancestor)
{
    return view.convertRectTo(view.bounds(), &ancestor);
}

class ThemeTilesTest : public KitTest {
protected:
    // The base set-up runs first and the size is set after it, so this is the width that cells
    // built in the tests lay themselves out with.
    void SetUp() override
    {
        KitTest::SetUp();
        kit::Screen::main().setSize({kW, 667});
    }

    // Shows views one below the other at the top of a screen.
    void showViews(const std::vector<std::shared_ptr<kit::View>>& views, double top = 20)
    {
        holder_ = std::make_shared<Holder>();
        show(holder_, {kW, 667});
        double y = top;
        for (const auto& view : views) {
            // Only the origin changes. The views keep the size they gave themselves and are
            // stacked 10 apart.
            view->setFrame({{0, y}, view->frame().size});
            holder_->view()->addSubview(view);
            y += view->frame().height() + 10;
        }
        settle();
    }

    // Keeps a reference to the shown screen beyond the end of showViews().
    std::shared_ptr<Holder> holder_;
};

// For type 1, row 0 holds the whole list in lines of two, and any other row is an empty 15. For
// the other types, row r holds topicals 2r and 2r + 1, so row 1 of a list of three shows topical 2
// alone at the left. The height is 15 plus the lines of tiles: five topicals of type 1 give 15 + 3
// × 120.25 = 375.75.
TEST_F(ThemeTilesTest, TheScreenTypeDecidesWhichTopicalsARowShowsAndItsHeight)
{
    struct Case {
        const char* what;
        unsigned long long type;
        int count;
        long long row;
        std::vector<kit::Point> origins;
        std::vector<int> tags;
        double height;
    } cases[] = {
        {"topicals: five as 2-2-1", 1, 5, 0,
            {{10, 15}, {192.5, 15}, {10, 15 + kThemeTileHeight}, {192.5, 15 + kThemeTileHeight},
                {10, 15 + 2 * kThemeTileHeight}},
            {0, 1, 2, 3, 4}, 15 + 3 * kThemeTileHeight},
        {"topicals: four fill two rows", 1, 4, 0,
            {{10, 15}, {192.5, 15}, {10, 15 + kThemeTileHeight}, {192.5, 15 + kThemeTileHeight}}, {0, 1, 2, 3},
            15 + 2 * kThemeTileHeight},
        {"topicals: row 1 is empty", 1, 5, 1, {}, {}, 15},
        {"topicals: an empty list", 1, 0, 0, {}, {}, 15},
        {"columns: two abreast", 2, 3, 0, {{10, 15}, {192.5, 15}}, {0, 1}, 15 + kColumnTileHeight},
        {"columns: the last of an odd list at the left", 2, 3, 1, {{10, 15}}, {2}, 15 + kColumnTileHeight},
        {"columns: past the list", 2, 3, 2, {}, {}, 15},
        {"course page: the second pair", 3, 4, 1, {{10, 15}, {192.5, 15}}, {2, 3}, 15 + kThemeTileHeight},
        {"course page: the last of an odd list", 3, 3, 1, {{10, 15}}, {2}, 15 + kThemeTileHeight},
        {"no type: theme tiles in pairs", 0, 2, 0, {{10, 15}, {192.5, 15}}, {0, 1}, 15 + kThemeTileHeight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto cell = LumoThemeCell::initWithThemeInfos(topicals(c.count), c.row, c.type);
        EXPECT_EQ(cell->frame(), kit::Rect(0, 0, kW, c.height));
        EXPECT_EQ(cell->height(), c.height);
        EXPECT_EQ(LumoThemeCell::heightWithThemeInfos(c.count, c.row, c.type), c.height)
            << "the height without a cell is the cell's";
        EXPECT_EQ(cell->selectionStyle(), kit::TableViewCellSelectionStyle::None);
        // The loop uses one index for tiles, origins and tags, so the numbers have to agree before
        // it starts.
        ASSERT_EQ(cell->tiles().size(), c.origins.size());
        for (std::size_t i = 0; i < c.origins.size(); ++i) {
            const auto& tile = cell->tiles()[i];
            EXPECT_EQ(tile->frame().origin, c.origins[i]) << i;
            EXPECT_EQ(tile->frame().width(), kTile);
            const auto buttons = descendantsOf<kit::Button>(*tile);
            ASSERT_EQ(buttons.size(), 1u);
            // The tag counts through the whole list, not within the row: the second pair of the
            // course page has tags 2 and 3.
            EXPECT_EQ(buttons[0]->tag(), c.tags[i]) << "the button's tag is the topical's index";
            ASSERT_EQ(descendantsOf<kit::Label>(*tile).empty(), false);
            // The topical's name is the first label in drawing order. In a column tile the
            // teacher's name comes second.
            EXPECT_EQ(descendantsOf<kit::Label>(*tile)[0]->text(), "主题" + std::to_string(c.tags[i]));
        }
    }
}

TEST_F(ThemeTilesTest, AThemeTileIsAPictureOverItsNameAndOneTapArea)
{
    const auto cell = LumoThemeCell::initWithThemeInfos(topicals(1), 0, 3);
    const auto& tile = *cell->tiles().at(0);
    EXPECT_EQ(tile.frame().size, kit::Size(kTile, kThemeTileHeight));

    const auto pictures = descendantsOf<kit::ImageView>(tile);
    ASSERT_EQ(pictures.size(), 1u);
    // The picture takes the full width of the tile and half of that as its height: 172.5 by 86.25.
    EXPECT_EQ(inView(*pictures[0], tile), kit::Rect(0, 0, kTile, kTile / 2));
    EXPECT_EQ(pictures[0]->layer().cornerRadius(), 5);
    EXPECT_TRUE(pictures[0]->clipsToBounds());
    EXPECT_FALSE(pictures[0]->image().isNull()) << "the placeholder shows without an address";

    const auto labels = descendantsOf<kit::Label>(tile);
    ASSERT_EQ(labels.size(), 1u);
    // The name runs from 96.25 to 110.25, which leaves 10 to the tile's lower edge at 120.25.
    EXPECT_EQ(inView(*labels[0], tile), kit::Rect(0, kTile / 2 + 10, kTile, 14));
    EXPECT_EQ(labels[0]->font(), graphics::Font::system(13));
    EXPECT_EQ(labels[0]->textColor(), Color::rgb(51, 51, 51));

    const auto* button = descendantsOf<kit::Button>(tile).at(0);
    EXPECT_EQ(inView(*button, tile), tile.bounds()) << "the whole tile reacts";
    EXPECT_FALSE(button->backgroundImageForState(kit::ControlStates::Highlighted).isNull());
    EXPECT_EQ(button->layer().cornerRadius(), 3);
}

TEST_F(ThemeTilesTest, AColumnTileShowsItsTeacherOnlyFromIdOneAndKeepsTheSpace)
{
    // The teacher shows when the id as a number is at least 1. A null id becomes 0 in the record
    // and hides the teacher, while the text "2" is converted and shows it.
    struct Case {
        foundation::Json teacherId;
        bool shows;
    } cases[] = {{1, true}, {37, true}, {0, false}, {-3, false}, {nullptr, false}, {"2", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.teacherId.dump());
        const auto cell = LumoThemeCell::initWithThemeInfos(topicals(1, c.teacherId), 0, 2);
        const auto& tile = *cell->tiles().at(0);
        EXPECT_EQ(tile.frame().height(), kColumnTileHeight) << "the teacher row keeps its height";
        EXPECT_EQ(cell->height(), 15 + kColumnTileHeight);

        // In drawing order the topical's picture comes first and the teacher's head second.
        const auto pictures = descendantsOf<kit::ImageView>(tile);
        ASSERT_EQ(pictures.size(), 2u);
        const auto* head = pictures[1];
        // The head runs from 94.25 to 118.25, with 5 left below it, and a radius of half its side
        // makes it a circle. It is placed the same way when hidden, so the tile's height does not
        // depend on the teacher.
        EXPECT_EQ(inView(*head, tile), kit::Rect(5, kTile / 2 + 8, 24, 24));
        EXPECT_EQ(head->layer().cornerRadius(), 12);
        EXPECT_EQ(head->isHidden(), !c.shows);

        const auto labels = descendantsOf<kit::Label>(tile);
        ASSERT_EQ(labels.size(), 2u);
        const auto* teacher = labels[1];
        // The text is set even when the label is hidden.
        EXPECT_EQ(teacher->text(), "李老师");
        EXPECT_EQ(teacher->isHidden(), !c.shows);
        const kit::Rect name = inView(*teacher, tile);
        // 5 + 24 for the head and 5 more give 34. The width leaves another 5 at the right: 172.5 -
        // 39 = 133.5.
        EXPECT_EQ(name.x(), 34);
        EXPECT_EQ(name.width(), kTile - 39);
        EXPECT_EQ(name.midY(), inView(*head, tile).midY()) << "level with the head";
        EXPECT_EQ(teacher->font(), graphics::Font::system(14));
        EXPECT_EQ(teacher->textColor(), Color::rgb(102, 102, 102));
    }

    const auto cell = LumoThemeCell::initWithThemeInfos(topicals(1), 0, 2);
    const auto& tile = *cell->tiles().at(0);
    const auto labels = descendantsOf<kit::Label>(tile);
    // The name label has no background to check itself; the dark strip is its parent. The strip is
    // 18 high and the name 14, with 2 free above and below and 8 at each side.
    const auto* strip = labels[0]->superview();
    EXPECT_EQ(inView(*strip, tile), kit::Rect(0, kTile / 2 - 18, kTile, 18)) << "over the picture's bottom edge";
    EXPECT_EQ(strip->backgroundColor(), Color::rgb(0, 0, 0, 0.5));
    EXPECT_EQ(inView(*labels[0], tile), kit::Rect(8, kTile / 2 - 16, kTile - 16, 14));
    EXPECT_EQ(labels[0]->textColor(), Color::white());
    EXPECT_EQ(inView(*descendantsOf<kit::Button>(tile).at(0), tile), kit::Rect(0, 0, kTile, kTile / 2))
        << "only the picture reacts";
}

TEST_F(ThemeTilesTest, ATapOnATileTellsTheDelegateItsTopical)
{
    const auto infos = topicals(3);
    // One cell is given this shared list and the other the plain vector. Both hold the same
    // topical objects, so the taps can be compared by pointer.
    const auto shared = std::make_shared<const LumoThemeCell::ThemeInfos>(infos);
    // Row 1 of three topicals has one tile, the one for topical 2, so tiles().at(0) below carries
    // tag 2.
    const auto columns = LumoThemeCell::initWithThemeInfos(shared, 1, 2);
    EXPECT_EQ(&columns->themeInfos(), shared.get()) << "a shared list is held, not copied";
    const auto themes = LumoThemeCell::initWithThemeInfos(infos, 0, 1);
    auto recorder = std::make_shared<Recorder>();
    columns->setDelegate(recorder);
    themes->setDelegate(recorder);
    showViews({columns, themes});

    ASSERT_TRUE(tap(*columns->tiles().at(0), {20, 20}));
    // At y = 106.25 the point lies in the teacher row, below the button that ends with the picture
    // at 86.25. tap() still returns true, so it is the number of recorded taps that shows nothing
    // happened.
    ASSERT_TRUE(tap(*columns->tiles().at(0), {40, kTile / 2 + 20})) << "the teacher row";
    // The same height on a theme tile does hit, because its button covers the name as well.
    ASSERT_TRUE(tap(*themes->tiles().at(1), {20, kTile / 2 + 20})) << "the name strip of a theme tile";
    ASSERT_EQ(recorder->taps.size(), 2u) << "a tap on the teacher row does nothing";
    EXPECT_EQ(recorder->taps[0].first, 2);
    // The delegate gets the very object from the list, not an equal copy.
    EXPECT_EQ(recorder->taps[0].second, infos[2]);
    EXPECT_EQ(recorder->taps[1].second, infos[1]);

    // Both cells still have the recorder as their delegate here. If either held it strongly, it
    // would outlive the reset.
    std::weak_ptr<Recorder> gone = recorder;
    recorder.reset();
    EXPECT_TRUE(gone.expired()) << "the cell does not keep its delegate";
    // With the delegate gone, a tap must pass without calling anything.
    EXPECT_TRUE(tap(*themes->tiles().at(0), {20, 20}));
}

TEST_F(ThemeTilesTest, TheCountBarShowsOnlyTheDigitsBoldInTheThemeColour)
{
    // The theme colour comes from the shared configuration, so it is put there before the bar is
    // built. Hex AA is 170, which gives the green the digits are compared with.
    auto firstPage = std::make_shared<LumoFirstPageConfig>();
    firstPage->themeConfig = std::make_shared<LumoThemeConfig>(foundation::Json{{"themeValue", "#00AA00"}});
    LumoConfig::sharedConfig().setFirstPageConfig(firstPage);
    const Color green = Color::rgb(0, 170, 0);

    const auto bar = LumoThemeCountHeaderView::initWithCount(125);
    EXPECT_EQ(bar->frame(), kit::Rect(0, 0, kW, 42));
    EXPECT_EQ(bar->backgroundColor(), Color::white());
    EXPECT_EQ(bar->numberLabel()->frame(), kit::Rect(10, 18, kW - 20, 14));
    const auto lines = descendantsOf<LumoLineView>(*bar);
    ASSERT_EQ(lines.size(), 1u);
    // The one line in the bar ends at its lower edge.
    EXPECT_EQ(lines[0]->frame().maxY(), 42);

    struct Case {
        long long count;
        const char* text;
    } cases[] = {{0, "共0个结果"}, {125, "共125个结果"}, {7, "共7个结果"}, {10000, "共10000个结果"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The same bar takes all the counts in turn. Going from 125 to 7 shows that no digits or
        // bold range of a longer number are left behind.
        bar->setCount(c.count);
        EXPECT_EQ(bar->count(), c.count);
        const auto text = bar->numberLabel()->attributedText();
        ASSERT_TRUE(text);
        EXPECT_EQ(text->string(), c.text);
        const std::size_t digits = std::to_string(c.count).size();
        for (std::size_t i = 0; i < text->length(); ++i) {
            const auto attributes = text->attributesAt(i);
            // Position 0 is "共", and the digits start at 1: 125 takes 1 to 3, 10000 takes 1 to 5.
            // The characters from there on have to be plain again.
            const bool digit = i >= 1 && i < 1 + digits;
            // Both attributes are optional and are dereferenced next, so a position without them
            // has to stop the test.
            ASSERT_TRUE(attributes.font && attributes.foregroundColor) << i;
            EXPECT_EQ(attributes.font->isBold(), digit) << i;
            EXPECT_EQ(attributes.font->pointSize(), 13) << i;
            EXPECT_EQ(*attributes.foregroundColor, digit ? green : Color::rgb(51, 51, 51)) << i;
        }
    }
    // The configuration is shared and outlives this test, so the green is taken out again for
    // those that follow.
    LumoConfig::sharedConfig().setFirstPageConfig(nullptr);
}

TEST_F(ThemeTilesTest, AThreeLineHeaderGrowsAndKeepsItsBarCentred)
{
    const auto font = graphics::Font::system(16);
    // One character in a width of 1000 cannot wrap, which gives the height of a single line.
    const double lineHeight = UILabelResize::measuredSize("一", 1000, font).height;
    std::string title;
    // The title grows until it needs three lines in the label's width: 375 less 19.5 at the left
    // and 12 at the right is 343.5. Each step adds six characters, about 96 points in this font,
    // so it cannot jump over a line.
    while (UILabelResize::measuredSize(title, kW - 31.5, font).height < 3 * lineHeight)
        title += "领导力与沟通";
    // The loop ends at three lines or more; the header's expected height needs exactly three.
    ASSERT_EQ(UILabelResize::measuredSize(title, kW - 31.5, font).height, 3 * lineHeight);

    const auto header = LumoThemeHeaderView::initWithTitle(title);
    const auto single = LumoThemeHeaderView::initWithTitle("系列");
    showViews({header, single});
    EXPECT_EQ(header->frame().width(), kW);
    // The title has 12 free above and 12 below it, for three lines here and for one at the end.
    EXPECT_EQ(header->frame().height(), 3 * lineHeight + 24);
    EXPECT_EQ(header->backgroundColor(), Color::white());
    EXPECT_EQ(header->titleLabel()->frame().origin, kit::Point(19.5, 12));
    EXPECT_EQ(header->titleLabel()->text(), title);
    EXPECT_EQ(header->titleLabel()->font(), font);
    EXPECT_EQ(header->titleLabel()->textColor(), Color::rgb(51, 51, 51));
    EXPECT_EQ(header->titleLabel()->numberOfLines(), 0);

    // The bar stays 14 high whatever the title's length. Only its position follows the header, as
    // (height - 14) / 2.
    for (const auto* view : {header.get(), single.get()}) {
        const auto bar = static_cast<const LumoThemeHeaderView*>(view)->barView();
        EXPECT_EQ(bar->frame(), kit::Rect(0, (view->frame().height() - 14) / 2, 7.5, 14)) << "centred on the header";
        EXPECT_EQ(bar->backgroundColor(), LumoKitStyle::themeColor());
    }
    EXPECT_EQ(single->frame().height(), lineHeight + 24);
}

TEST_F(ThemeTilesTest, TheColumnStripCyclesThroughItsPictures)
{
    const auto strip = LumoColumnHeaderView::initWithThemeInfos(topicals(3));
    // The picture in the middle takes 83 percent of the width, 311.25, and half of that as its
    // height. The rest lets its neighbours show at the sides.
    const double page = kW * 0.83;
    EXPECT_EQ(strip->frame(), kit::Rect(0, 0, kW, page / 2));
    // With three topicals the order is third, first, second, third, first, so topical i is picture
    // i + 1 and the strip starts on picture 1.
    ASSERT_EQ(strip->pictures().size(), 5u) << "the last and the first are repeated at the ends";
    EXPECT_EQ(strip->currentIndex(), 0u);
    EXPECT_EQ(strip->pictures()[1]->frame().size, kit::Size(page, page / 2));
    // The pictures beside the current one shrink to three quarters in both directions, about 233.4
    // by 116.7.
    EXPECT_EQ(strip->pictures()[2]->frame().size, kit::Size(page * 0.75, page / 2 * 0.75));
    EXPECT_EQ(strip->pictures()[0]->frame().size, kit::Size(page * 0.75, page / 2 * 0.75));

    showViews({strip});
    // An offset of four pages lands on the repeated first picture. The strip then moves to the
    // real one at an offset of one page, so there is room to scroll on in either direction.
    dragTo(*strip->scrollView(), {page * 4, 0});
    EXPECT_EQ(strip->currentIndex(), 0u) << "past the last comes the first";
    EXPECT_EQ(strip->scrollView()->contentOffset().x, page);
    // An offset of 0 lands on the repeated last picture, which counts as index 2. The real one,
    // picture 3, then has the full size.
    dragTo(*strip->scrollView(), {0, 0});
    EXPECT_EQ(strip->currentIndex(), 2u) << "before the first comes the last";
    EXPECT_EQ(strip->pictures()[3]->frame().size, kit::Size(page, page / 2));
}

// A type-1 and a type-2 cell as they are drawn, written to $LUMO_KEEP_SNAPSHOTS when set.
TEST_F(ThemeTilesTest, ThePictures)
{
    const auto themes = LumoThemeCell::initWithThemeInfos(topicals(3), 0, 1);
    const auto columns = LumoThemeCell::initWithThemeInfos(topicals(2), 0, 2);
    // The cells get a white ground of their own, because the screen behind them has another
    // background and the pixel checks expect white where no picture lies.
    for (const auto& cell : {std::static_pointer_cast<kit::View>(themes), std::static_pointer_cast<kit::View>(columns)})
        cell->setBackgroundColor(Color::white());
    showViews({themes, columns}, 0);

    // The picture is read back from the file, so the checks below see what was really drawn, not
    // the properties of the views.
    const auto path = home() / "theme-cells.png";
    ASSERT_TRUE(kit::testing::keepSnapshot(path, "theme-cells-375.png"));
    const auto image = graphics::Image::fromFile(path);
    ASSERT_FALSE(image.isNull());
    const double scale = kit::Screen::main().scale();
    // Takes a point in a view's own coordinates, converts it to those of the window and multiplies
    // by the screen's scale, since the snapshot is counted in pixels and the layout in points.
    const auto pixel = [&](const kit::View& view, kit::Point point) {
        const kit::Point at = view.convertPointTo(point, nullptr);
        return image.pixelAt(int(at.x * scale), int(at.y * scale)).rgbValue();
    };
    // The placeholder's pale ground, its shade under the column name strip, the white strip
    // under a theme picture, and the empty fourth place of the theme grid.
    EXPECT_EQ(pixel(*themes->tiles()[0], {4, 4}), 0xeeeeeeu);
    // At y = 116.25 the point lies below the name, which ends at 110.25, so no letter can colour
    // it.
    EXPECT_EQ(pixel(*themes->tiles()[0], {kTile / 2, kTile / 2 + 30}), 0xffffffu);
    // Half-transparent black over 0xee gives 238 / 2 = 119, which is 0x77. The point is at x = 4,
    // left of the name that starts at 8.
    EXPECT_EQ(pixel(*columns->tiles()[0], {4, kTile / 2 - 4}), 0x777777u);
    EXPECT_EQ(pixel(*columns->tiles()[1], {4, 4}), 0xeeeeeeu);
    // Three topicals leave the right place of the second line free, and there the cell's own white
    // must show.
    EXPECT_EQ(pixel(*themes, {192.5 + 20, 15 + kThemeTileHeight + 20}), 0xffffffu);
}

} // namespace
