#pragma once

// The detail of one circle post with its comments: a topic ("话题详情"), a vote ("投票详情") or,
// with viewType 1, a training class's question ("问答详情") with its answers. Circle posts load
// the topic and its first praise page and show the topic header (the vote form or result, the
// button row and the praise strip); class questions show the class question header of the
// record handed over and load only the answers. The author of a post gets the "editMore" item:
// edit and delete for a topic (no delete once it has comments, or a named author's rewarded
// topic), delete for a vote. Comments come hottest first; "最新" switches to the newest after a
// short overlay, and only the latest load fills the list. A comment carries the composer's
// pictures, anonymity and the attached courses (`courseInfos`, which the course search sets by
// name); class answers carry neither. Main thread only.
#include "circles/posts/LumoCirclesDiscussDetailHeadView.h"

#include "api/LumoTransferKeeper.h"
#include "foundations/circles/LumoCirclesActionSheet.h"
#include "foundations/circles/LumoCirclesTopicInfo.h"
#include "foundations/circles/LumoDiscussSubjectInfo.h"
#include "foundations/comment/LumoBaseCommentViewController.h"
#include "foundations/course/records/LumoCourseInfo.h"
#include "ui/alerts/LumoCirlesDeleteView.h"
#include "ui/controls/LumoBarButtonItem.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/Number.h"
#include "platform/kit/overlays/ProgressHUD.h"

#include <memory>
#include <vector>

class LumoCirclesDiscussDetailViewController : public LumoBaseCommentViewController,
                                               public LumoCirclesDiscussDetailHeadViewDelegate,
                                               public LumoCircelsActionSheetDelegate,
                                               public LumoBarButtonItemDelegate {
    LUMO_OBJECT_WITH_BASE(
        LumoCirclesDiscussDetailViewController, "LumoCirclesDiscussDetailViewController", LumoBaseCommentViewController)
public:
    static constexpr long kClassQuestionViewType = 1;
    static constexpr long kCircleCommentType = 8;
    static constexpr long kVoteCommentType = 10;
    static constexpr long kEditMoreItemType = 29;
    static constexpr long kBlankItemType = 4;
    static constexpr double kPraiseGrowth = 96;
    // Between the header and the empty-list picture.
    static constexpr double kNoContentGap = 40;
    static constexpr kit::Size kDeleteViewSize{280, 180};
    static constexpr const char* kRefreshNotification = "LumoCirclePostSubjectRefresh";
    static constexpr const char* kEditScreenClassName = "LumoCirclesTopicEditViewController";

    LumoCirclesDiscussDetailViewController();
    ~LumoCirclesDiscussDetailViewController() override;
    // The screen of the maker's arguments: {"subjectId", "viewType", "info": topic dictionary,
    // "topicInfo": class question dictionary}, each optional.
    static std::shared_ptr<LumoCirclesDiscussDetailViewController> initWithArguments(const foundation::Json& arguments);

    // Set by the opener before the screen loads (also by key).
    foundation::Number subjectId;
    std::shared_ptr<LumoDiscussSubjectInfo> info;
    std::shared_ptr<LumoCirclesTopicInfo> topicInfo;
    // Courses for the next comment; the course search sets them by key.
    std::vector<std::shared_ptr<LumoCourseInfo>> courseInfos;

    const std::shared_ptr<LumoDiscussSubjectInfo>& headViewInfo() const { return headViewInfo_; }
    const std::shared_ptr<LumoCirclesDiscussDetailHeadView>& headerView() const { return headerView_; }
    const std::shared_ptr<kit::ProgressHUD>& progressHUD() const { return progressHUD_; }
    const std::shared_ptr<LumoCirlesDeleteView>& deleteView() const { return deleteView_; }
    // The right item's type: 0 while none was set.
    long navButtonType() const { return navButtonType_; }
    // The height the last header load measured.
    double measuredHeaderHeight() const { return headerHeight_; }

    void viewDidLoad() override;

    // --- Header --------------------------------------------------------------------------------
    void requstHeadData();
    void deleteSubject();
    void setNavButton(long type);
    void circlesActionSheetType(const std::vector<std::string>& titles, int redIndex);
    // The menu's titles and red index for the loaded post; no titles when there is no menu.
    std::pair<std::vector<std::string>, int> ownTopicMenu() const;
    bool isOwnPost() const;

    void didClickPraiseHeadImageView() override;
    void didClickIconWithDiscussSubjectInfo(const std::shared_ptr<LumoDiscussSubjectInfo>& topic) override;
    void requestRewardWithButton(LumoCouresRewardButton& button, const std::shared_ptr<LumoDiscussSubjectInfo>& topic) override;
    void didClickAttachCourses(kit::Button& button, const std::shared_ptr<LumoDiscussSubjectInfo>& topic) override;
    void didClickGroupNameLabelTapWithSubjectInfo(const std::shared_ptr<LumoDiscussGroupInfo>& group) override;
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
    void actionSheet(LumoCirclesActionSheet& sheet, long index) override;

    // --- Comments ------------------------------------------------------------------------------
    void pullToRefresh() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    void clickSectionHeaderSegmentedViewAtIndex(long long index) override;
    void commentInputViewDidFinishEditing(LumoCommentInputView& view, const std::string& content,
        const std::optional<std::vector<std::string>>& imageUrls) override;
    void commentInputViewDidCancelEditing(LumoCommentInputView& view, const std::string& content) override;
    void didClickCommentCellReplyButton(kit::Button& button, const std::shared_ptr<LumoCommentInfo>& comment) override;
    void didClickCommentCellPraiseButton(LumoPraiseButton& button, const std::shared_ptr<LumoCommentInfo>& comment) override;
    void searchCourseCommentInputView(LumoCommentInputView& view) override;
    void collectionCourseCommentInputView(LumoCommentInputView& view) override;
    // The attachments of the next comment: {courseId, title, smallIcon} per course.
    foundation::Json attachCourseList() const;

private:
    std::shared_ptr<LumoCirclesDiscussDetailViewController> self();
    void installHeader(const std::shared_ptr<LumoDiscussSubjectInfo>& topic);
    void setHeaderHeight(double height);
    void placeNoContentImage();
    void decideRightButton();
    void removeProgressHUD();
    void showCourses(const foundation::Json& courses, LumoCommentInputView* view);

    std::shared_ptr<LumoDiscussSubjectInfo> headViewInfo_;
    std::shared_ptr<LumoCirclesDiscussDetailHeadView> headerView_;
    std::shared_ptr<kit::ProgressHUD> progressHUD_;
    std::shared_ptr<LumoCirlesDeleteView> deleteView_;
    long navButtonType_ = 0;
    double headerHeight_ = 0;
    bool deleted_ = false;
    // The fresh page load in flight; a newer one cancels it.
    LumoNetworkRequest::Transfer freshPage_;
    std::mutex freshPageMutex_;
    LumoTransferKeeper transfers_;
    std::vector<foundation::NotificationCenter::Token> observers_;
};
BOOST_DESCRIBE_STRUCT(LumoCirclesDiscussDetailViewController, (), (subjectId, info, topicInfo, courseInfos))
