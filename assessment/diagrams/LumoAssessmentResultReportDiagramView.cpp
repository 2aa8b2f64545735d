/*
 * Shows report items as a radar chart in two independent passes. The constructor makes the title
 * labels once, while drawRect paints grid, spokes and scores from dataArray_ each time it runs.
 * Both get their positions from the same static geometry functions, which is what keeps labels and
 * axes aligned. After setDataArray, drawRect uses the new items but the labels still carry the
 * titles, count and places of the first ones.
 */
#include "assessment/diagrams/LumoAssessmentResultReportDiagramView.h"

#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Context.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/Label.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr graphics::Color kDiagramBackground = graphics::Color::rgb(251, 251, 251);
constexpr graphics::Color kDiagramLabelColor = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kDiagramGridStroke = graphics::Color::rgb(214, 221, 224);
constexpr graphics::Color kDiagramGridFill = graphics::Color::rgb(240, 245, 245);
constexpr graphics::Color kDiagramSpokeStroke = graphics::Color::rgb(224, 231, 232);
constexpr graphics::Color kDiagramScoreColor = graphics::Color::rgb(62, 199, 164);
constexpr double kDiagramScoreFillAlpha = 0.6;
constexpr double kDiagramLabelFontSize = 12;

kit::Point diagramCentreOf(const kit::Rect& rect)
{
    return {rect.x() + rect.width() / 2, rect.y() + rect.height() / 2};
}

// Strokes the closed polygon, then fills it (the fill covers the stroke's inner half).
void diagramStrokeThenFill(graphics::Context& context, const std::vector<kit::Point>& points, graphics::Color stroke,
    graphics::Color fill)
{
    // The path is traced anew for the stroke and for the fill, so the fill does not rely on
    // strokePath leaving a path behind. points must not be empty because of front(); drawRect
    // passes at least three.
    const auto tracePolygon = [&] {
        context.beginPath();
        context.moveTo(points.front());
        for (std::size_t i = 1; i < points.size(); ++i)
            context.addLineTo(points[i]);
        context.closePath();
    };
    context.setLineWidth(1);
    context.setStrokeColor(stroke);
    tracePolygon();
    context.strokePath();
    context.setFillColor(fill);
    tracePolygon();
    context.fillPath();
}

} // namespace

LumoAssessmentResultReportDiagramView::LumoAssessmentResultReportDiagramView(kit::Size size, Items dataArray)
    : kit::View(kit::Rect{kit::Point{0, 0}, size}), dataArray_(std::move(dataArray))
{
    setBackgroundColor(kDiagramBackground);
    // The count is read from the member, as the parameter has already been moved from.
    const std::size_t n = dataArray_.size();
    if (n < kMinimumItems)
        return;
    const kit::Point centre = diagramCentreOf(bounds());
    const graphics::Font font = graphics::Font::system(kDiagramLabelFontSize);
    for (std::size_t k = 0; k < n; ++k) {
        const auto& item = dataArray_[k];
        const std::string title = item ? item->titleStr.str() : std::string();
        auto label = std::make_shared<kit::Label>();
        label->setNumberOfLines(1);
        label->setText(title);
        label->setFont(font);
        label->setTextColor(kDiagramLabelColor);
        // Measuring comes before placing: the label must have its final size when it is centred,
        // and labelCentreAt needs the height for item 0.
        const kit::Size measured = UILabelResize::measuredSize(title, UILabelResize::kUnboundedHeight, font);
        UIViewFrame::setSize(*label, measured);
        label->setCenter(labelCentreAt(centre, k, n, measured.height));
        addSubview(label);
        titleLabels_.push_back(std::move(label));
    }
}

std::shared_ptr<LumoAssessmentResultReportDiagramView> LumoAssessmentResultReportDiagramView::initWithSize(
    kit::Size size, Items dataArray)
{
    return std::make_shared<LumoAssessmentResultReportDiagramView>(size, std::move(dataArray));
}

kit::Point LumoAssessmentResultReportDiagramView::vertexAt(
    kit::Point centre, std::size_t k, std::size_t n, double radius)
{
    // This test also keeps k % n and the division by n from running with n = 0.
    if (n == 0 || !std::isfinite(radius))
        return centre;
    // The negative angle makes rising k turn clockwise with y growing downwards. For n = 4 and
    // radius 90, k = 0 gives (x, y - 90) and k = 1 has angle -pi/2, sine -1, so it gives (x + 90,
    // y). The modulo makes k = n fall on item 0 again.
    const double angle = -static_cast<double>(k % n) * 2 * std::numbers::pi / static_cast<double>(n);
    return {centre.x - radius * std::sin(angle), centre.y - radius * std::cos(angle)};
}

double LumoAssessmentResultReportDiagramView::scoreRatio(long long score, long long totalScore)
{
    // Dividing as float avoids an integer division by zero: 3 of 0 gives infinity and 0 of 0 gives
    // NaN, and both end as 0. A score of 45 of 60 gives 0.75, a point 67.5 from the centre. Since
    // nothing is clamped, 120 of 100 lands about 108 out, beyond the grid, and a negative score
    // lands on the opposite side.
    const float ratio = static_cast<float>(score) / static_cast<float>(totalScore);
    return std::isfinite(ratio) ? static_cast<double>(ratio) : 0.0;
}

kit::Point LumoAssessmentResultReportDiagramView::scorePointAt(
    kit::Point centre, std::size_t k, std::size_t n, long long score, long long totalScore)
{
    return vertexAt(centre, k, n, kGridRadius * scoreRatio(score, totalScore));
}

kit::Point LumoAssessmentResultReportDiagramView::labelCentreAt(
    kit::Point centre, std::size_t k, std::size_t n, double labelHeight)
{
    // Item 0 is placed by its lower edge, which stays 10 above the top vertex whatever its height:
    // a label 14 high is centred 90 + 10 + 7 = 107 above the centre. The other labels ignore
    // labelHeight.
    if (k == 0)
        return {centre.x, centre.y - kGridRadius - kTopLabelGap - labelHeight / 2};
    return vertexAt(centre, k, n, kLabelRadius);
}

void LumoAssessmentResultReportDiagramView::drawRect(graphics::Context& context, const kit::Rect& rect)
{
    kit::View::drawRect(context, rect);
    const std::size_t n = dataArray_.size();
    if (n < kMinimumItems)
        return;
    // The centre comes from the rect passed in, while the labels were placed around the centre of
    // bounds(); the two match when rect covers the whole view.
    const kit::Point centre = diagramCentreOf(rect);
    graphics::Context::StateGuard guard(context);

    std::vector<kit::Point> grid;
    std::vector<kit::Point> scores;
    grid.reserve(n);
    scores.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        grid.push_back(vertexAt(centre, k, n, kGridRadius));
        const auto& item = dataArray_[k];
        // A null item keeps its place as a point at the centre. Skipping it would shift the later
        // scores off their spokes.
        scores.push_back(item ? scorePointAt(centre, k, n, item->score, item->totalScore) : centre);
    }

    // The painting order matters: the opaque grid fill would hide the spokes if it came after
    // them, and the scores come last with a translucent fill that lets grid and spokes show
    // through.
    diagramStrokeThenFill(context, grid, kDiagramGridStroke, kDiagramGridFill);

    context.setLineWidth(1);
    context.setStrokeColor(kDiagramSpokeStroke);
    for (const kit::Point& vertex : grid)
        context.strokeLine(centre, vertex);

    diagramStrokeThenFill(context, scores, kDiagramScoreColor, kDiagramScoreColor.withAlpha(kDiagramScoreFillAlpha));
}
