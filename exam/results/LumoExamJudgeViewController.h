#pragma once

// One question of the user's latest attempt in the analysis display of the question view: the
// stored choices or text with their right and wrong marks, the reference answer and the
// explanation. It sends no request. When it goes away it stops any audio clip of the question.
//
// Made with the default constructor; the opener sets the inputs. Main thread only.
#include "ui/lists/RefreshTableViewController.h"

#include <memory>
#include <optional>
#include <vector>

class ExamInfo;
class ExamQuestionInfo;
class ExamQuestionView;

class LumoExamJudgeViewController : public RefreshTableViewController {
public:
    LUMO_OBJECT_WITH_BASE(LumoExamJudgeViewController, "LumoExamJudgeViewController", RefreshTableViewController)

    LumoExamJudgeViewController() = default;
    ~LumoExamJudgeViewController() override;

    // Inputs, set by the opener before the push.
    std::shared_ptr<ExamInfo> examInfo;
    std::shared_ptr<ExamQuestionInfo> questionInfo;

    // Made when the view loads.
    const std::shared_ptr<ExamQuestionView>& questionView() const { return questionView_; }
    // The positions (from 0) of the options the user chose, in option order.
    static std::vector<long> chosenPositions(const ExamQuestionInfo& question);

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    long numberOfRows(kit::TableView& tableView, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForFooter(kit::TableView& tableView, long section) override;
    bool shouldHighlightRow(kit::TableView&, const kit::IndexPath&) override { return false; }

private:
    std::shared_ptr<ExamQuestionView> questionView_;
};
