#pragma once

// The signed-in user's comments on courses and the replies exchanged on them, ten a page in the
// server's order, with pull-down and pull-up. Row heights come from the template-cell height
// calculator (cached per row until the next reload). A fold button folds a long text to three
// lines and back; a course entry opens the course's details (tag 3), a reply opens nothing.
#include "personal/comments/CommentInfo.h"
#include "personal/comments/MyCommentCell.h"

#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"

#include <memory>
#include <vector>

class MyCommentViewController : public RefreshTableViewController, public MyCommentCellDelegate {
    LUMO_OBJECT_WITH_BASE(MyCommentViewController, "MyCommentViewController", RefreshTableViewController)
public:
    static constexpr double kEstimatedRowHeight = 296;

    MyCommentViewController();

    const std::vector<std::shared_ptr<CommentInfo>>& commentInfos() const { return commentInfos_; }
    // Replaces the rows (first page) or appends them; for screens that fill the list themselves.
    void takeComments(const foundation::Json& entries, bool isLoadMore);

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    void didClickMyCommentCellTag(long tag, bool isPackUp, long height) override;
    bool answersDidClickMyCommentCellTag() const override { return true; }

private:
    std::vector<std::shared_ptr<CommentInfo>> commentInfos_;
    std::shared_ptr<LumoTransferKeeper> transfers_ = std::make_shared<LumoTransferKeeper>();
};
