// The report diagrams: the radar's geometry as a table (and never NaN or infinity), its labels
// and drawing, pictures of two radars; the histogram's columns, titles, fills and half rows; the
// level row; the score line of both report kinds.
#include "assessment/diagrams/LumoAssessmentResultReportDiagramView.h"
#include "assessment/diagrams/LumoNewAssessmentHistogramProgressView.h"
#include "assessment/diagrams/LumoNewAssessmentHistogramView.h"
#include "assessment/diagrams/LumoNewAssessmentLevelView.h"
#include "assessment/diagrams/LumoNewAssessmentResultDetailScoreView.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UILabelResize.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

using namespace kit::testing;

namespace {

using DiagramRadar = LumoAssessmentResultReportDiagramView;
using DiagramBar = LumoNewAssessmentHistogramProgressView;

// These are the colours that the pixel probes compare with. Background and grid fill differ by 11
// in red and 6 in green and blue, more than the 2.5 that diagramColorNear allows, so a probe can
// tell them apart.
constexpr graphics::Color kDiagramTestBackground = graphics::Color::rgb(251, 251, 251);
constexpr graphics::Color kDiagramTestGridFill = graphics::Color::rgb(240, 245, 245);
constexpr graphics::Color kDiagramTestScore = graphics::Color::rgb(62, 199, 164);

std::shared_ptr<LumoAssessmentSuitResultInfo> diagramItem(const std::string& title, long long score, long long total)
{
    auto item = std::make_shared<LumoAssessmentSuitResultInfo>();
    item->titleStr = title;
    item->score = score;
    item->totalScore = total;
    return item;
}

std::shared_ptr<LumoNewAssessmentLevelItemInfo> diagramLevel(const std::string& name, const std::string& maxScore)
{
    auto level = std::make_shared<LumoNewAssessmentLevelItemInfo>();
    level->name = name;
    level->maxScore = maxScore;
    return level;
}

// There is no parameter for the full mark on the dimension itself: it goes in as maxScore of the
// second, last level. The histogram tests depend on that. A score of "8" with a mark of "10" has
// to fill 0.8 of a bar, while reading the first level's "1" would fill it completely.
std::shared_ptr<LumoNewAssessmentDimensionResultInfo> diagramDimension(const std::string& name,
    const std::string& mark, const std::string& score, const std::string& fullMark, const std::string& level = "")
{
    auto dimension = std::make_shared<LumoNewAssessmentDimensionResultInfo>();
    dimension->comName = name;
    dimension->comMark = mark;
    dimension->score = score;
    dimension->levelName = level;
    dimension->levelItemInfos = {diagramLevel("低", "1"), diagramLevel("高", fullMark)};
    return dimension;
}

// Takes the list by value and moves it into the model. The model's own score and levelName stay at
// their defaults, so a test of the score line has to set them afterwards.
std::shared_ptr<LumoNewAssessmentModelResultInfo> diagramModel(
    std::vector<std::shared_ptr<LumoNewAssessmentDimensionResultInfo>> dimensions)
{
    auto model = std::make_shared<LumoNewAssessmentModelResultInfo>();
    model->comResultInfos = std::move(dimensions);
    return model;
}

// Compares with a small tolerance because the points come from sines and cosines. A quarter turn
// leaves a residue of about 6e-17 times the radius where exact arithmetic would give 0.
void expectDiagramPointNear(kit::Point actual, kit::Point expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << "y";
}

// Channels are fractions of 1, so the tolerance is 2.5 steps of 255. That absorbs the rounding of
// a blended colour when it is stored in a pixel. Alpha is not compared.
bool diagramColorNear(graphics::Color actual, graphics::Color expected)
{
    constexpr double tolerance = 2.5 / 255;
    return std::abs(actual.red - expected.red) <= tolerance && std::abs(actual.green - expected.green) <= tolerance
        && std::abs(actual.blue - expected.blue) <= tolerance;
}

// A colour laid at an alpha over an opaque one.
graphics::Color diagramOver(graphics::Color top, double alpha, graphics::Color bottom)
{
    // Each channel is the weighted mean of the two colours. The score colour at 0.6 over the grid
    // fill gives a red of 62 * 0.6 + 240 * 0.4 = 133.2; over the plain background it gives 137.6.
    // The gap of 4.4 exceeds the tolerance of diagramColorNear, so a probe can tell what lies
    // under the scores.
    return graphics::Color{top.red * alpha + bottom.red * (1 - alpha), top.green * alpha + bottom.green * (1 - alpha),
        top.blue * alpha + bottom.blue * (1 - alpha), 1};
}

// The host is pure white, 4 steps away from the radar's 251 grey. A radar that failed to paint its
// background would let this white through and miss the tolerance of 2.5.
class DiagramHostScreen : public kit::ViewController {
public:
    void viewDidLoad() override { view()->setBackgroundColor(graphics::Color::white()); }
};

// Shows a host screen of 375 by 667 points for the tests that need a window. The width matters
// throughout: the bar widths, the column positions and the scale in pixel() are all worked out
// from 375.
class DiagramTest : public KitTest {
protected:
    // The base SetUp has to be called by hand, since GoogleTest runs just the most derived
    // override. It comes first, before the host is shown.
    void SetUp() override
    {
        KitTest::SetUp();
        host_ = std::make_shared<DiagramHostScreen>();
        show(host_, {375, 667});
    }

    // Shows the view at an origin of the host's view and renders the window.
    graphics::Image render(const std::shared_ptr<kit::View>& view, kit::Point origin, const std::string& name)
    {
        // Moves the view but keeps the size it gave itself in its initializer, so the picture
        // shows the layout under test and not one imposed here.
        view->setFrame({origin, view->frame().size});
        host_->view()->addSubview(view);
        settle();
        const auto path = home() / name;
        // A fatal ASSERT can't be used in a function that returns a value. A failed snapshot is
        // therefore recorded here, and the callers that read pixels check the image with isNull
        // before they go on.
        EXPECT_TRUE(kit::testing::keepSnapshot(path));
        return graphics::Image::fromFile(path);
    }

    // The colour at a point of the window, in points.
    static graphics::Color pixel(const graphics::Image& image, kit::Point point)
    {
        // The scale comes from the picture itself, so the probes work at whatever pixel density
        // the window was rendered. With an image 750 pixels wide the scale is 2, and the point x =
        // 187.5 reads pixel column 375.
        const double scale = image.pixelWidth() / 375.0;
        return image.pixelAt(int(std::lround(point.x * scale)), int(std::lround(point.y * scale)));
    }

    // Kept by the fixture because render() adds the views under test to this screen's view.
    std::shared_ptr<DiagramHostScreen> host_;
};

// --- Radar geometry -----------------------------------------------------------------------------

TEST(RadarGeometry, VerticesGoClockwiseFromStraightAbove)
{
    // The x and y of the centre differ on purpose of the table: if the two were swapped anywhere,
    // the expected points would no longer match. With the grid radius of 90, the top vertex is at
    // y = 140 - 90 = 50.
    const kit::Point centre{150, 140};
    const double r = DiagramRadar::kGridRadius;
    // The sideways reach of a vertex at 120 degrees and of one at 60 degrees, both about 77.94 for
    // a radius of 90. The matching cosines are -1/2 and 1/2, which is why the expected y values
    // are r / 2 below or above the centre.
    const double s3 = r * std::sin(2 * std::numbers::pi / 3);
    const double s6 = r * std::sin(std::numbers::pi / 3);
    struct Case {
        std::size_t k;
        std::size_t n;
        double radius;
        kit::Point expected;
    };
    // The last rows cover input without a usable direction or distance. Zero items would mean
    // dividing the full turn by 0, and an infinite or NaN radius would spread into both
    // coordinates; in each of these cases the centre is expected instead.
    const Case cases[] = {
        {0, 3, r, {150, 50}},
        {1, 3, r, {150 + s3, 140 + r / 2}}, // lower right
        {2, 3, r, {150 - s3, 140 + r / 2}}, // lower left
        {1, 4, r, {240, 140}},
        {2, 4, r, {150, 230}},
        {3, 4, r, {60, 140}},
        {1, 6, r, {150 + s6, 140 - r / 2}},
        {3, 6, r, {150, 230}},
        {5, 6, r, {150 - s6, 140 - r / 2}},
        {1, 4, 120, {270, 140}},
        {2, 4, 0, centre},
        {0, 0, r, centre},
        {1, 3, std::numeric_limits<double>::infinity(), centre},
        {1, 3, std::numeric_limits<double>::quiet_NaN(), centre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "k " << c.k << " of " << c.n << " at " << c.radius);
        expectDiagramPointNear(DiagramRadar::vertexAt(centre, c.k, c.n, c.radius), c.expected);
    }
}

TEST(RadarGeometry, ScorePointsAreSharesOfTheGridRadiusAndNeverLeaveTheFiniteRange)
{
    const kit::Point centre{100, 100};
    constexpr long long kLargest = std::numeric_limits<long long>::max();
    struct Case {
        long long score;
        long long total;
        double expectedRadius; // along item 1 of 4, which points right
    };
    // One third in single precision, widened to double, is about 0.33333334, so the expected
    // radius is about 30.0000009 and not 30. EXPECT_DOUBLE_EQ allows just a few units in the last
    // place, so a division in double precision would fail this row.
    const double third = static_cast<double>(1.0F / 3.0F);
    // A total of 0 has to be caught before the division, or it would give infinity or NaN. In the
    // last row both numbers round to a magnitude of 2^63 as floats, so the share is exactly -1 and
    // the radius -90. The largest score over 1 gives a radius of about 8.3e20, still finite.
    const Case cases[] = {
        {80, 80, 90},       // a full mark: on the vertex
        {0, 80, 0},         // nothing: the centre
        {40, 80, 45},
        {1, 3, 90 * third}, // divided in single precision
        {150, 100, 135},    // beyond the grid, unclamped
        {0, 0, 0},          // no full mark: the centre
        {25, 0, 0},
        {-25, 0, 0},
        {-50, -100, 45},
        {5, -10, -45},      // unclamped: the other side
        {kLargest, 1, 90 * static_cast<double>(static_cast<float>(kLargest))},
        {std::numeric_limits<long long>::min(), kLargest, -90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << " of " << c.total);
        const kit::Point point = DiagramRadar::scorePointAt(centre, 1, 4, c.score, c.total);
        EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
        EXPECT_DOUBLE_EQ(point.x, 100 + c.expectedRadius);
        // The tolerance grows with the radius. Item 1 of 4 should lie level with the centre, but
        // the cosine residue of about 6e-17 times a radius of 8.3e20 already shifts y by some
        // 50000 points. A fixed tolerance would reject that row.
        EXPECT_NEAR(point.y, 100, 1e-6 * std::max(1.0, std::abs(c.expectedRadius)));
    }
    // The table uses one direction, item 1 of 4. This line ties scorePointAt to vertexAt in
    // another: 7 of 7 is a share of 1, so the point has to coincide with the top vertex.
    expectDiagramPointNear(DiagramRadar::scorePointAt(centre, 0, 3, 7, 7), DiagramRadar::vertexAt(centre, 0, 3, 90));
}

// --- Radar view ---------------------------------------------------------------------------------

TEST_F(DiagramTest, RadarLabelsSitOutsideTheGrid)
{
    const DiagramRadar::Items items
        = {diagramItem("沟通能力", 60, 100), diagramItem("执行", 30, 100), diagramItem("团队协作", 90, 100)};
    auto radar = DiagramRadar::initWithSize({300, 300}, items);
    EXPECT_EQ(radar->frame(), (kit::Rect{0, 0, 300, 300}));
    EXPECT_EQ(radar->backgroundColor(), kDiagramTestBackground);
    EXPECT_EQ(radar->dataArray(), items);

    const auto& labels = radar->titleLabels();
    ASSERT_EQ(labels.size(), 3U);
    const graphics::Font font = graphics::Font::system(12);
    // Labels come in the order of the items, one for each. Every label is exactly as large as its
    // measured text, so the position checks after the loop hold for titles of different lengths.
    for (std::size_t k = 0; k < labels.size(); ++k) {
        SCOPED_TRACE(k);
        const auto& label = *labels[k];
        EXPECT_EQ(label.superview(), radar.get());
        EXPECT_EQ(label.text(), items[k]->titleStr.str());
        EXPECT_EQ(label.font(), font);
        EXPECT_EQ(label.textColor(), graphics::Color::rgb(51, 51, 51));
        EXPECT_EQ(label.numberOfLines(), 1);
        EXPECT_EQ(label.frame().size, UILabelResize::measuredSize(label.text(), UILabelResize::kUnboundedHeight, font));
    }
    // Item 0's bottom 10 points above the top vertex; the others centred at radius 120.
    EXPECT_DOUBLE_EQ(labels[0]->center().x, 150);
    // The first label is placed by its bottom edge, at y = 50, and not by its centre, so its gap
    // to the top vertex does not depend on the text height. The other two are centred on their own
    // spokes, 30 points beyond the grid radius.
    EXPECT_DOUBLE_EQ(labels[0]->frame().maxY(), 150 - 90 - 10);
    expectDiagramPointNear(labels[1]->center(), DiagramRadar::vertexAt({150, 150}, 1, 3, 120));
    expectDiagramPointNear(labels[2]->center(), DiagramRadar::vertexAt({150, 150}, 2, 3, 120));

    // A new list later neither labels nor removes labels.
    radar->setDataArray({diagramItem("a", 1, 2)});
    EXPECT_EQ(radar->titleLabels().size(), 3U);
    // The subviews are counted besides the list of labels, so a label that was added to the view
    // but not to the list would show up as well.
    EXPECT_EQ(radar->subviews().size(), 3U);
}

TEST_F(DiagramTest, RadarOfTwoItemsShowsOnlyItsBackground)
{
    // Two items span no area, so the view draws no grid and makes no labels. Both items have valid
    // scores, which shows that the number of items decides this and not the marks.
    auto radar = DiagramRadar::initWithSize({300, 300}, {diagramItem("甲", 5, 10), diagramItem("乙", 10, 10)});
    EXPECT_TRUE(radar->titleLabels().empty());
    EXPECT_TRUE(radar->subviews().empty());
    const auto image = render(radar, {37.5, 100}, "radar-two-items.png");
    ASSERT_FALSE(image.isNull());
    // With two items the spokes would run straight up and down from the centre at (187.5, 250).
    // The probes at y = 170, 190 and 330 lie on that line within 80 points of the centre, where a
    // spoke or a score area would show.
    for (const kit::Point p : {kit::Point{187.5, 250}, kit::Point{187.5, 170}, kit::Point{187.5, 190},
             kit::Point{240, 250}, kit::Point{187.5, 330}})
        EXPECT_TRUE(diagramColorNear(pixel(image, p), kDiagramTestBackground)) << p.x << ", " << p.y;
}

TEST_F(DiagramTest, RadarOfThreeItemsDrawsGridSpokesAndScores)
{
    // Item 2 has no full mark: its score point is the centre.
    auto radar = DiagramRadar::initWithSize(
        {300, 300}, {diagramItem("沟通能力", 100, 100), diagramItem("执行力", 50, 100), diagramItem("学习力", 5, 0)});
    const auto image = render(radar, {37.5, 100}, "radar-3.png");
    ASSERT_FALSE(image.isNull());
    // The view is 300 points square and placed at (37.5, 100), so its centre falls on (187.5, 250)
    // in the window. The probes below are offsets from this point.
    const kit::Point centre{187.5, 250};
    // The score area is expected at an opacity of 0.6, with the grid fill showing through. The
    // first probe sits 6 points right of the vertical spoke; at that height the score triangle is
    // about 20.8 points wide, so the probe is well inside it.
    const graphics::Color scoreOverGrid = diagramOver(kDiagramTestScore, 0.6, kDiagramTestGridFill);
    // Inside the score triangle (between the top vertex, half-way to item 1 and the centre).
    EXPECT_TRUE(diagramColorNear(pixel(image, {centre.x + 6, centre.y - 30}), scoreOverGrid));
    // Inside the grid, outside the scores (towards item 2, whose score is 0).
    const kit::Point lowerLeft = DiagramRadar::vertexAt(centre, 2, 3, 60);
    // The offset of 3 right and 6 up moves the probe nearly 4 points off the spoke, so it reads
    // the fill and not the line. It stays inside the grid, whose left edge is about 66 points from
    // the centre line at that height.
    EXPECT_TRUE(diagramColorNear(pixel(image, {lowerLeft.x + 3, lowerLeft.y - 6}), kDiagramTestGridFill));
    // Outside the grid: the background.
    EXPECT_TRUE(diagramColorNear(pixel(image, {centre.x, centre.y + 80}), kDiagramTestBackground));
    // The triangle's bottom edge is just 45 points below the centre, so the probe 80 below is
    // already outside although 80 is less than the radius. This second probe, about 117 points
    // away to the upper left, is beyond the radius altogether.
    EXPECT_TRUE(diagramColorNear(pixel(image, {centre.x - 100, centre.y - 60}), kDiagramTestBackground));
}

TEST_F(DiagramTest, RadarOfSixItemsReachesBeyondTheGridAboveTheFullMark)
{
    auto radar = DiagramRadar::initWithSize({375, 320},
        {diagramItem("沟通", 80, 100), diagramItem("执行力", 120, 100), diagramItem("学习能力", 40, 100),
            diagramItem("创新", 100, 100), diagramItem("团队协作", 60, 100), diagramItem("领导力", 0, 0)});
    EXPECT_EQ(radar->titleLabels().size(), 6U);
    const auto image = render(radar, {0, 80}, "radar-6.png");
    ASSERT_FALSE(image.isNull());
    // The view is 375 by 320 and starts at y = 80, so the centre is at y = 80 + 160 = 240.
    const kit::Point centre{187.5, 240};
    // Item 1 scores 120 of 100: its score point at radius 108 lies outside the grid.
    const kit::Point beyond = DiagramRadar::vertexAt(centre, 1, 6, 100);
    // The probe at radius 100 lies between the grid vertex at 90 and the score point at 108. The
    // colour under the scores must therefore be the plain background; if the share were clamped to
    // 1, no score colour would reach this spot.
    EXPECT_TRUE(
        diagramColorNear(pixel(image, beyond), diagramOver(kDiagramTestScore, 0.6, kDiagramTestBackground)));
    const kit::Point inside = DiagramRadar::vertexAt(centre, 3, 6, 50);
    // Item 3 points straight down with a full score. Moving 3 points to the right avoids its
    // spoke, and the score area is about 17 points wide there, so the probe reads score colour
    // over grid fill.
    EXPECT_TRUE(diagramColorNear(
        pixel(image, {inside.x + 3, inside.y}), diagramOver(kDiagramTestScore, 0.6, kDiagramTestGridFill)));
}

// --- Histogram ----------------------------------------------------------------------------------

TEST(HistogramFill, ShareOfTheFullMark)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double score;
        double maxScore;
        double expected;
    };
    // The result stays between 0 and 1 in all of these rows, so it can be multiplied by a width
    // directly. NaN fails every comparison and ends as an empty bar, even without a mark. Infinity
    // over infinity is NaN too and is also empty, while infinity over 100 is capped at full.
    const Case cases[] = {
        {50, 100, 0.5},
        {100, 100, 1},
        {150, 100, 1}, // above the mark: full
        {0, 100, 0},
        {0, 0, 1},     // no mark, a score of 0 or more: full
        {7, 0, 1},
        {-1, 0, 0},    // no mark, a negative score: empty
        {-5, 100, 0},  // a negative share: empty, never a negative width
        {5, -10, 0},
        {nan, 100, 0},
        {nan, 0, 0},
        {50, nan, 0},
        {inf, 100, 1},
        {5, inf, 0},
        {inf, inf, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << " of " << c.maxScore);
        EXPECT_DOUBLE_EQ(DiagramBar::fillRatio(c.score, c.maxScore), c.expected);
    }
}

TEST_F(DiagramTest, HistogramBarsGrowFromTheMiddleOfTheScreen)
{
    // Half the screen less 11 points is 176.5, which is the width of both the track and the space
    // for the title. The bar takes it from the screen, since its initializer gets no size.
    const double width = 375.0 / 2 - 11;
    const graphics::Color theme = LumoKitStyle::themeColor();
    struct Case {
        long direction;
        double score;
        double maxScore;
        double fillWidth;
    };
    // Direction 1 is the right column, and 0 the left. A score of 30 out of 120 fills 0.25 * 176.5
    // = 44.125 points in either direction; the direction changes where the fill starts and not how
    // long it is.
    const Case cases[] = {
        {0, 30, 120, static_cast<float>(0.25 * width)},
        {1, 30, 120, static_cast<float>(0.25 * width)},
        {0, 200, 100, width},
        {1, 0, 0, width},
        {1, -3, 0, 0},
        {0, -3, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << ", " << c.score << " of " << c.maxScore);
        auto bar = DiagramBar::initWithScore(c.score, c.maxScore, "沟通能力(A)", c.direction);
        const auto& title = *bar->titleLabel();
        const kit::Size titleSize = UILabelResize::measuredSize("沟通能力(A)", width, graphics::Font::system(12));
        EXPECT_EQ(title.frame().size, titleSize);
        EXPECT_EQ(title.font(), graphics::Font::system(12));
        EXPECT_EQ(title.frame().y(), 18);
        // The left column's title right-aligned 7.5 from the right edge, the right column's 7.5 from the left.
        EXPECT_DOUBLE_EQ(title.frame().x(), c.direction == 1 ? 7.5 : width - titleSize.width - 7.5);

        // The track starts 5 points below the title, whose top is at 18, and the sum is cut to a
        // whole point. A title 14.3 points high would give 37.3 and so a track at 37.
        const double trackTop = std::trunc(titleSize.height + 5 + 18);
        const auto& track = *bar->trackView();
        EXPECT_EQ(track.frame(), (kit::Rect{0, trackTop, width, 25}));
        EXPECT_TRUE(track.clipsToBounds());
        EXPECT_EQ(track.layer().borderWidth(), 0.5);
        EXPECT_EQ(track.layer().borderColor(), theme);
        EXPECT_EQ(track.backgroundColor(), graphics::Color::clear());

        const auto& fill = *bar->fillView();
        EXPECT_EQ(fill.superview(), &track);
        EXPECT_EQ(fill.backgroundColor(), theme);
        // The fill is a child of the track, so its x counts from the track's left edge. In
        // direction 0 a fill of 44.125 starts at 176.5 - 44.125 = 132.375 and touches the right
        // edge; an empty one ends up at 176.5 with no width.
        EXPECT_DOUBLE_EQ(fill.frame().width(), c.fillWidth);
        EXPECT_EQ(fill.frame().height(), 25);
        // The left column's fill ends at the track's right edge, the right column's starts at its left.
        EXPECT_DOUBLE_EQ(fill.frame().x(), c.direction == 1 ? 0 : width - c.fillWidth);

        // The bar sets its own size but stays at the origin. Placing it in a column and a row is
        // left to the histogram.
        EXPECT_EQ(bar->frame(), (kit::Rect{0, 0, width, trackTop + 25}));
    }
}

TEST_F(DiagramTest, HistogramPlacesDimensionsInTwoColumns)
{
    auto histogram = LumoNewAssessmentHistogramView::initWithResultItems({diagramModel({
        diagramDimension("沟通", "A", "8", "10"),
        diagramDimension("执行", "B", "3", "10"),
        diagramDimension("学习", "C", "12", "10"),
        diagramDimension("创新", "D", "0", "0"),
    })});
    const auto& bars = histogram->bars();
    ASSERT_EQ(bars.size(), 4U);
    const double width = 375.0 / 2 - 11;
    // The row height is read from the first bar instead of being fixed, because it depends on the
    // measured title. The titles share one font and fit on one line, so the other rows are
    // expected to be just as high.
    const double rowHeight = bars[0]->frame().height();
    // The titles mirror each other about the middle of the screen: the left column has the mark in
    // brackets after the name, the right column before it.
    const std::string titles[] = {"沟通(A)", "(B)执行", "学习(C)", "(D)创新"};
    // The shares are cut to single precision, which shows here: 0.8 * 176.5 = 141.2 has no exact
    // float. The third bar, 12 of 10, is capped at the full width, and the fourth, 0 of 0, counts
    // as full because it has no mark.
    const double fills[] = {static_cast<float>(0.8 * width), static_cast<float>(0.3 * width), width, width};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& bar = *bars[i];
        EXPECT_EQ(bar.superview(), histogram.get());
        EXPECT_EQ(bar.titleLabel()->text(), titles[i]);
        // The left bars run from 10 to 186.5 and the right ones from 188.5 to 365. That leaves 2
        // points between the columns and 10 at either side of the screen. The row is i / 2 in
        // whole numbers, so bars 0 and 1 share row 0.
        EXPECT_DOUBLE_EQ(bar.frame().x(), i % 2 == 0 ? 10 : 375.0 / 2 + 1);
        EXPECT_DOUBLE_EQ(bar.frame().y(), static_cast<double>(i / 2) * rowHeight);
        EXPECT_DOUBLE_EQ(bar.fillView()->frame().width(), fills[i]);
        EXPECT_DOUBLE_EQ(bar.fillView()->frame().x(), i % 2 == 1 ? 0 : width - fills[i]);
    }
    EXPECT_EQ(histogram->frame(), (kit::Rect{0, 0, 375, 2 * rowHeight}));
    EXPECT_EQ(histogram->backgroundColor(), graphics::Color::white());
    render(histogram, {0, 100}, "histogram.png");
}

TEST_F(DiagramTest, HistogramClosesTheHalfRowOfAnOddModel)
{
    auto histogram = LumoNewAssessmentHistogramView::initWithResultItems({
        diagramModel({diagramDimension("甲", "A", "1", "4"), diagramDimension("乙", "B", "2", "4"),
            diagramDimension("丙", "C", "3", "4")}),
        diagramModel({diagramDimension("丁", "D", "4", "4"), diagramDimension("戊", "E", "1", "4")}),
        diagramModel({diagramDimension("己", "F", "2", "4")}),
    });
    const auto& bars = histogram->bars();
    ASSERT_EQ(bars.size(), 6U);
    const double row = bars[0]->frame().height();
    // Rows: 甲 乙 | 丙 - | 丁 戊 | 己 -
    const double expectedY[] = {0, 0, row, 2 * row, 2 * row, 3 * row};
    // A new model starts in the left column of a new row, even when the previous one left its
    // right half empty. The models of 3, 2 and 1 dimensions take 2, 1 and 1 rows, so six bars need
    // 4 rows where packing them without a break would need 3.
    const double expectedX[] = {10, 375.0 / 2 + 1, 10, 10, 375.0 / 2 + 1, 10};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(bars[i]->frame().y(), expectedY[i]);
        EXPECT_DOUBLE_EQ(bars[i]->frame().x(), expectedX[i]);
        EXPECT_LE(bars[i]->frame().maxY(), histogram->frame().height());
        // Compares each pair of bars once. A row that did not move on after an odd model would put
        // two bars in the same place and fail here.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(bars[i]->frame().intersects(bars[j]->frame())) << "overlaps " << j;
    }
    EXPECT_DOUBLE_EQ(histogram->frame().height(), 4 * row);
}

TEST_F(DiagramTest, HistogramWithoutModelsIsEmpty)
{
    auto histogram = LumoNewAssessmentHistogramView::initWithResultItems({});
    EXPECT_EQ(histogram->frame(), (kit::Rect{0, 0, 375, 0}));
    EXPECT_TRUE(histogram->subviews().empty());
    // A model without dimensions must not claim a row: rounding an odd count up to a full row has
    // to leave 0 at 0.
    auto noDimensions = LumoNewAssessmentHistogramView::initWithResultItems({diagramModel({})});
    EXPECT_EQ(noDimensions->frame().height(), 0);
}

// --- Level row ----------------------------------------------------------------------------------

TEST_F(DiagramTest, LevelRowNamesEachLevelOverTheBlueLine)
{
    // The marks 60, 80 and 100 have no influence on the layout: the width is shared equally, 300 /
    // 3 = 100 points for each level.
    auto row = LumoNewAssessmentLevelView::initWithSize(
        {300, 20}, {diagramLevel("初级", "60"), diagramLevel("中级", "80"), diagramLevel("高级", "100")});
    EXPECT_EQ(row->frame(), (kit::Rect{0, 0, 300, 20}));
    EXPECT_EQ(row->backgroundColor(), graphics::Color::white());
    ASSERT_EQ(row->subviews().size(), 4U);
    const std::string names[] = {"初级", "中级", "高级"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Segments are read by position, which works because they are added in level order and the
        // line comes last, at index 3.
        const auto& segment = *row->subviews()[i];
        EXPECT_EQ(segment.frame(), (kit::Rect{100.0 * static_cast<double>(i), 0, 100, 15}));
        ASSERT_EQ(segment.subviews().size(), 1U);
        const auto* label = dynamic_cast<const kit::Label*>(segment.subviews()[0].get());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->frame(), (kit::Rect{0, 0, 100, 15}));
        EXPECT_EQ(label->text(), names[i]);
        EXPECT_EQ(label->font(), graphics::Font::system(12));
        EXPECT_EQ(label->textColor(), graphics::Color::rgb(102, 102, 102));
        EXPECT_EQ(label->textAlignment(), graphics::TextAlignment::Center);
    }
    const auto* line = dynamic_cast<const LumoLineView*>(row->subviews()[3].get());
    ASSERT_NE(line, nullptr);
    // The line takes the bottom 3 of the 20 points, and the segments end at 15, so a gap of 2
    // points remains between the names and the line.
    EXPECT_EQ(line->frame(), (kit::Rect{0, 17, 300, 3}));
    EXPECT_EQ(line->backgroundColor(), graphics::Color::rgb(26, 139, 223));

    // With no levels there is no count to divide the width by. No segment is made, and the line
    // moves up to index 0.
    auto empty = LumoNewAssessmentLevelView::initWithSize({300, 20}, {});
    ASSERT_EQ(empty->subviews().size(), 1U);
    EXPECT_NE(dynamic_cast<const LumoLineView*>(empty->subviews()[0].get()), nullptr);
}

// --- Score line ---------------------------------------------------------------------------------

TEST_F(DiagramTest, ScoreLineShowsTheModelsOrTheMatchingDimensionsValues)
{
    // Two dimensions carry the mark "A", the first and the last, with different scores and levels.
    // That makes it visible which of them the view picks.
    auto model = diagramModel({diagramDimension("沟通", "A", "9", "10", "优秀"),
        diagramDimension("执行", "B", "5", "10", "合格"), diagramDimension("协作", "A", "7", "10", "良好")});
    // The model's score holds a mark letter here. Kind 1 shows it as it is, whereas kinds 2 and 3
    // look for the dimension whose comMark equals it and show that dimension's values.
    model->score = "A";
    model->levelName = "卓越";
    // No dimension here has the mark "A". The value labels then have to be empty; the view does
    // not fall back on the model's own "卓越".
    auto unmatched = diagramModel({diagramDimension("沟通", "B", "9", "10", "优秀")});
    unmatched->score = "A";
    unmatched->levelName = "卓越";
    struct Case {
        std::shared_ptr<LumoNewAssessmentModelResultInfo> model;
        unsigned long kind;
        std::string score;
        std::string level;
    };
    const Case cases[] = {
        {model, 1, "A", "卓越"},
        {model, 2, "7", "良好"}, // the last dimension marked "A" wins
        {model, 3, "7", "良好"},
        {unmatched, 2, "", ""},
    };
    const double screenWidth = 375;
    const graphics::Font font = graphics::Font::system(13);
    const graphics::Color grey = graphics::Color::rgb(153, 153, 153);
    const graphics::Color blue = graphics::Color::rgb(27, 139, 223);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " " << c.score);
        auto line = LumoNewAssessmentResultDetailScoreView::initWithModelInfo(*c.model, c.kind);
        EXPECT_EQ(line->backgroundColor(), graphics::Color::white());
        // All four labels exist even when the values are empty, so the layout checks below apply
        // to the unmatched case too.
        ASSERT_EQ(line->subviews().size(), 4U);
        const auto& scoreCaption = *line->scoreCaptionLabel();
        const auto& score = *line->scoreLabel();
        const auto& levelCaption = *line->levelCaptionLabel();
        const auto& level = *line->levelLabel();
        EXPECT_EQ(scoreCaption.text(), "得分:");
        EXPECT_EQ(score.text(), c.score);
        EXPECT_EQ(levelCaption.text(), "等级:");
        EXPECT_EQ(level.text(), c.level);
        for (const auto* label : {&scoreCaption, &score, &levelCaption, &level}) {
            EXPECT_EQ(label->font(), font);
            EXPECT_EQ(label->frame().y(), 0);
        }
        EXPECT_EQ(scoreCaption.textColor(), grey);
        EXPECT_EQ(levelCaption.textColor(), grey);
        EXPECT_EQ(score.textColor(), blue);
        EXPECT_EQ(level.textColor(), blue);

        const kit::Size scoreSize = UILabelResize::measuredSize(c.score, screenWidth, font);
        // The room for the level caption is half the screen less the width of the score, so the
        // score has to be measured first.
        const kit::Size levelCaptionSize = UILabelResize::measuredSize("等级:", screenWidth / 2 - scoreSize.width, font);
        EXPECT_EQ(scoreCaption.frame(), (kit::Rect{{0, 0}, UILabelResize::measuredSize("得分:", screenWidth / 4, font)}));
        // The labels are chained from left to right: 5 points between a caption and its value, and
        // 30 between the score and the level caption. A wider score pushes everything after it to
        // the right.
        EXPECT_EQ(score.frame(), (kit::Rect{{scoreCaption.frame().maxX() + 5, 0}, scoreSize}));
        EXPECT_EQ(levelCaption.frame(), (kit::Rect{{score.frame().maxX() + 30, 0}, levelCaptionSize}));
        EXPECT_EQ(level.frame(),
            (kit::Rect{{levelCaption.frame().maxX() + 5, 0}, UILabelResize::measuredSize(c.level, screenWidth, font)}));
        // The height comes from the level caption and not from a value, so a line with empty
        // values is as high as the others.
        EXPECT_EQ(line->frame(), (kit::Rect{0, 0, screenWidth / 2, levelCaption.frame().height()}));
    }
}

} // namespace
