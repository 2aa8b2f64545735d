/*
 * Builds the row that draws an assessment's models as a diagram. The kind passed in picks the
 * view: 2 hands the models to the histogram as they are, 1 first converts them into radar items,
 * and other kinds leave `diagramView_` null. The diagram is placed under the title bar, and the
 * row's height is worked out from it, so a caller can read the finished height straight from the
 * cell's frame.
 */
#include "assessment/report/LumoNewAssessmentGraphicAnalysisCell.h"

#include "assessment/diagrams/LumoAssessmentResultReportDiagramView.h"
#include "assessment/diagrams/LumoNewAssessmentHistogramView.h"
#include "assessment/records/LumoAssessmentResultDefineInfo.h"
#include "assessment/records/LumoAssessmentSuitResultInfo.h"
#include "assessment/report/LumoNewAssessmentReportTitleBar.h"

#include "platform/foundation/text/Conversions.h"
#include "platform/kit/Screen.h"

#include <cmath>

namespace {

constexpr double kGraphicCellBottomGap = 30;

// The radar item of a model: its score against its full mark (the last level's `maxScore`),
// titled with its name, its level as the define record.
std::shared_ptr<LumoAssessmentSuitResultInfo> graphicCellRadarItem(const LumoNewAssessmentModelResultInfo& model)
{
    auto item = std::make_shared<LumoAssessmentSuitResultInfo>();
    item->score = foundation::integerValueOf(model.score.str());
    const auto& levels = model.levelItemInfos;
    // The full mark comes from the last entry of the level list, so the list's order matters. An
    // empty list or a null last entry gives 0.
    item->totalScore = levels.empty() || !levels.back() ? 0 : foundation::integerValueOf(levels.back()->maxScore.str());
    item->titleStr = model.modelName;
    item->suitDescStr = model.modelDesc;
    auto define = std::make_shared<LumoAssessmentResultDefineInfo>();
    define->name = model.levelName;
    define->id = model.Id;
    define->desc = model.levelDesc;
    item->resultDefineInfo = std::move(define);
    return item;
}

} // namespace

LumoNewAssessmentGraphicAnalysisCell::LumoNewAssessmentGraphicAnalysisCell()
{
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(graphics::Color::white());
}

std::shared_ptr<LumoNewAssessmentGraphicAnalysisCell> LumoNewAssessmentGraphicAnalysisCell::initWithExamResultInfo(
    const std::shared_ptr<LumoNewAssessmentExamResultInfo>& examResultInfo, unsigned long dimensionType)
{
    auto cell = std::make_shared<LumoNewAssessmentGraphicAnalysisCell>();
    const double width = kit::Screen::main().size().width;
    LumoNewAssessmentReportTitleBar::addTo(*cell->contentView(), "图形分析", width - 17.5);

    // A named empty vector lets both arms of the conditional be lvalues, so `models` refers to an
    // existing list and a null exam is treated as one without models.
    const std::vector<std::shared_ptr<LumoNewAssessmentModelResultInfo>> none;
    const auto& models = examResultInfo ? examResultInfo->modelResultInfos : none;
    if (dimensionType == 2) {
        cell->diagramView_ = LumoNewAssessmentHistogramView::initWithResultItems(models);
    } else if (dimensionType == 1) {
        LumoAssessmentResultReportDiagramView::Items items;
        // A null model still yields an item, built from a default record, so the radar has as many
        // items as there are models.
        for (const auto& model : models)
            items.push_back(graphicCellRadarItem(model ? *model : LumoNewAssessmentModelResultInfo()));
        cell->diagramView_ = LumoAssessmentResultReportDiagramView::initWithSize({width, kRadarHeight}, std::move(items));
        cell->diagramView_->setBackgroundColor(graphics::Color::white());
    }
    // Without a diagram the height stays 42 + 30 = 72.
    double height = kDiagramTop + kGraphicCellBottomGap;
    if (cell->diagramView_) {
        cell->diagramView_->setFrame({{0, kDiagramTop}, cell->diagramView_->frame().size});
        cell->contentView()->addSubview(cell->diagramView_);
        // The diagram's bottom is cut to a whole number before the gap is added: a height of 180.6
        // gives trunc(222.6) + 30 = 252.
        height = std::trunc(kDiagramTop + cell->diagramView_->frame().height()) + kGraphicCellBottomGap;
    }
    cell->cellHeight_ = height;
    cell->setFrame({0, 0, width, height});
    return cell;
}
