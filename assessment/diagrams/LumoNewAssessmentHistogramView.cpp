/*
 * Places a bar for each non-null dimension of the models in two columns and sizes the view to the
 * rows. Each bar arrives with its own size, so only its origin is set here. rowTop runs on through
 * all models, while the column index and the height of a half-filled row start afresh with each
 * model.
 */
#include "assessment/diagrams/LumoNewAssessmentHistogramView.h"

#include "assessment/diagrams/LumoNewAssessmentHistogramProgressView.h"

#include "ui/views/UIViewFrame.h"

#include "platform/foundation/text/Conversions.h"
#include "platform/kit/Screen.h"

namespace {

constexpr double kHistogramLeftColumnX = 10;

} // namespace

LumoNewAssessmentHistogramView::LumoNewAssessmentHistogramView(const Models& resultItems)
{
    const double screenWidth = kit::Screen::main().size().width;
    setBackgroundColor(graphics::Color::white());
    double rowTop = 0;
    for (const auto& model : resultItems) {
        if (!model)
            continue;
        double openRowHeight = 0;
        std::size_t index = 0;
        for (const auto& dimension : model->comResultInfos) {
            if (!dimension)
                continue;
            // index counts bars, not list positions, so a null dimension leaves no hole: of A,
            // null, B, the last goes to the right column.
            const long direction = static_cast<long>(index % 2);
            ++index;
            auto bar = LumoNewAssessmentHistogramProgressView::initWithScore(
                foundation::doubleValueOf(dimension->score.str()),
                LumoNewAssessmentLevelItemInfo::fullMarkOf(dimension->levelItemInfos), barTitle(*dimension, direction),
                direction);
            // On a screen 375 wide a bar is 176.5 wide, so the left one spans 10 to 186.5 and the
            // right one 188.5 to 365, leaving 10 at both sides.
            UIViewFrame::setOrigin(*bar, {direction == 0 ? kHistogramLeftColumnX : screenWidth / 2 + 1, rowTop});
            addSubview(bar);
            // The right bar closes the row. Three bars 62 high move rowTop to 62 after the second,
            // and the third adds its 62 after the loop, 124 in all.
            if (direction == 1) {
                rowTop += UIViewFrame::height(*bar);
                openRowHeight = 0;
            } else {
                openRowHeight = UIViewFrame::height(*bar);
            }
            bars_.push_back(std::move(bar));
        }
        // A left bar without a partner ends its model's last row.
        rowTop += openRowHeight;
    }
    setFrame({0, 0, screenWidth, rowTop});
}

std::shared_ptr<LumoNewAssessmentHistogramView> LumoNewAssessmentHistogramView::initWithResultItems(
    const Models& resultItems)
{
    return std::make_shared<LumoNewAssessmentHistogramView>(resultItems);
}

std::string LumoNewAssessmentHistogramView::barTitle(
    const LumoNewAssessmentDimensionResultInfo& dimension, long direction)
{
    // With the bars' title alignment, this puts the marks of both columns next to the middle of
    // the screen.
    if (direction == 1)
        return "(" + dimension.comMark.str() + ")" + dimension.comName.str();
    return dimension.comName.str() + "(" + dimension.comMark.str() + ")";
}
