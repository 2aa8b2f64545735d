#pragma once

// One material: the header (title, author, descriptions, audio bar, picture, buttons) over the
// material's comments (target type 8, newest first) with the composer, which offers no pictures
// since the comment request carries none. The picture opens the content in the viewer of its
// type; URL and HTML5 addresses open only when they are http or https. A material that failed
// or is still being processed shows why and returns to the materials tab.
//
// Read marks: an unread material is marked read once, 15 seconds after its content was first
// shown (plain text at load, a viewer, the audio ready to play), counted on a timer of the
// default run-loop mode, so the count pauses while a list is dragged; popping the screen stops
// the count, a viewer pushed over it does not. A video is marked once per playback past half its
// duration. Marks are sent once and their answers ignored. Main thread only.
#include "foundations/library/UIViewControllerCommon.h"
#include "library/LumoGrassRootsInfoDetailsHeaderView.h"

#include "foundations/details/LumoCourseBaseDetailsViewController.h"
#include "ui/controls/LumoBarButtonItem.h"

#include "api/LumoTransferKeeper.h"

#include "platform/devices/media/MoviePlayerController.h"
#include "platform/foundation/loop/Timer.h"

#include <cstdint>
#include <memory>

class LumoGrassRootsInformationDetailsViewController : public LumoCourseBaseDetailsViewController,
                                                       public UIViewControllerCommon,
                                                       public LumoGrassRootsInfoDetailsHeaderViewDelegate,
                                                       public LumoBarButtonItemDelegate {
    LUMO_OBJECT_WITH_BASE(LumoGrassRootsInformationDetailsViewController,
        "LumoGrassRootsInformationDetailsViewController", LumoCourseBaseDetailsViewController)
public:
    static constexpr long long kCommentTargetType = 8;
    static constexpr long long kReadSeconds = 15;
    static constexpr unsigned long kBackItemType = 37;
    static constexpr const char* kTitle = "资料详情";
    static constexpr const char* kSectionTitle = "资料评论";
    static constexpr const char* kModuleClassName = "LumoGrassRootsModuleViewController";
    static constexpr const char* kAudioStopNotification = "NotificationCourseDetailsAudioStopPlaying";
    static constexpr const char* kUploadFailed = "资料上传失败";
    static constexpr const char* kLoadFailed = "加载资料失败";
    static constexpr const char* kConverting = "资料转换处理中";
    static constexpr const char* kWaiting = "资料等待处理中";
    static constexpr const char* kOwnReward = "亲！不能打赏自己哟";

    LumoGrassRootsInformationDetailsViewController();
    ~LumoGrassRootsInformationDetailsViewController() override;
    static std::shared_ptr<LumoGrassRootsInformationDetailsViewController> initLibraryId(const foundation::Number& libraryId);
    // The maker's arguments: {"libraryId", "isCreateNewInfo", "isShowMySpaceEditButton"}.
    static std::shared_ptr<LumoGrassRootsInformationDetailsViewController> initWithArguments(const foundation::Json& arguments);

    bool isCreateNewInfo = false;
    const std::shared_ptr<LumoGrassRootsInfoDetailsHeaderView>& detailsHeaderView() const { return detailsHeaderView_; }
    std::int64_t readedTime() const { return readedTime_; }
    bool isCounting() const { return timeRecoder_ != nullptr; }
    bool isplayBackTimeMonitor() const { return isplayBackTimeMonitor_; }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void commentInputViewDidFinishEditing(LumoCommentInputView& view, const std::string& content,
        const std::optional<std::vector<std::string>>& imageUrls) override;

    void requestDetailsInfo();
    void parseDetailsInfoWithJosn(const foundation::Json& json);
    void createTableViewHeaderView();
    void pushInfoListViewController();
    void startTimeRecoder();
    void stopTimeRecoder();
    void readedTimeRecoder();
    // Watches a video's playback for the half-way mark.
    void watchPlayback(const std::shared_ptr<devices::MoviePlayerController>& player);
    void movieFinishedCallback();

    void didClickToRewardWithButton(
        LumoCouresRewardButton& button, const std::shared_ptr<LumoCourseDetailsInfo>& courseDetailsInfo) override;
    void didClickMiddleImageWithCourseDetailsResType(unsigned long long type) override;
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;

    // Whether an address may open in the web viewer: http or https only.
    static bool isWebAddress(const std::string& address);

private:
    std::shared_ptr<LumoGrassRootsInformationDetailsViewController> self();
    void sendReadMark();

    std::shared_ptr<LumoGrassRootsInfoDetailsHeaderView> detailsHeaderView_;
    std::shared_ptr<foundation::Timer> timeRecoder_;
    std::int64_t readedTime_ = 0;
    bool countFinished_ = false;
    bool isplayBackTimeMonitor_ = false;
    std::shared_ptr<devices::MoviePlayerController> watchedPlayer_;
    foundation::NotificationCenter::Token finishedToken_ = 0;
    LumoTransferKeeper transfers_;
};
