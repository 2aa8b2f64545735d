#pragma once

// The paged list of papers in the older format, one card per paper. It requests and parses
// nothing itself: subclasses supply the query and the parse step and fill `exams`. It reloads
// page 1 whenever "RefreshExamination" is posted (a result screen was left), for its whole life.
#include "ui/lists/RefreshTableViewController.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class Exam;

class LumoExaminationViewController : public RefreshTableViewController {
public:
    LUMO_OBJECT_WITH_BASE(LumoExaminationViewController, "LumoExaminationViewController", RefreshTableViewController)

    static constexpr const char* kRefreshExaminationNotification = "RefreshExamination";
    // Room for a bar above the table.
    static constexpr double kTopBarHeight = 36;
    // Rows per page of the lists that page.
    static constexpr std::size_t kPageSize = 10;

    LumoExaminationViewController() = default;
    ~LumoExaminationViewController() override;

    // The rows, in order; replaced or appended to by subclasses, or set by a host (which then
    // reloads the table itself).
    std::vector<std::shared_ptr<Exam>> exams;
    void setExams(std::vector<std::shared_ptr<Exam>> rows) { exams = std::move(rows); }

    void viewDidLoad() override;
    // The table's look, the load-more footer and the observer of "RefreshExamination".
    void loadTheExaminationView();
    // Reloads page 1 through the query step.
    void refreshExamination();

    // The page number of a list of pages of 10 as text: "1" for page 1, else the rows already
    // in `exams` divided by 10, plus 1.
    std::string pageNumberTextIsLoadMore(bool isLoadMore) const;

    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfRows(kit::TableView& tableView, long section) override;
    std::optional<double> heightForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

protected:
    // The row's paper; null outside the list.
    std::shared_ptr<Exam> examAt(const kit::IndexPath& indexPath) const;
    // Fills `exams` from the records under `content` (replacing them on page 1) and hands the page
    // to the page step: the parse step of the lists that page.
    void parseContentOfJson(const foundation::Json& json, bool isLoadMore);
};
