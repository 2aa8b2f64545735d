#pragma once

// The activity detail page: the activity's header (LumoActivityDetailHeaderView) over the
// comments users wrote about it (the comment list of target type 6, newest first, ten to a
// page, the message board's rows with names, levels and post titles), with the message
// composer at the bottom. Joining opens the activity's content by its kind with the page's flow
// context: an exam, practice, survey or vote (introduction, or last result once taken part), a
// course (course details; reading it greys the join button) or a web page (the web course
// page, which reports the activity and then shows the lottery entry). A "LINK" activity taken
// part in shows its lottery entry as the page opens.
//
// The openers (activity lists, banners, the launch advert) set headViewInfo, activityCompleteInfo
// and lumoExamBackTypeTag before the page loads. The back item runs showsActivityDetailsCallBack
// before popping. NotificationCourseActivityRefresh greys the join button. Requests end with
// the page; no loading overlay outlives a request. Main thread only.
#include "activity/LumoActivityDetailHeaderView.h"
#include "foundations/activity/LumoActivityCompleteInfo.h"
#include "foundations/activity/LumoActivityManagerItemInfo.h"
#include "foundations/themes/LumoFamousTeacherMessageVC.h"

#include "api/LumoTransferKeeper.h"
#include "ui/controls/LumoBarButtonItem.h"

#include <functional>
#include <map>
#include <memory>

class LumoActivityDetailViewController : public LumoFamousTeacherMessageVC,
                                         public LumoActivityDetailHeaderViewDelegate,
                                         public LumoBarButtonItemDelegate {
    LUMO_OBJECT_WITH_BASE(LumoActivityDetailViewController, "LumoActivityDetailViewController", LumoFamousTeacherMessageVC)
public:
    static constexpr long long kCommentTargetType = 6;
    static constexpr long long kNewestOrder = 1;
    static constexpr const char* kTitle = "活动详情";
    static constexpr const char* kSectionTitle = "活动评论";
    static constexpr const char* kLoadingText = "正在加载中…";
    static constexpr const char* kLotteryObjectType = "HD";
    static constexpr graphics::Color kJoinedColor = LumoActivityDetailHeaderView::kJoinedColor;

    LumoActivityDetailViewController() = default;
    ~LumoActivityDetailViewController() override;
    // initWithActivityId:
    static std::shared_ptr<LumoActivityDetailViewController> initWithActivityId(const foundation::Number& activityId);

    foundation::Number activityId;
    std::shared_ptr<LumoActivityManagerItemInfo> headViewInfo;
    std::shared_ptr<LumoActivityCompleteInfo> activityCompleteInfo;
    unsigned long lumoExamBackTypeTag = 0;
    // The kind index of the content last opened (8 from the launch advert until then).
    unsigned long actType = 0;
    std::function<void()> showsActivityDetailsCallBack;

    const std::shared_ptr<LumoActivityDetailHeaderView>& headerView() const { return headerView_; }
    std::size_t commentCount() const { return messageListInfos.size(); }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;

    void commentInputViewDidFinishEditing(LumoCommentInputView& view, const std::string& content,
        const std::optional<std::vector<std::string>>& imageUrls) override;

    // Opens the activity's content by its kind (see above).
    void ActivityHeaderDidClick(
        kit::Button& button, const std::shared_ptr<LumoActivityManagerItemInfo>& info, long long passed) override;
    bool answersActivityHeaderDidClick() const override { return true; }

    // The back item: the callback, then the page popped.
    void clickBackBarButtonItem(kit::Button& item) override;
    bool answersClickBackBarButtonItem() const override { return true; }

    // NotificationCourseActivityRefresh: the join button turns grey.
    void refreshHeaderView();

private:
    std::shared_ptr<LumoActivityDetailViewController> self();
    foundation::Text activityText() const;
    void createActivityView();
    void greyJoinButton();
    void showLotteryEntry();
    void examWithActivityManagerInfo(const std::shared_ptr<LumoActivityManagerItemInfo>& info, long long passed);
    void openCourse(const std::shared_ptr<LumoActivityManagerItemInfo>& info);
    void openLink(const std::shared_ptr<LumoActivityManagerItemInfo>& info);

    std::shared_ptr<LumoActivityDetailHeaderView> headerView_;
    LumoTransferKeeper transfers_;
    struct RowHeight {
        std::shared_ptr<LumoCommentInfo> info;
        bool expanded = false;
        double width = 0;
        double height = 0;
    };
    std::map<const LumoCommentInfo*, RowHeight> heights_;
};
