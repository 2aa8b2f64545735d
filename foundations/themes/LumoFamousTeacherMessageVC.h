#pragma once

// The message board of a famous teacher: users' messages to the teacher with their replies, ten
// to a page, under a count header, with the comment bar at the bottom. It is the comment list
// with its own requests, one section of LumoTeaMsgCell rows, and drafts kept per teacher (a new
// message) and per answered message (a reply).
//
// Its two composers live in the key window so they cover the detail page's header; they leave
// the window when the board goes and when the session ends. Subclasses (the activity page) read
// and fill messageListInfos and may override commentFailureWithError, which shows nothing here
// beyond the network core's own message. Main thread only.
#include "foundations/comment/LumoBaseCommentViewController.h"
#include "foundations/comment/LumoCommentInfo.h"
#include "foundations/themes/LumoTeaMsgCell.h"

#include "api/LumoNetworkRequest.h"
#include "api/LumoTransferKeeper.h"

#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/View.h"

#include <memory>
#include <unordered_map>
#include <vector>

class LumoFamousTeacherMessageVC : public LumoBaseCommentViewController {
    LUMO_OBJECT_WITH_BASE(LumoFamousTeacherMessageVC, "LumoFamousTeacherMessageVC", LumoBaseCommentViewController)
public:
    // The message target type of the comment composers.
    static constexpr unsigned long kMessageTargetType = 9;
    static constexpr double kCountHeaderHeight = 42;
    static constexpr const char* kComposerPlaceholder = "请输入你的评论";

    LumoFamousTeacherMessageVC();
    ~LumoFamousTeacherMessageVC() override;

    // Set by key from a page description.
    foundation::Number teacherId;
    bool isColumnTeacher = false;
    // The rows, in server order: replaced by page 1, appended to by further pages.
    std::vector<std::shared_ptr<LumoCommentInfo>> messageListInfos;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::optional<double> heightForFooter(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForFooter(kit::TableView& table, long section) override;

    void didClickCommentCellReplyButton(kit::Button& button, const std::shared_ptr<LumoCommentInfo>& info) override;
    void commentInputViewDidFinishEditing(LumoCommentInputView& view, const std::string& content,
        const std::optional<std::vector<std::string>>& imageUrls) override;
    void commentInputViewDidCancelEditing(LumoCommentInputView& view, const std::string& content) override;
    // After a failed post: the composer keeps its text, reply mode and draft.
    void commentFailureWithError(const net::Error& error, bool isReply) override;

    // Takes both composers out of the window; the board shows none of them again.
    void removeComposers();

private:
    foundation::Text teacherText() const;
    void fitToViewHeight();
    void placeComposersInKeyWindow();
    void keep(LumoNetworkRequest::Transfer transfer);

    kit::View::ObserverToken heightObserver_ = 0;
    bool composersRemoved_ = false;
    LumoTransferKeeper transfers_;
    struct MessageHeight {
        bool expanded = false;
        double width = 0;
        double height = 0;
    };
    std::unordered_map<const LumoCommentInfo*, MessageHeight> heights_;
};
BOOST_DESCRIBE_STRUCT(LumoFamousTeacherMessageVC, (), (teacherId, isColumnTeacher))
