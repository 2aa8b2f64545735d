/*
 * Builds the row of level names and the line below it, all in the constructor. The view's width is
 * shared out equally among the entries, while the vertical places are fixed: names from 0 to 15,
 * the line from 17 to 20. The given height therefore moves nothing, and less than 20 leaves the
 * line partly or wholly outside the bounds.
 */
#include "assessment/diagrams/LumoNewAssessmentLevelView.h"

#include "ui/views/LumoLineView.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Label.h"

namespace {

constexpr double kLevelSegmentHeight = 15;
constexpr double kLevelLineTop = 17;
constexpr double kLevelLineHeight = 3;
constexpr double kLevelFontSize = 12;
constexpr graphics::Color kLevelTextColor = graphics::Color::rgb(102, 102, 102);
constexpr graphics::Color kLevelLineColor = graphics::Color::rgb(26, 139, 223);

} // namespace

LumoNewAssessmentLevelView::LumoNewAssessmentLevelView(kit::Size size, const Levels& levelItemInfos)
    : kit::View(kit::Rect{kit::Point{0, 0}, size})
{
    setBackgroundColor(graphics::Color::white());
    const std::size_t n = levelItemInfos.size();
    // Guards the division by n; an empty scale still gets its line.
    if (n > 0) {
        // For example, 300 with four levels gives segments 75 wide at 0, 75, 150 and 225.
        const double segmentWidth = size.width / static_cast<double>(n);
        for (std::size_t i = 0; i < n; ++i) {
            auto segment = std::make_shared<kit::View>(
                kit::Rect{segmentWidth * static_cast<double>(i), 0, segmentWidth, kLevelSegmentHeight});
            // The label starts at 0, not at the segment's x, because it is placed inside the
            // segment.
            auto label = std::make_shared<kit::Label>(kit::Rect{0, 0, segmentWidth, kLevelSegmentHeight});
            // A null level keeps an empty segment, so the other names stay at their places on the
            // scale.
            label->setText(levelItemInfos[i] ? levelItemInfos[i]->name.str() : std::string());
            label->setFont(graphics::Font::system(kLevelFontSize));
            label->setTextColor(kLevelTextColor);
            label->setTextAlignment(graphics::TextAlignment::Center);
            segment->addSubview(label);
            addSubview(segment);
        }
    }
    auto line = LumoLineView::initWithSize({size.width, kLevelLineHeight}, kLevelLineColor);
    UIViewFrame::setY(*line, kLevelLineTop);
    addSubview(line);
}

std::shared_ptr<LumoNewAssessmentLevelView> LumoNewAssessmentLevelView::initWithSize(
    kit::Size size, const Levels& levelItemInfos)
{
    return std::make_shared<LumoNewAssessmentLevelView>(size, levelItemInfos);
}
