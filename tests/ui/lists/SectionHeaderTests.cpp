// Section headers, gap footers, lines and the tab row of a header, at two screen widths.
#include "ui/lists/LumoBaseSectionInfo.h"
#include "ui/lists/LumoSectionFooterView.h"
#include "ui/lists/LumoSectionHeaderView.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/LumoVerticalLineView.h"
#include "ui/views/UILabelResize.h"

#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoThemeConfig.h"
#include "app/helpers/LumoBundleImage.h"

#include "platform/graphics/Image.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

using namespace kit::testing;
using graphics::Color;
using ::testing::ElementsAre;

namespace {

// Checks the frames, colours and tap behaviour of section headers, gap footers, lines and tab rows
// against exact numbers. The fixture takes a screen size as its parameter and sets it on the main
// screen before a test builds a view, because the factories take no width and the expected frames
// are written in terms of W(). A test usually builds a header, looks up its parts with the two
// search helpers and compares their frames. Where taps or pixels matter it then puts the header in
// a window with showHeader and drives it from there.
struct SectionHeaderScreenSize {
    double width;
    double height;
};

// Holds a header at the top of its view.
class HeaderScreen : public kit::ViewController {
public:
    // The grouped header test samples a pixel just under the header and expects this background
    // there, so the view must be painted.
    void viewDidLoad() override { view()->setBackgroundColor(LumoKitStyle::kBackgroundColor); }
};

// Keeps the reported indexes in order, so a test can tell a tap that was not reported from one
// that was, and a single report from a repeated one.
class Recorder : public LumoSectionHeaderViewDelegate {
public:
    void clickSectionHeaderSegmentedViewAtIndex(long long index) override { indexes.push_back(index); }
    std::vector<long long> indexes;
};

class SectionHeaderTest : public KitTest, public ::testing::WithParamInterface<SectionHeaderScreenSize> {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // Must come before any view is made: the expected widths all derive from this size, and
        // the headers are compared with it before they are shown.
        kit::Screen::main().setSize(screen());
    }

    kit::Size screen() const { return {GetParam().width, GetParam().height}; }
    double W() const { return GetParam().width; }

    // Shows the header in a window, at the top of a screen.
    void showHeader(const std::shared_ptr<kit::View>& header, double y = 20)
    {
        auto holder = std::make_shared<HeaderScreen>();
        show(holder, screen());
        // Only the origin moves; the size the factory chose is kept. The default y of 20 is also
        // built into the pixel positions of the grouped header test, so change both together.
        header->setFrame({{0, y}, header->frame().size});
        holder->view()->addSubview(header);
        settle();
    }

    // Looks at direct subviews only and keeps their order, so parts nested deeper are not counted.
    // The cast also accepts subclasses of T. The pointers are not owning and last only as long as
    // the view.
    template <class T> static std::vector<T*> childrenOf(const kit::View& view)
    {
        std::vector<T*> found;
        for (const auto& sub : view.subviews())
            if (auto* t = dynamic_cast<T*>(sub.get()))
                found.push_back(t);
        return found;
    }

    // Gives null when no label has exactly this text, which the tests use to show that a part is
    // absent.
    static kit::Label* labelWithText(const kit::View& view, const std::string& text)
    {
        Query query;
        query.text = text;
        // Labels are also looked up in headers that are not in a window yet, so visibility must
        // not be a condition.
        query.visibleOnly = false;
        // Admits labels alone, so the static_cast below meets either a label or null.
        query.predicate = [](const kit::View& v) { return dynamic_cast<const kit::Label*>(&v) != nullptr; };
        return static_cast<kit::Label*>(find(query, &view));
    }
};

TEST_P(SectionHeaderTest, LinesBarsAndTheGapFooterHaveTheSharedLook)
{
    const auto line = LumoLineView::initWithSize({100, 0.5});
    EXPECT_EQ(line->frame(), kit::Rect(0, 0, 100, 0.5));
    EXPECT_EQ(line->backgroundColor(), Color::rgb(229, 229, 229));
    EXPECT_FALSE(line->isUserInteractionEnabled()) << "taps pass through a line";
    EXPECT_EQ(LumoLineView::initWithSize({3, 4}, Color::rgb(1, 2, 3))->backgroundColor(), Color::rgb(1, 2, 3));

    const LumoVerticalLineView bar;
    EXPECT_EQ(bar.frame(), kit::Rect(0, 0, 2.5, 13));
    EXPECT_EQ(bar.backgroundColor(), LumoKitStyle::themeColor());

    EXPECT_EQ(LumoSectionFooterView::defaultSectionFooterViewHeight(), 10);
    const auto footer = LumoSectionFooterView::initDefaultSectionFooterView();
    EXPECT_EQ(footer->frame(), kit::Rect(0, 0, W(), 10));
    EXPECT_EQ(footer->backgroundColor(), Color::rgb(238, 238, 238));
    const auto lines = childrenOf<LumoLineView>(*footer);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->frame(), kit::Rect(0, 0, W(), 0.5));

    // The rows are of mixed types. The text is wrapped in std::string so that the row holds the
    // very type that row<std::string> asks for.
    const auto section = LumoBaseSectionInfo::initWithType(3, "课程", {std::string("a"), 42});
    EXPECT_EQ(section.type, 3);
    EXPECT_EQ(*section.row<std::string>(0), "a");
    EXPECT_EQ(*section.row<int>(1), 42);
    EXPECT_EQ(section.row<int>(0), nullptr) << "a row of another kind reads as nothing";
    EXPECT_EQ(section.row<int>(7), nullptr) << "past the rows reads as nothing";
    EXPECT_TRUE(LumoBaseSectionInfo::initWithType(1, "x").dataSource.empty());
}

TEST_P(SectionHeaderTest, TheDefaultHeaderIsOneTapArea)
{
    EXPECT_EQ(LumoSectionHeaderView::defaultSectionHeaderViewHeight(), 28);
    const auto header = LumoSectionHeaderView::initDefaultSectionHeaderViewWithTitle("最新课程");
    EXPECT_EQ(header->frame(), kit::Rect(0, 0, W(), 28));
    EXPECT_EQ(header->backgroundColor(), Color::white());
    EXPECT_EQ(header->bottomLineView(), nullptr);

    const auto bars = childrenOf<LumoVerticalLineView>(*header);
    ASSERT_EQ(bars.size(), 1u);
    // Centred in the 28-point header: (28 - 13) / 2 = 7.5.
    EXPECT_EQ(bars[0]->frame(), kit::Rect(10, 7.5, 2.5, 13));
    auto* title = labelWithText(*header, "最新课程");
    ASSERT_TRUE(title);
    // Starts 4 points after the bar, 10 + 2.5 + 4 = 16.5. The label is W wide from there, so its
    // box runs 16.5 points past the right edge.
    EXPECT_EQ(title->frame(), kit::Rect(16.5, 6, W(), 16));
    EXPECT_EQ(title->font(), graphics::Font::system(16));
    EXPECT_EQ(title->textColor(), Color::rgb(51, 51, 51));

    int taps = 0;
    header->clickViewCallback = [&] { ++taps; };
    showHeader(header);
    // One tap near the right edge and one on the title: both must reach the callback, so the title
    // may not swallow its own.
    tap(*header, {W() - 5, 25});
    tap(*title);
    EXPECT_EQ(taps, 2) << "every point of the header is a tap area";
}

TEST_P(SectionHeaderTest, TheCourseHeaderHasItsMoreAreaAndBottomLine)
{
    EXPECT_EQ(LumoSectionHeaderView::courseSectionHeaderViewHeight(), 42.5);
    const auto header = LumoSectionHeaderView::initCourseSectionHeaderViewWithTitle("推荐课程", true);
    EXPECT_EQ(header->frame(), kit::Rect(0, 0, W(), 42)) << "42 high, though its section reports 42.5";
    ASSERT_TRUE(header->bottomLineView());
    // The line begins half a point below the 42-point frame, so it is drawn outside the header's
    // bounds. Clipping the header to its bounds would hide it.
    EXPECT_EQ(header->bottomLineView()->frame(), kit::Rect(0, 42.5, W(), 0.5));

    // Bar, title, more label and arrow have different heights but share one centre line at y 23.5:
    // 17 + 6.5 here, 15.5 + 8 for the title, 16 + 7.5 for the label and 17.5 + 6 for the arrow.
    EXPECT_EQ(childrenOf<LumoVerticalLineView>(*header)[0]->frame(), kit::Rect(10, 17, 2.5, 13));
    EXPECT_EQ(labelWithText(*header, "推荐课程")->frame(), kit::Rect(18.5, 15.5, W(), 16));
    auto* more = labelWithText(*header, "更多");
    ASSERT_TRUE(more);
    // The box ends at W - 28, 6 points before the arrow. At width 320 it spans 192 to 292 and the
    // arrow 298 to 310. Right alignment keeps the text beside the arrow whatever its length.
    EXPECT_EQ(more->frame(), kit::Rect(W() - 28 - 100, 16, 100, 15));
    EXPECT_EQ(more->textColor(), Color::rgb(153, 153, 153));
    EXPECT_EQ(more->textAlignment(), graphics::TextAlignment::Right);
    const auto arrows = childrenOf<kit::ImageView>(*header);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0]->frame(), kit::Rect(W() - 22, 17.5, 12, 12));
    EXPECT_TRUE(arrows[0]->image().samePixels(LumoBundleImage::named("course_more")));
    const auto buttons = childrenOf<kit::Button>(*header);
    ASSERT_EQ(buttons.size(), 1u);
    // The tap area is the last 80 points at full height. The title's box reaches across it too,
    // yet a tap there must still get to the button.
    EXPECT_EQ(buttons[0]->frame(), kit::Rect(W() - 80, 0, 80, 42));

    int taps = 0;
    header->clickViewCallback = [&] { ++taps; };
    showHeader(header);
    tap(*header, {W() - 20, 20});
    EXPECT_EQ(taps, 1);
    tap(*header, {40, 20});
    EXPECT_EQ(taps, 1) << "only the more area is a tap area";

    const auto plain = LumoSectionHeaderView::initCourseSectionHeaderViewWithTitle("推荐课程", false);
    EXPECT_TRUE(childrenOf<kit::Button>(*plain).empty()) << "without the more button the header has no tap area";
    EXPECT_FALSE(labelWithText(*plain, "更多"));
}

TEST_P(SectionHeaderTest, ADescriptionGrowsTheHeaderAndIndentsTheLine)
{
    const std::string desc = "每一位学员都应该学习的课程，内容覆盖入职、制度与产品知识";
    const auto header = LumoSectionHeaderView::initCourseSectionHeaderViewWithTitle("推荐课程", desc, false);
    // The header's height follows the upright 13-point font, although the label draws in italics.
    // The width is W less a margin of 10 on each side, the same as the label's, so the text wraps
    // at that width.
    const kit::Size measured = UILabelResize::measuredSize(desc, W() - 20, graphics::Font::system(13));
    // The description starts at 51 and leaves 5 points below it: text measured 32 high gives a
    // header of 51 + 32 + 5 = 88.
    EXPECT_EQ(header->frame().height(), 51 + measured.height + 5);
    // With a description the line sits at 41.5 and starts at x 10, still ending at the right edge;
    // without one it spans the full width at 42.5.
    EXPECT_EQ(header->bottomLineView()->frame(), kit::Rect(10, 41.5, W() - 10, 0.5));
    auto* label = labelWithText(*header, desc);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->frame(), kit::Rect(10, 51, W() - 20, measured.height));
    EXPECT_EQ(label->font(), graphics::Font::italicSystem(13));
    EXPECT_EQ(label->textColor(), Color::rgb(153, 153, 153));
}

TEST_P(SectionHeaderTest, TheGroupedHeaderSitsUnderAGapAndHoldsItsDescription)
{
    EXPECT_EQ(LumoSectionHeaderView::groupedSectionHeaderViewHeight(), 52);
    const auto header = LumoSectionHeaderView::initGroupedSectionHeaderViewWithTitle("热门专题", true);
    EXPECT_EQ(header->frame(), kit::Rect(0, 0, W(), 52));
    ASSERT_EQ(header->subviews().size(), 2u);
    // The two parts are taken by position, the gap first and the content second, so the order in
    // which they are added matters here.
    const auto& gap = header->subviews()[0];
    const auto& content = header->subviews()[1];
    EXPECT_EQ(gap->frame(), kit::Rect(0, 0, W(), 10));
    EXPECT_EQ(gap->backgroundColor(), Color::rgb(238, 238, 238));
    EXPECT_EQ(childrenOf<LumoLineView>(*gap)[0]->frame(), kit::Rect(0, 0, W(), 0.5));
    // The 10-point gap and the 42-point content make up the 52 of the header.
    EXPECT_EQ(content->frame(), kit::Rect(0, 10, W(), 42));
    EXPECT_EQ(labelWithText(*content, "热门专题")->frame(), kit::Rect(18.5, 15.5, W(), 16));
    // The line belongs to the content, so its y counts from there and lies 10 points lower in the
    // header.
    EXPECT_EQ(header->bottomLineView()->superview(), content.get());

    const std::string desc = "由讲师推荐的专题";
    const auto described = LumoSectionHeaderView::initGroupedSectionHeaderViewWithTitle("热门专题", desc, true);
    auto* label = labelWithText(*described, desc);
    ASSERT_TRUE(label);
    // The label's own frame is not relative to the header. Converting its bounds adds the gap: 10
    // + 51 = 61.
    const kit::Rect inHeader = label->convertRectTo(label->bounds(), described.get());
    EXPECT_EQ(inHeader.y(), 61);
    EXPECT_EQ(described->frame().height(), inHeader.maxY() + 5)
        << "the header holds the description with its margin, below the gap";

    showHeader(described);
    const auto path = home() / "grouped-header.png";
    // The width is part of the snapshot's name, so the runs at 320 and 375 do not share one.
    ASSERT_TRUE(kit::testing::keepSnapshot(path, "grouped-header-" + std::to_string(int(W())) + ".png"));
    const auto image = graphics::Image::fromFile(path);
    ASSERT_FALSE(image.isNull());
    // Frames are in points and the image in pixels, so each sampled position is multiplied by the
    // scale.
    const double scale = kit::Screen::main().scale();
    // 20 is where showHeader puts the header, and 2 more points land on the screen behind it. A
    // header 82 high gives 104 points, or pixel row 208 at a scale of 2.
    const double below = 20 + described->frame().height() + 2;
    EXPECT_EQ(image.pixelAt(int(W() * scale / 2), int(below * scale)).rgbValue(), 0xeeeeeeu)
        << "the screen shows below the header";
    // Halfway down the 10-point gap, clear of the line along its top.
    EXPECT_EQ(image.pixelAt(int(W() * scale / 2), int((20 + 5) * scale)).rgbValue(), 0xeeeeeeu) << "the gap";
}

TEST_P(SectionHeaderTest, TheThemeDetailsHeaderShowsItsDescriptionOnlyWhenExpanded)
{
    const std::string desc = "主题的简介";
    // The last argument is true for collapsed: the height stays at 42 and no description label is
    // made at all.
    const auto collapsed = LumoSectionHeaderView::initThemeDetailsSectionHeaderViewWithTitle("主题一", desc, true);
    EXPECT_EQ(collapsed->frame(), kit::Rect(0, 0, W(), 42));
    EXPECT_FALSE(labelWithText(*collapsed, desc));
    EXPECT_EQ(collapsed->bottomLineView()->frame(), kit::Rect(0, 42.5, W(), 0.5));
    const auto bars = childrenOf<LumoVerticalLineView>(*collapsed);
    // The bar is still a subview here, only with a width of 0, so code that counts bars will find
    // it.
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0]->frame(), kit::Rect(10, 17, 0, 13)) << "the bar is not seen";
    // With no visible bar the title starts at 10. It ends at W - 26, 5 points before the arrow.
    EXPECT_EQ(labelWithText(*collapsed, "主题一")->frame(), kit::Rect(10, 15.5, W() - 36, 16));
    const auto arrows = childrenOf<kit::ImageView>(*collapsed);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0]->frame(), kit::Rect(W() - 21, 20.25, 11, 6.5));
    EXPECT_TRUE(arrows[0]->image().samePixels(LumoBundleImage::named("jt_open")));

    const auto expanded = LumoSectionHeaderView::initThemeDetailsSectionHeaderViewWithTitle("主题一", desc, false);
    EXPECT_TRUE(childrenOf<kit::ImageView>(*expanded)[0]->image().samePixels(LumoBundleImage::named("jt_hide")));
    const double descHeight = UILabelResize::measuredSize(desc, W() - 20, graphics::Font::system(13)).height;
    // There is no gap above this header, so the sum is that of a course header with a description.
    EXPECT_EQ(expanded->frame().height(), 51 + descHeight + 5);
    ASSERT_TRUE(labelWithText(*expanded, desc));

    int taps = 0;
    expanded->clickViewCallback = [&] { ++taps; };
    showHeader(expanded);
    tap(*labelWithText(*expanded, "主题一"));
    EXPECT_EQ(taps, 1) << "the title lets taps through to the tap area";
}

TEST_P(SectionHeaderTest, TabsSitAtTheBottomRightAndReportTapsBeforeTheyMove)
{
    const auto header = LumoSectionHeaderView::initCourseSectionHeaderViewWithTitle("排行", false);
    header->addSegmentedViewWithTitles({"本周", "本月", "全部"});
    const auto first = header->segmentedView();
    header->addSegmentedViewWithTitles({"最热", "最新"});
    const auto row = header->segmentedView();
    EXPECT_EQ(first->superview(), nullptr) << "a second row replaces the first";
    EXPECT_EQ(childrenOf<LumoSectionHeaderSegmentedView>(*header).size(), 1u);

    ASSERT_EQ(row->buttons().size(), 2u);
    // Running left edge: each tab starts where the one before it ended, and the final value is the
    // width of the row. Two labels 26 wide give tabs of 42 at x 0 and 42, so x ends at 84 and the
    // row starts at 228 on a 320-point screen.
    double x = 0;
    for (std::size_t i = 0; i < row->buttons().size(); ++i) {
        const auto& tab = row->buttons()[i];
        const double labelWidth = tab->customTitleLabel()->frame().width();
        EXPECT_EQ(tab->frame(), kit::Rect(x, 0, labelWidth + 16, 42));
        EXPECT_EQ(tab->tag(), int(i));
        EXPECT_EQ(tab->customTitleLabel()->frame().maxY(), 30.5);
        EXPECT_EQ(tab->customTitleLabel()->frame().midX(), tab->frame().width() / 2);
        // The line is as wide as the label and centred under it, so its x works out at 8, half of
        // the 16 points of padding.
        EXPECT_EQ(tab->lineView()->frame(), kit::Rect((labelWidth + 16 - labelWidth) / 2, 35.5, labelWidth, 1.5));
        x += tab->frame().width();
    }
    EXPECT_EQ(row->frame(), kit::Rect(W() - 8 - x, 0, x, 42)) << "bottom-right corner at (W - 8, 42)";

    // Selected means both a visible line and a title in the theme colour. A false result proves
    // only that one of them is missing, so the grey of the other tab is checked separately.
    auto selected = [&](std::size_t i) {
        const auto& tab = row->buttons()[i];
        return !tab->lineView()->isHidden() && tab->customTitleLabel()->textColor() == LumoKitStyle::themeColor();
    };
    EXPECT_EQ(row->index(), 0);
    EXPECT_TRUE(selected(0));
    EXPECT_FALSE(selected(1));
    EXPECT_EQ(row->buttons()[1]->customTitleLabel()->textColor(), Color::rgb(153, 153, 153));

    auto recorder = std::make_shared<Recorder>();
    header->setDelegate(recorder);
    std::vector<long long> seenBeforeMove;
    showHeader(header);
    // Tapping the selected tab changes nothing; another tab is reported, then selected.
    ASSERT_TRUE(tap(*row->buttons()[0]));
    EXPECT_TRUE(recorder->indexes.empty());
    ASSERT_TRUE(tap(*row->buttons()[1]));
    EXPECT_THAT(recorder->indexes, ElementsAre(1));
    EXPECT_EQ(row->index(), 1);
    EXPECT_TRUE(selected(1));
    EXPECT_FALSE(selected(0));

    // The callback runs before the selection moves.
    row->clickButtonAtIndex = [&](long long index) { seenBeforeMove.push_back(index * 10 + row->index()); };
    ASSERT_TRUE(tap(*row->buttons()[0]));
    // Each entry is the tapped index times ten plus the index selected at that moment. Tapping tab
    // 0 while tab 1 is selected gives 0 * 10 + 1 = 1; had the selection moved first, it would be
    // 0.
    EXPECT_THAT(seenBeforeMove, ElementsAre(1));

    // Without a callback a tap changes nothing; without a delegate that hears, tabs still switch.
    row->clickButtonAtIndex = nullptr;
    ASSERT_TRUE(tap(*row->buttons()[1]));
    // The tap on tab 1 found no callback, so the selection stays where the previous tap left it.
    EXPECT_EQ(row->index(), 0);
    // The old row has lost its callback, so a fresh one is needed: the header wires up each row it
    // adds, and that wiring moves the selection even with no delegate to tell.
    header->addSegmentedViewWithTitles({"一", "二"});
    header->setDelegate(nullptr);
    settle();
    // The row is fetched from the header again because the earlier variable still refers to the
    // replaced one.
    ASSERT_TRUE(tap(*header->segmentedView()->buttons()[1]));
    EXPECT_EQ(header->segmentedView()->index(), 1);
}

TEST_P(SectionHeaderTest, AnEmptyTabRowHasNoWidthAndNoSelection)
{
    const auto row = LumoSectionHeaderSegmentedView::initWithTitles({});
    // The width is the sum of the tabs, here 0, while the height stays at 42.
    EXPECT_EQ(row->frame(), kit::Rect(0, 0, 0, 42));
    EXPECT_TRUE(row->buttons().empty());
    row->setIndex(3); // no tab has it: nothing to select, nothing fails
}

TEST_P(SectionHeaderTest, TheThemeColourIsReadWhenAViewIsMade)
{
    auto firstPage = std::make_shared<LumoFirstPageConfig>();
    firstPage->themeConfig = std::make_shared<LumoThemeConfig>(foundation::Json{{"themeValue", "#00AA00"}});
    LumoConfig::sharedConfig().setFirstPageConfig(firstPage);
    // Both views have to be made while the green theme is set, between the two calls that change
    // the shared configuration.
    const LumoVerticalLineView green;
    const auto row = LumoSectionHeaderSegmentedView::initWithTitles({"甲", "乙"});
    // Cleared before the checks, so that they show the finished views keeping their colour, and so
    // that the shared configuration does not carry the theme into later tests.
    LumoConfig::sharedConfig().setFirstPageConfig(nullptr);
    // AA in hexadecimal is 170.
    EXPECT_EQ(green.backgroundColor(), Color::rgb(0, 170, 0));
    EXPECT_EQ(row->buttons()[0]->lineView()->backgroundColor(), Color::rgb(0, 170, 0))
        << "a later theme change leaves the view as it was made";
}

// Every TEST_P above runs once per size. The generator gives names such as 320x568; the cast to
// int matters because std::to_string on a double would add a decimal point, which test names may
// not contain.
INSTANTIATE_TEST_SUITE_P(Screens, SectionHeaderTest, ::testing::Values(SectionHeaderScreenSize{320, 568}, SectionHeaderScreenSize{375, 667}),
    [](const auto& size) { return std::to_string(int(size.param.width)) + "x" + std::to_string(int(size.param.height)); });

} // namespace
