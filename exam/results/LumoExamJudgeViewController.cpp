/*
 * Shows one answered question as the only row of a table. viewDidLoad builds the question view
 * from the options marked as selected, then reports an empty successful result to the base class,
 * so the question view must exist by then. The row methods read that view for their count, height
 * and content; without a question the table has no rows.
 */
#include "exam/results/LumoExamJudgeViewController.h"

#include "foundations/exam/questions/ExamQuestionView.h"
#include "foundations/exam/records/ExamInfo.h"
#include "foundations/exam/records/ExamQuestionInfo.h"
#include "foundations/exam/records/ExamQuestionOptionInfo.h"

#include "app/helpers/LumoLocalizedString.h"
#include "media/players/LumoCourseControlView.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/lists/TableViewCell.h"

#include <cmath>

namespace {

// The comma expression makes the registration call part of a constant's initialiser, so it runs
// with this file's globals and needs no caller.
const bool lumoExamJudgeViewControllerRegistered = (foundation::registerClasses<LumoExamJudgeViewController>(), true);

} // namespace

LumoExamJudgeViewController::~LumoExamJudgeViewController() = default;

std::vector<long> LumoExamJudgeViewController::chosenPositions(const ExamQuestionInfo& question)
{
    std::vector<long> positions;
    long position = 0;
    // A null entry is skipped but still counted, so the positions keep matching the option list:
    // selected, null, selected gives 0 and 2.
    for (const auto& option : question.examQuestionOptionInfos) {
        if (option && option->isSelected)
            positions.push_back(position);
        ++position;
    }
    return positions;
}

void LumoExamJudgeViewController::viewDidLoad()
{
    RefreshTableViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
    const std::string typeName = examInfo ? examInfo->typeName.str() : std::string();
    setTitle(LumoLocalizedString::localizedFormat("参与%@-答案解析", {typeName}));
    if (questionInfo) {
        // No paper: the options keep the service's order even when the paper shuffles them.
        questionView_ = ExamQuestionView::initWithAnswerQuestionInfo(questionInfo,
            ExamQuestionAnswer::withPositions(chosenPositions(*questionInfo)), ExamQuestionView::kAnalysisMode);
    }
    // Nothing to load: the indicator stops and the table shows the question.
    successResultWithJson(foundation::Json::array(), true);
}

void LumoExamJudgeViewController::viewWillDisappear(bool animated)
{
    RefreshTableViewController::viewWillDisappear(animated);
    // Names this screen as the sender, so receivers can tell whose clips are meant.
    foundation::NotificationCenter::defaultCenter().post(
        LumoCourseControlView::kStopNotification, foundation::NotificationObject::fromSender(this));
}

long LumoExamJudgeViewController::numberOfRows(kit::TableView&, long) { return questionView_ ? 1 : 0; }

std::optional<double> LumoExamJudgeViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    // Rounded down to a whole number, so 240.7 becomes 240.
    return questionView_ ? std::floor(static_cast<double>(questionView_->viewHeight())) : 0.0;
}

std::optional<double> LumoExamJudgeViewController::heightForFooter(kit::TableView&, long) { return 1.0; }

std::shared_ptr<kit::TableViewCell> LumoExamJudgeViewController::cellForRow(kit::TableView&, const kit::IndexPath&)
{
    // Each call makes a new cell, but the question view placed in it is the same object every
    // time.
    auto cell = std::make_shared<kit::TableViewCell>();
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    if (questionView_ && questionView_->view())
        cell->contentView()->addSubview(questionView_->view());
    return cell;
}
