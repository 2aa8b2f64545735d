#pragma once

// "<type>详情": a workbench report another user sent to the present user. From the top: the
// sender's head, the report read-only (a "标题" row, then its fields), a thumbs-up row, and the
// comments ordered "最热" or "最新" with replies, comment praise and drafts; a comment bar sits
// at the bottom. Opened for display reports (type 14), every photo field carries "点评", which
// opens the scoring panel and saves the score.
//
// What it guarantees:
// - Nothing on the form can be changed, whatever end time the report carries.
// - Comments carry no pictures: the comment service takes none, so the composers offer none.
// - A reply goes under the top comment of the comment answered.
// - While another input owns the keyboard (the scoring panel, the editing screen) the
//   composers stay closed.
// - Every callback holds the screen weakly; requests end with the screen. Main thread only.
#include "workbench/reports/LumoWorkbenchMySendDetailsFootCell.h"
#include "workbench/reports/LumoWorkbenchReportDetailsView.h"
#include "workbench/reports/LumoWorkbenchSendReportViewController.h"

#include "foundations/comment/LumoCommentCell.h"
#include "foundations/comment/LumoCommentInfo.h"
#include "foundations/comment/LumoCommentInputView.h"
#include "foundations/comment/LumoCommentTextField.h"
#include "ui/lists/LumoSectionHeaderView.h"

#include "platform/foundation/values/Number.h"

#include <memory>
#include <string>
#include <vector>

class LumoDetailsJSONModel;
class LumoWorkbenchTaskItems;

class LumoWorkbenchMyReceiveViewController : public LumoWorkbenchSendReportViewController,
                                             public LumoCommentInputViewDelegate,
                                             public LumoCommentCellDelegate,
                                             public LumoSectionHeaderViewDelegate,
                                             public LumoWorkbenchMySendDetailsFootCellDelegate {
    LUMO_OBJECT_WITH_BASE(LumoWorkbenchMyReceiveViewController, "LumoWorkbenchMyReceiveViewController",
        LumoWorkbenchSendReportViewController)
public:
    using Comments = std::vector<std::shared_ptr<LumoCommentInfo>>;

    static constexpr unsigned long kCommentTargetType = 11;
    static constexpr unsigned long kReplyTargetType = 2;
    static constexpr long long kObjectType = 9;
    static constexpr long kDisplayType = 14;
    static constexpr double kCommentBarHeight = 48;
    static constexpr double kFootRowHeight = 94;
    static constexpr const char* kSectionTitle = "话题评论";
    static constexpr const char* kPlaceholder = "输入你的观点";
    static constexpr graphics::Color kBarColor = graphics::Color::rgb(250, 250, 250);
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(208, 208, 208);
    static constexpr graphics::Color kFieldTextColor = graphics::Color::rgb(102, 102, 102);

    LumoWorkbenchMyReceiveViewController() = default;
    // Titled "<type name>详情".
    static std::shared_ptr<LumoWorkbenchMyReceiveViewController> initWithWorkbenchType(
        long long type, const std::shared_ptr<LumoWorkbenchTaskItems>& item);

    const std::shared_ptr<LumoWorkbenchTaskItems>& taskItem() const { return taskItem_; }
    const foundation::Number& parentId() const { return parentId_; }
    const Comments& comments() const { return comments_; }
    const std::shared_ptr<LumoCommentInputView>& commentView() const { return commentView_; }
    const std::shared_ptr<LumoCommentInputView>& replyView() const { return replyView_; }
    const std::shared_ptr<LumoCommentTextField>& commentTextField() const { return commentTextField_; }
    const std::shared_ptr<LumoCommentTextField>& replyTextField() const { return replyTextField_; }
    const std::shared_ptr<kit::View>& footerView() const { return footerView_; }
    const std::shared_ptr<LumoWorkbenchReportDetailsView>& headView() const { return headView_; }
    bool isReply() const { return isReply_; }
    long long index() const { return index_; }
    const std::string& cache() const { return cache_; }
    double commentViewH() const { return commentViewH_; }
    const std::shared_ptr<LumoDetailsJSONModel>& cacheJson() const { return cacheJson_; }
    // The loaded report, or null.
    std::shared_ptr<LumoDetailsJSONModel> report() const;
    bool isEvaluate = false;
    bool isMyReceivedDetails = true;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // The report.
    void requestForFirstTime();
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    // The first page of comments in the selected order.
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void getCommentListByCommentType(long long commentType, bool isLoadMore);
    void parseResult(const foundation::Json& json, bool isLoadMore);

    // Table: section 0 the title row, the fields and the thumbs-up row; section 1 the comments.
    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    // Keyboard: the active composer follows it unless isEvaluate.
    void keyboardWillShow(const foundation::Notification& notification) override;
    void keyboardWillHide(const foundation::Notification& notification) override;

    // Comments.
    void commentInputViewDidFinishEditing(LumoCommentInputView& view, const std::string& content,
        const std::optional<std::vector<std::string>>& imageUrls) override;
    void commentInputViewDidCancelEditing(LumoCommentInputView& view, const std::string& content) override;
    void commentSuccessWithJson(const foundation::Json& json, bool isReply);
    void commentFailureWithError(bool isReply);
    void checkTimestampWithTipicId(const foundation::Text& topicId, const foundation::Text& replyIndex);
    void didClickCommentCellReplyButton(kit::Button& button, const std::shared_ptr<LumoCommentInfo>& info) override;
    void didClickCommentCellPraiseButton(LumoPraiseButton& button, const std::shared_ptr<LumoCommentInfo>& info) override;
    void clickSectionHeaderSegmentedViewAtIndex(long long index) override;

    // Praise of the report.
    void didSelectedSendObject(LumoWorkbenchMySendDetailsFootCell& cell) override;
    void didSelectedThumbUpByFootCell(LumoWorkbenchMySendDetailsFootCell& cell);

    // Scoring of a photo field.
    bool answersDidSelectedScoreButtonSendObject() const override { return true; }
    void didSelectedScoreButtonSendObject(kit::TableViewCell& cell) override;

protected:
    // Keeps the type and the item and sets the title.
    void setupWithWorkbenchType(long long type, const std::shared_ptr<LumoWorkbenchTaskItems>& item);
    unsigned long rowWorkbenchType() const override { return type() > 0 ? (unsigned long)type() : 0; }
    std::shared_ptr<LumoWorkbenchMyReceiveViewController> selfAsReceive();
    foundation::Text objectText() const;

private:
    std::shared_ptr<LumoCommentInputView> createInputViewForTargeetType(unsigned long targetType, bool isReply);
    void createFooterView();
    const std::shared_ptr<LumoCommentInputView>& activeInputView() const { return isReply_ ? replyView_ : commentView_; }
    void showDraftInBar();
    void scoreSubmitted(const std::shared_ptr<MixTaskContainersJSONModel>& container, long row, unsigned long score,
        const std::optional<std::string>& comment);

    std::shared_ptr<LumoWorkbenchTaskItems> taskItem_;
    foundation::Number parentId_;
    Comments comments_;
    std::shared_ptr<LumoCommentInputView> commentView_;
    std::shared_ptr<LumoCommentInputView> replyView_;
    std::shared_ptr<LumoCommentTextField> commentTextField_;
    std::shared_ptr<LumoCommentTextField> replyTextField_;
    std::shared_ptr<kit::View> footerView_;
    std::shared_ptr<LumoWorkbenchReportDetailsView> headView_;
    std::shared_ptr<LumoSectionHeaderView> sectionHeader_;
    bool isReply_ = false;
    long long index_ = 0;
    std::string cache_;
    double commentViewH_ = 0;
    std::shared_ptr<LumoDetailsJSONModel> cacheJson_;
};
