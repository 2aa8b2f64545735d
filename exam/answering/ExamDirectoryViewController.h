#pragma once

// The question directory of the answering screen: the paper's questions in page order, read
// only, the choice questions already answered dimmed.
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/lists/TableView.h"

#include <memory>
#include <vector>

class ExamPaperQuestionInfo;

class ExamDirectoryViewController : public kit::ViewController,
                                    public foundation::Object,
                                    public kit::TableViewDataSource,
                                    public kit::TableViewDelegate {
    LUMO_OBJECT(ExamDirectoryViewController)
public:
    // Left and top inset of a row's question.
    static constexpr double kRowInset = 25;
    static constexpr double kPictureHeight = 100;

    ExamDirectoryViewController() = default;

    // The paper entries in page order.
    void setQustionInfos(std::vector<std::shared_ptr<ExamPaperQuestionInfo>> infos);
    // 0-based page indexes counted as answered.
    void setSelectedQuestions(std::vector<long> indexes);
    const std::vector<std::shared_ptr<ExamPaperQuestionInfo>>& qustionInfos() const { return qustionInfos_; }
    const std::vector<long>& selectedQuestions() const { return selectedQuestions_; }

    void viewDidLoad() override;

    // The content of the row at the index: the question's picture or name, and the line below;
    // the view is as high as the row.
    std::shared_ptr<kit::View> rowContentView(long index) const;

    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }

    long numberOfRows(kit::TableView& tableView, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    std::optional<kit::IndexPath> willSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

private:
    std::vector<std::shared_ptr<ExamPaperQuestionInfo>> qustionInfos_;
    std::vector<long> selectedQuestions_;
    std::shared_ptr<kit::TableView> tableView_;
};
