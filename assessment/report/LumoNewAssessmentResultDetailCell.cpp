/*
 * Builds the report's detail row: a column of model cards, a hairline and a retest button, stacked
 * by a running `y` that ends up as the cell's height. The cell makes itself the delegate of its
 * cards and the target of the button, then passes both events on to its own delegate. That
 * delegate is looked up only when an event arrives, so it can be set after the row is built.
 */
#include "assessment/report/LumoNewAssessmentResultDetailCell.h"

#include "assessment/report/LumoNewAssessmentReportTitleBar.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"

#include "platform/kit/Button.h"
#include "platform/kit/Control.h"
#include "platform/kit/Layer.h"
#include "platform/kit/Screen.h"

#include <cmath>

LumoNewAssessmentResultDetailCell::LumoNewAssessmentResultDetailCell()
{
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(graphics::Color::white());
}

std::shared_ptr<LumoNewAssessmentResultDetailCell> LumoNewAssessmentResultDetailCell::initResultInfo(
    const std::shared_ptr<LumoNewAssessmentResultInfo>& resultInfo)
{
    // Building is kept out of the constructor because it calls `shared_from_this()`, which works
    // only once a shared pointer owns the cell.
    auto cell = std::make_shared<LumoNewAssessmentResultDetailCell>();
    cell->build(resultInfo);
    return cell;
}

void LumoNewAssessmentResultDetailCell::build(const std::shared_ptr<LumoNewAssessmentResultInfo>& resultInfo)
{
    const double width = kit::Screen::main().size().width;
    const auto title = LumoNewAssessmentReportTitleBar::addTo(*contentView(), "详细分析", width - 7.5);
    double y = std::trunc(title->frame().height() + 42);

    // A null record gives kind 0 and no exam; the row then has just its title, line and button.
    const unsigned long kind = resultInfo ? static_cast<unsigned long>(resultInfo->comType) : 0;
    const auto exam = resultInfo ? resultInfo->assessmentExamResultInfo : nullptr;
    // Points at the delegate base of this cell but shares the cell's own reference count. The
    // cards keep only a weak reference, so owning cards that point back here makes no cycle.
    const std::shared_ptr<LumoNewAssessmentResultDetailViewDelegate> self(
        std::static_pointer_cast<LumoNewAssessmentResultDetailCell>(shared_from_this()),
        static_cast<LumoNewAssessmentResultDetailViewDelegate*>(this));
    if (exam) {
        for (const auto& model : exam->modelResultInfos) {
            auto card = LumoNewAssessmentResultDetailView::initResultInfo(model, kind);
            card->setFrame({{10, y}, card->frame().size});
            card->delegate = self;
            contentView()->addSubview(card);
            // Relies on the card having its final height already. A card 300.5 high placed at 60
            // puts the next one at trunc(380.5) = 380.
            y = std::trunc(y + card->frame().height() + 20);
            cards_.push_back(std::move(card));
        }
    }

    auto line = LumoLineView::initWithSize({width, LumoKitStyle::kLineThickness});
    line->setFrame({0, y, width, LumoKitStyle::kLineThickness});
    contentView()->addSubview(line);

    const double buttonTop = std::trunc(y + LumoKitStyle::kLineThickness + 10);
    resetButton_ = std::make_shared<kit::Button>(kit::Rect{16, buttonTop, width - 32, kButtonHeight});
    resetButton_->setBackgroundColor(LumoKitStyle::themeColor());
    resetButton_->setTitle("重新测评");
    resetButton_->setTitleColor(graphics::Color::white());
    resetButton_->layer().setCornerRadius(5);
    resetButton_->setClipsToBounds(true);
    resetButton_->addTarget(std::static_pointer_cast<LumoNewAssessmentResultDetailCell>(shared_from_this()),
        &LumoNewAssessmentResultDetailCell::reEvaluation, kit::ControlEvent::TouchUpInside);
    contentView()->addSubview(resetButton_);

    cellHeight_ = buttonTop + kButtonHeight + 10;
    setFrame({0, 0, width, cellHeight_});
}

void LumoNewAssessmentResultDetailCell::reEvaluation(kit::Control&)
{
    // Locking keeps the delegate alive during the call; with none set, or one already gone, the
    // tap does nothing.
    if (const auto target = delegate.lock())
        target->didClickResetEvaluation();
}

void LumoNewAssessmentResultDetailCell::didClickRecommendCourseWtihLevelItemId(const foundation::Value& levelItemId)
{
    if (const auto target = delegate.lock())
        target->didClickRecommendCourseWtihLevelItemId(levelItemId);
}
