/*
 * Lays out and draws the axes shared by the study charts. The constructor fixes the step and
 * creates the labels; after that, plotRect derives the plot from the bounds, and slot positions,
 * value heights, label places and lines all follow from it. Nothing of this geometry is cached
 * except the width of the widest axis number, so a resize needs just a new layout and drawing.
 */
#include "personal/study/LumoStudyChartView.h"

#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Context.h"
#include "platform/graphics/Font.h"

#include <algorithm>
#include <cmath>

namespace {

// From left to right the width goes to this padding, the column of numbers, the value gap, the
// plot and the right padding.
constexpr double kChartLeftPad = 12;
constexpr double kChartValueGap = 6;
constexpr double kChartTopPad = 10;
constexpr double kChartRightPad = 16;
constexpr double kChartTitleGap = 6;

graphics::Font chartFont() { return graphics::Font::system(LumoStudyChartView::kLabelFontSize); }

std::shared_ptr<kit::Label> chartLabel(const std::string& text, graphics::TextAlignment alignment)
{
    auto label = std::make_shared<kit::Label>();
    label->setNumberOfLines(1);
    label->setLineBreakMode(graphics::LineBreakMode::TruncateTail);
    UILabelResize::setText(*label, text, chartFont(), LumoStudyChartView::kLabelColor, alignment);
    return label;
}

// Measured on "0" rather than on the titles, so the room below the plot does not depend on their
// text.
double chartLineHeight() { return UILabelResize::measuredSize("0", UILabelResize::kUnboundedHeight, chartFont()).height; }

} // namespace

// Divides by five and rounds up: 12 gives 3 and a top of 15, 10 gives 2 and a top of 10. Anything
// up to 5, negatives included, gives 1. The result is unsigned because five rounded-up steps can
// pass the largest long long.
unsigned long long LumoStudyChartView::stepFor(long long largest)
{
    if (largest <= kSteps)
        return 1;
    const auto value = static_cast<unsigned long long>(largest);
    return value / kSteps + (value % kSteps != 0 ? 1 : 0);
}

LumoStudyChartView::LumoStudyChartView(const kit::Rect& frame, std::vector<std::string> titles, long long largest)
    : kit::View(frame), titles_(std::move(titles)), step_(stepFor(largest))
{
    setBackgroundColor(graphics::Color::white());
    // Five steps need six numbers, 0 included. Their widest width has to be known before
    // placeLabels, since plotRect starts to the right of it.
    for (int i = 0; i <= kSteps; ++i) {
        auto label = chartLabel(std::to_string(step_ * static_cast<unsigned long long>(i)), graphics::TextAlignment::Right);
        const kit::Size size = UILabelResize::measuredSize(label->text(), UILabelResize::kUnboundedHeight, chartFont());
        UIViewFrame::setSize(*label, size);
        valueLabelWidth_ = std::max(valueLabelWidth_, size.width);
        addSubview(label);
        valueLabels_.push_back(std::move(label));
    }
    for (const std::string& title : titles_) {
        auto label = chartLabel(title, graphics::TextAlignment::Center);
        addSubview(label);
        titleLabels_.push_back(std::move(label));
    }
    placeLabels();
}

kit::Rect LumoStudyChartView::plotRect() const
{
    const kit::Rect area = bounds();
    const double left = area.x() + kChartLeftPad + std::ceil(valueLabelWidth_) + kChartValueGap;
    const double top = area.y() + kChartTopPad;
    const double right = area.maxX() - kChartRightPad;
    const double bottom = area.maxY() - std::ceil(chartLineHeight()) - 2 * kChartTitleGap;
    return {left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
}

double LumoStudyChartView::slotWidth() const
{
    if (titles_.empty())
        return 0;
    return plotRect().width() / static_cast<double>(titles_.size());
}

double LumoStudyChartView::slotCentreX(std::size_t index) const
{
    return plotRect().x() + (static_cast<double>(index) + 0.5) * slotWidth();
}

// y grows downwards, so heights are taken off the bottom edge. With a top of 15 and a plot from y
// = 10 to 110, the value 6 is a share of 0.4 and lands at 70.
double LumoStudyChartView::yForValue(long long value) const
{
    const kit::Rect plot = plotRect();
    if (value <= 0)
        return plot.maxY();
    const auto v = static_cast<unsigned long long>(value);
    if (v >= top())
        return plot.y();
    // Long double keeps the share of two large counts exact enough for a point's height.
    const long double share = static_cast<long double>(v) / static_cast<long double>(top());
    return plot.maxY() - static_cast<double>(share * static_cast<long double>(plot.height()));
}

// Slots 20 wide give 44 / 20 rounded up, 3, so titles 0, 3 and 6 show, 60 apart. Without any width
// the stride is the entry count, which leaves the first title and avoids dividing by 0.
std::size_t LumoStudyChartView::titleStride() const
{
    const double slot = slotWidth();
    if (titles_.empty())
        return 1;
    if (slot <= 0)
        return titles_.size();
    return std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(kMinTitleSpacing / slot)));
}

void LumoStudyChartView::layoutSubviews()
{
    kit::View::layoutSubviews();
    placeLabels();
}

void LumoStudyChartView::placeLabels()
{
    const kit::Rect plot = plotRect();
    const double lineHeight = std::ceil(chartLineHeight());
    const double valueRight = plot.x() - kChartValueGap;
    for (int i = 0; i <= kSteps; ++i) {
        kit::Label& label = *valueLabels_[std::size_t(i)];
        // The same formula as in drawRect; the two must agree for the numbers to sit on their grid
        // lines.
        const double y = plot.maxY() - plot.height() * i / kSteps;
        UIViewFrame::setPosition(label, {valueRight, y}, {1, 0.5});
    }
    const std::size_t stride = titleStride();
    // A shown title may use the slots of its hidden neighbours. With a stride of 3 and slots of 20
    // it gets 58, leaving 2 points to the next one.
    const double width = std::max(0.0, slotWidth() * static_cast<double>(stride) - 2);
    for (std::size_t i = 0; i < titleLabels_.size(); ++i) {
        kit::Label& label = *titleLabels_[i];
        label.setFrame({slotCentreX(i) - width / 2, plot.maxY() + kChartTitleGap, width, lineHeight});
        label.setHidden(i % stride != 0);
    }
}

void LumoStudyChartView::drawRect(graphics::Context& context, const kit::Rect& rect)
{
    kit::View::drawRect(context, rect);
    const kit::Rect plot = plotRect();
    graphics::Context::StateGuard guard(context);
    context.setLineWidth(1);
    context.setStrokeColor(kGridColor);
    // Starts at 1 because the bottom line is the axis, drawn last so that it lies over the grid.
    for (int i = 1; i <= kSteps; ++i) {
        const double y = plot.maxY() - plot.height() * i / kSteps;
        context.strokeLine({plot.x(), y}, {plot.maxX(), y});
    }
    context.setStrokeColor(kAxisColor);
    context.strokeLine({plot.x(), plot.y()}, {plot.x(), plot.maxY()});
    context.strokeLine({plot.x(), plot.maxY()}, {plot.maxX(), plot.maxY()});
}
