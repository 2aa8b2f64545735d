#pragma once

// The questions of a vote as a list of question views, above a confirm bar whose button opens
// the survey result screen. It starts the paper on the service once and makes one question view
// (answering mode) per entry of the answer. Requests are cancelled when the screen goes. Main
// thread only.
#include "ui/lists/RefreshTableViewController.h"

#include "api/LumoSharedRequest.h"

#include <memory>
#include <optional>
#include <vector>

namespace kit {
class Button;
class Control;
class View;
} // namespace kit

class ExamInfo;
class ExamQuestionView;

class LumoVoteDetailViewController : public RefreshTableViewController {
public:
    LUMO_OBJECT_WITH_BASE(LumoVoteDetailViewController, "LumoVoteDetailViewController", RefreshTableViewController)

    static constexpr double kFooterHeight = 48;
    static constexpr double kCommitWidth = 130;
    static constexpr double kCommitHeight = 30;
    static constexpr double kCellHeight = 300;

    LumoVoteDetailViewController() = default;
    ~LumoVoteDetailViewController() override;

    static std::shared_ptr<LumoVoteDetailViewController> initWithExamInfo(const std::shared_ptr<ExamInfo>& examInfo);

    // The vote paper; its `id` is sent when loading.
    std::shared_ptr<ExamInfo> examInfo;
    // One question view per row.
    std::vector<std::shared_ptr<ExamQuestionView>> questionViews;

    // The confirm bar: a hairline along its top and the button "确认投票".
    std::shared_ptr<kit::View> footerView();
    // The confirm button's action: pushes a new survey result screen.
    void clickCommitButton(kit::Control& sender);

    const std::shared_ptr<kit::View>& bottomView() const { return bottomView_; }
    const std::shared_ptr<kit::Button>& commitButton() const { return commitButton_; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfRows(kit::TableView& tableView, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

private:
    std::shared_ptr<kit::View> bottomView_;
    std::shared_ptr<kit::Button> commitButton_;
    LumoSharedRequest::Transfer transfer_;
};
