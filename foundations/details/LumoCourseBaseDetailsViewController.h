#pragma once

// The comment list of one course or material, the common base of the course details screen and
// of the materials details screen: it loads the item's comments page by page (always as course
// comments; the materials screen overrides the query), publishes comments and replies on it,
// restores and clears the composers' drafts, and switches between hottest and newest. Praising a
// comment is the comment base's (object type 2, the comment's id). Subclasses build the header
// above the comments. Main thread only.
#include "foundations/comment/LumoBaseCommentViewController.h"
#include "foundations/course/records/LumoCourseDetailsInfo.h"
#include "foundations/details/LumoCourseFavoriteButton.h"

#include "api/LumoNetworkRequest.h"

#include "platform/foundation/values/Number.h"
#include "platform/kit/overlays/ProgressHUD.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class LumoCourseBaseDetailsViewController : public LumoBaseCommentViewController {
    LUMO_OBJECT_WITH_BASE(
        LumoCourseBaseDetailsViewController, "LumoCourseBaseDetailsViewController", LumoBaseCommentViewController)
public:
    // The object type of every comment page this screen asks for.
    static constexpr long long kCourseCommentType = 1;
    static constexpr const char* kRefreshingText = "正在刷新";
    // Footer layout of redefineFooterView.
    static constexpr double kFooterRightMargin = 16;
    static constexpr double kFooterButtonGap = 14;
    static constexpr double kFooterFieldHeight = 35;

    // initWithCommentTargetType: 1 for courses.
    explicit LumoCourseBaseDetailsViewController(unsigned long commentTargetType = 1);
    ~LumoCourseBaseDetailsViewController() override;

    // The course or material: also the comment target and the draft key.
    const foundation::Number& courseId() const { return courseId_; }
    void setCourseId(foundation::Number courseId) { courseId_ = std::move(courseId); }
    // The overlay of the order switch, removed when the next page answers.
    const std::shared_ptr<kit::ProgressHUD>& progressHUD() const { return progressHUD_; }
    void setProgressHUD(std::shared_ptr<kit::ProgressHUD> hud) { progressHUD_ = std::move(hud); }
    // The footer's favourite toggle; only after redefineFooterView.
    const std::shared_ptr<LumoCourseFavoriteButton>& favoriteButton() const { return favoriteButton_; }
    void setFavoriteButton(std::shared_ptr<LumoCourseFavoriteButton> button) { favoriteButton_ = std::move(button); }
    const std::shared_ptr<LumoCourseDetailsInfo>& courseDetailsInfo() const { return courseDetailsInfo_; }
    void setCourseDetailsInfo(std::shared_ptr<LumoCourseDetailsInfo> info) { courseDetailsInfo_ = std::move(info); }

    // The base loading, then the composer's topic and today's comment draft.
    void viewDidLoad() override;

    // Page 1 or the next page of the item's comments in the current order, 10 a page.
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    // Publishes the text on the item (a reply to the composer's comment); pictures are not sent.
    void commentInputViewDidFinishEditing(LumoCommentInputView& view, const std::string& content,
        const std::optional<std::vector<std::string>>& imageUrls) override;
    // Opens the reply composer with the comment's draft keys and today's reply draft.
    void didClickCommentCellReplyButton(kit::Button& button, const std::shared_ptr<LumoCommentInfo>& info) override;
    // Keeps a cancelled comment as the footer's draft; blank text changes nothing but the bar.
    void commentInputViewDidCancelEditing(LumoCommentInputView& view, const std::string& content) override;
    // 0 hottest, else newest; page 1 again 0.618 s after the "正在刷新" overlay shows.
    void clickSectionHeaderSegmentedViewAtIndex(long long index) override;

    // A favourite toggle at the right of the comment footer, the field narrowed to the rest.
    void redefineFooterView();

protected:
    std::shared_ptr<LumoCourseBaseDetailsViewController> selfAsCourseDetails();

private:
    // Takes the overlay away, on the main thread.
    void removeProgressHUD();
    void keepTransfer(LumoNetworkRequest::Transfer transfer);

    foundation::Number courseId_;
    std::shared_ptr<kit::ProgressHUD> progressHUD_;
    std::shared_ptr<LumoCourseFavoriteButton> favoriteButton_;
    std::shared_ptr<LumoCourseDetailsInfo> courseDetailsInfo_;
    // Page requests of this screen (the first may start off the main thread), cancelled when it goes.
    std::mutex pageTransfersMutex_;
    std::vector<LumoNetworkRequest::Transfer> pageTransfers_;
};
