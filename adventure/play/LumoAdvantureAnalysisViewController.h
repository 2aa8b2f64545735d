#pragma once

// The answer analysis of one question content of a level attempt ("答案解析"): the paper's name
// in a header, then every question in an analysis-mode question cell with the user's answer
// fixed, the analysis text and the correct answer. The list scrolls once to the question whose
// circle was tapped, when the table first reloads its rows, and never again, so the user's own
// scrolling is left alone. Starting one question's audio stops the others; leaving stops them
// all. The user's answers are read from the record's local list at the record's position in the
// result page's list, as the circles card reads them. Main thread only.
#include "adventure/play/LumoAdvantureContentExamCell.h"
#include "adventure/records/LumoAnswerAnalysisInfo.h"

#include "media/players/LumoCourseControlView.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/graphics/Color.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <cstddef>
#include <memory>
#include <vector>

class LumoAdvantureAnalysisViewController : public RefreshTableViewController, public LumoCourseControlViewDelegate {
    LUMO_OBJECT_WITH_BASE(
        LumoAdvantureAnalysisViewController, "LumoAdvantureAnalysisViewController", RefreshTableViewController)
public:
    static constexpr const char* kTitle = "答案解析";
    static constexpr double kHeaderHeight = 34;
    static constexpr double kHeaderTextLeft = 16;
    static constexpr double kFooterHeight = 10;
    static constexpr double kRowGap = 10;
    static constexpr graphics::Color kBackgroundColor = graphics::Color::rgb(238, 238, 238);
    static constexpr graphics::Color kHeaderTextColor = graphics::Color::rgb(51, 51, 51);

    // The screen of the record, whose local answers are read from the list at `answerPosition`
    // (the record's position among the result page's records).
    static std::shared_ptr<LumoAdvantureAnalysisViewController> initWithAnswerAnalysisInfo(
        const std::shared_ptr<LumoAnswerAnalysisInfo>& answerAnalysisInfo, std::size_t answerPosition);
    static std::shared_ptr<LumoAdvantureAnalysisViewController> initWithExamPaperQuestionInfos(
        const std::vector<std::shared_ptr<ExamPaperQuestionInfo>>& examPaperQuestionInfos,
        const std::shared_ptr<LumoAnswerAnalysisInfo>& answerAnalysisInfo, std::size_t answerPosition);

    LumoAdvantureAnalysisViewController() = default;
    ~LumoAdvantureAnalysisViewController() override;

    const std::shared_ptr<LumoAnswerAnalysisInfo>& answerAnalysisInfo() const { return answerAnalysisInfo_; }
    const std::vector<std::shared_ptr<ExamPaperQuestionInfo>>& examPaperQuestionInfos() const
    {
        return examPaperQuestionInfos_;
    }
    const std::vector<std::shared_ptr<LumoAdvantureContentExamCell>>& examCells() const { return examCells_; }
    long index() const { return index_; }
    // The row shown first; set before the screen shows.
    void setIndex(long index) { index_ = index; }
    bool isScrolled() const { return isScrolled_; }
    const std::shared_ptr<kit::View>& headerView() const { return headerView_; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfRows(kit::TableView& tableView, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

    bool answersClickWithIndex() const override { return true; }
    void clickWithCourseControlView(LumoCourseControlView& view, long index) override;

private:
    void buildCells(std::size_t answerPosition);
    // The rows shown before the reload have ended displaying: the one scroll to `index`.
    void rowsDidEndDisplaying();

    std::shared_ptr<LumoAnswerAnalysisInfo> answerAnalysisInfo_;
    std::vector<std::shared_ptr<ExamPaperQuestionInfo>> examPaperQuestionInfos_;
    std::vector<std::shared_ptr<LumoAdvantureContentExamCell>> examCells_;
    long index_ = 0;
    bool isScrolled_ = false;
    std::shared_ptr<kit::View> headerView_;
};
