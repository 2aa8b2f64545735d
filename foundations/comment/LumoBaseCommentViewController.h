#pragma once

// The comment table of a commentable item: sections of winning comments, comments (with a
// hottest/newest switch in their header on courses, circle topics and votes) and related items,
// the comment rows, replies, praise and the drafts of the two composers. Feature screens derive
// from it and supply the item: its page request (queryDataSourceIsLoadMore, usually through
// queryCommentPage), its publishing (commentInputViewDidFinishEditing, usually through
// publishComment), its header and its own sections. Every hook stays overridable. Main thread.
#include "foundations/comment/LumoBaseCommentInputViewController.h"
#include "foundations/comment/LumoBaseCommentSectionInfo.h"
#include "foundations/comment/LumoCommentCell.h"
#include "foundations/comment/LumoCommentInfo.h"
#include "foundations/course/lists/LumoRelateCourseCell.h"
#include "ui/lists/LumoSectionHeaderView.h"

#include "api/LumoNetworkRequest.h"
#include "api/LumoTransferKeeper.h"

#include "platform/foundation/values/Value.h"
#include "platform/graphics/AttributedString.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class LumoBaseCommentViewController : public LumoBaseCommentInputViewController,
                                      public LumoCommentCellDelegate,
                                      public LumoSectionHeaderViewDelegate,
                                      public LumoRelateCourseCellDelegate {
    LUMO_OBJECT_WITH_BASE(
        LumoBaseCommentViewController, "LumoBaseCommentViewController", LumoBaseCommentInputViewController)
public:
    using Rows = LumoBaseCommentSectionInfo::Rows;

    static constexpr long kPageSize = 10;
    static constexpr double kRefreshDelay = 0.618;
    static constexpr graphics::Color kBackgroundColor = graphics::Color::rgb(250, 250, 250);
    static constexpr graphics::Color kDraftHeadColor = graphics::Color::rgb(255, 0, 0);
    static constexpr const char* kDraftHead = "[草稿]";
    static constexpr const char* kWinningImageName = "winning_medal";

    explicit LumoBaseCommentViewController(unsigned long commentTargetType = 0);

    // --- State ----------------------------------------------------------------------------
    const std::shared_ptr<LumoSectionHeaderView>& commentSectionHeaderView() const { return commentSectionHeaderView_; }
    // The loaded comments in server order; the comment section shows this very list.
    const std::shared_ptr<Rows>& commentInfos() const { return commentInfos_; }
    std::shared_ptr<LumoCommentInfo> commentInfoAt(std::size_t index) const;
    // Winning comments and related items; filled by subclasses.
    Rows& winCommentInfos() { return winCommentInfos_; }
    Rows& relateCourseInfos() { return relateCourseInfos_; }
    const std::vector<std::shared_ptr<LumoBaseCommentSectionInfo>>& sectionInfos() const { return sectionInfos_; }
    long commentNumber() const { return commentNumber_; }
    bool isNeedShowCommentNumber() const { return isNeedShowCommentNumber_; }
    // YES leaves the count out of the comment section's title.
    void setIsNeedShowCommentNumber(bool leaveOut) { isNeedShowCommentNumber_ = leaveOut; }
    const std::string& sectionTitle() const { return sectionTitle_; }
    void setSectionTitle(std::string title)
    {
        sectionTitle_ = std::move(title);
        titleNamesOrder_ = false;
    }
    // The comment draft shown in the bottom bar.
    const std::string& cache() const { return cache_; }
    // 1 newest, 2 hottest: the `commentType` of the page request.
    static constexpr unsigned long kOrderNewest = 1;
    static constexpr unsigned long kOrderHottest = 2;
    unsigned long commentOrderType() const { return commentOrderType_; }
    void setCommentOrderType(unsigned long order) { commentOrderType_ = order; }

    void viewDidLoad() override;

    // --- Loading ----------------------------------------------------------------------------
    // Maps a comment page into the comment section (count, title, rows, load-more).
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    // Puts a section into the table: an existing section of its type takes its rows and segment
    // titles; a new one goes first (atTop) or last.
    virtual void resetSectionInfo(const std::shared_ptr<LumoBaseCommentSectionInfo>& sectionInfo, bool isAtTop);
    // The usual page request: the item's comments in the current order, 10 a page.
    void queryCommentPage(bool isLoadMore, const foundation::Value& targetId);

    // --- Posting ----------------------------------------------------------------------------
    // The usual publishing of the composer's text on the item (a reply to the composer's
    // replyCommentId), ending in commentSuccessWithJson or commentFailureWithError and, on
    // success, deleting the draft row of the composer.
    void publishComment(LumoCommentInputView& view, const foundation::Value& targetId, const std::string& content);
    // After a successful post: the newest order, then the input screen's success.
    using LumoBaseCommentInputViewController::commentSuccessWithJson;
    virtual void commentSuccessWithJson(const foundation::Json& json, bool isReply);

    // --- Drafts -----------------------------------------------------------------------------
    // Restores today's draft of the composer in use (item id, and the comment id of a reply),
    // or deletes an older one.
    virtual void checkTimestampWithTipicId(const foundation::Text& topicId, const foundation::Text& replyIndex);
    // The head in red followed by the content in black.
    static graphics::AttributedString textFieldAttributedHeadString(std::string_view head, std::string_view content);
    // Deletes the draft row of the key when there is one.
    static void checkOnDeleteRowWithTableName(
        const std::string& tableName, const foundation::Text& posts, const foundation::Text& replyIndex);

    // --- Hooks ------------------------------------------------------------------------------
    // Prepares the reply composer for the comment; subclasses then set its draft keys.
    void didClickCommentCellReplyButton(kit::Button& button, const std::shared_ptr<LumoCommentInfo>& info) override;
    void didClickCommentCellExpandButton(kit::Button& button) override;
    // Sends the praise of the comment and reports the answer to the button.
    void didClickCommentCellPraiseButton(LumoPraiseButton& button, const std::shared_ptr<LumoCommentInfo>& info) override;
    // Opens the author's profile when the comment is not anonymous.
    void didClickCommentCellHeadImageWithCommentInfo(
        const std::shared_ptr<LumoCommentInfo>& info, const std::shared_ptr<LumoBaseCommentSectionInfo>& section) override;
    void didClickCommentCellCoursesButton(kit::Button& button, const std::shared_ptr<LumoCommentInfo>& info) override;
    // The order switch: 0 hottest, 1 newest; page 1 again after a short overlay.
    void clickSectionHeaderSegmentedViewAtIndex(long long index) override;
    // A section header's tap; the base does nothing.
    virtual void clickSectionHeaderViewWithType(unsigned long sectionType);
    // Keeps a cancelled comment as the bar's draft.
    void commentInputViewDidCancelEditing(LumoCommentInputView& view, const std::string& content) override;

    // --- Table ------------------------------------------------------------------------------
    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::optional<double> heightForFooter(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForFooter(kit::TableView& table, long section) override;

protected:
    // The rows of a section as the table shows them.
    const Rows* rowsOfSection(const LumoBaseCommentSectionInfo& section) const;
    // A comment row for the table, with this screen as its delegate.
    virtual std::shared_ptr<LumoCommentCell> commentCellFor(
        const std::shared_ptr<LumoCommentInfo>& info, const std::shared_ptr<LumoBaseCommentSectionInfo>& section);
    std::shared_ptr<LumoBaseCommentViewController> selfAsComment();

private:
    const std::shared_ptr<LumoBaseCommentSectionInfo>* sectionAt(long section) const;
    double commentRowHeight(
        const std::shared_ptr<LumoCommentInfo>& info, const std::shared_ptr<LumoBaseCommentSectionInfo>& section);

    std::shared_ptr<LumoSectionHeaderView> commentSectionHeaderView_;
    Rows relateCourseInfos_;
    std::shared_ptr<Rows> commentInfos_ = std::make_shared<Rows>();
    Rows winCommentInfos_;
    std::vector<std::shared_ptr<LumoBaseCommentSectionInfo>> sectionInfos_;
    long commentNumber_ = 0;
    bool isNeedShowCommentNumber_ = false;
    std::string sectionTitle_;
    // The title was left to the screen: it then names the order the comments are in.
    bool titleNamesOrder_ = false;
    std::string cache_;
    unsigned long commentOrderType_ = 1;
    // Row heights by comment, with what they depend on.
    struct RowHeight {
        bool expanded = false;
        double width = 0;
        double height = 0;
    };
    std::unordered_map<const LumoCommentInfo*, RowHeight> rowHeights_;
    // Requests of this screen, cancelled when it goes.
    void keep(LumoNetworkRequest::Transfer transfer);
    LumoTransferKeeper transfers_;
};
