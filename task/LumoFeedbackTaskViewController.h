#pragma once

// A feedback task item ("反馈任务详情"): the user reports how far an assignment is done (0 to 100
// percent), writes a summary and adds up to ten photos from the camera, then submits. The item
// comes with the user's earlier feedback from task/getTaskItemById; new photos are uploaded all
// at once when the user submits, and the feedback goes to task/postTaskItem with the stored and
// new photo addresses in `imageUrlSet`, each led by a comma. After "提交成功" the opener hears of
// it through submitSuccess and the screen goes back. An item that is complete (100 percent) or
// whose task is done (state 2 or 3) shows without the submit bar.
//
// Nothing is saved before the submission: the percentage, the text and the photos live in the
// screen. A refused or failed submission leaves them as they are for another try, which sends
// the record's stored photos again and uploads every new photo again. An upload round that
// failed is dropped whole: its late answers are ignored. An item without earlier feedback gets
// an empty feedback record to fill. Requests end with the screen. Main thread only, but for the
// first query, which the list base may start on its own queue.
#include "foundations/form/LumoBaseMixTaskViewController.h"
#include "foundations/form/LumoFeedbackTaskDescriptionCell.h"
#include "foundations/form/LumoTaskConclusionCell.h"
#include "task/LumoFeedbackTaskJSONModel.h"

#include "platform/foundation/values/Value.h"
#include "platform/kit/overlays/ImagePickerController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LumoFeedbackTaskViewController : public LumoBaseMixTaskViewController,
                                       public LumoFeedbackTaskDescriptionCellDelegate,
                                       public LumoTaskConclusionCellDelegate {
    LUMO_OBJECT_WITH_BASE(
        LumoFeedbackTaskViewController, "LumoFeedbackTaskViewController", LumoBaseMixTaskViewController)
public:
    static constexpr const char* kTitle = "反馈任务详情";
    static constexpr const char* kTooManyPhotosText = "最多只能选择十张照片";
    static constexpr const char* kUploadFailedText = "对不起，您当前网络状态不好，请稍后再试";
    static constexpr const char* kSubmittedText = "提交成功";
    static constexpr const char* kSubmitFailedText = "提交失败，请稍后再试";
    // The object type of a feedback task item.
    static constexpr long long kObjectType = 12;
    // The rows the user works in.
    static constexpr kit::IndexPath kProgressRow{1, 0};
    static constexpr kit::IndexPath kPhotoRow{1, 1};
    static constexpr kit::IndexPath kTextRow{1, 2};
    // The row kinds of the cells.
    static constexpr long kOverviewKind = 0;
    static constexpr long kDescriptionKind = 0;
    static constexpr long kFeedbackKind = 2;

    // The task id may be absent (nothing): 0 is sent then.
    LumoFeedbackTaskViewController(foundation::Value itemById, foundation::Value taskId);
    static std::shared_ptr<LumoFeedbackTaskViewController> initWithItemById(
        foundation::Value itemById, foundation::Value taskId);

    const foundation::Value& itemById() const { return itemById_; }
    const foundation::Value& taskId() const { return taskId_; }
    // The loaded item with the user's feedback, edited in place; null before the answer.
    const std::shared_ptr<LumoFeedbackTaskJSONModel>& feedbackTaskModel() const { return feedbackTaskModel_; }
    // The percentage that will be submitted.
    long long completions() const { return completions_; }
    void setCompletions(long long completions) { completions_ = completions; }
    // The new photos of the submission under way.
    const std::vector<graphics::Image>& uploadCaches() const { return uploadCaches_; }
    // The last submission was refused or failed.
    bool isUploadCompletion() const { return isUploadCompletion_; }
    // The photo row's photos in display order: stored addresses and new images (the screen's
    // one list in imageCaches).
    const LumoTaskImages& photos() const;
    // The feedback cannot change: complete, or its task is done.
    bool isReadOnly() const { return isReadOnly_; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    // The submit bar: uploads the new photos, then sends the feedback.
    void didSelectSubmitButton() override;
    // The photo row: at most ten photos, from the camera.
    void selectAddImageButtonForObject(LumoTaskMediaTypeCell& cell) override;
    void cancelImageForTaskImageView(LumoMixTaskShowImageView& imageView, LumoTaskMediaTypeCell& cell) override;
    // The slider.
    void didSliderChangeForPercentage(long percentage) override;
    // The summary.
    void shouldBeginEditingTextViewForObject(LumoTaskConclusionCell& cell) override;
    void didEndEditingTextView(const std::string& text, LumoTaskConclusionCell& cell) override;
    // Keeps the row being typed in above the keyboard.
    void keyboardWillShow(const foundation::Notification& notification) override;

    // The `imageUrlSet` form of addresses: each led by a comma (",a,b"); "" for none.
    static std::string checkOnUrls(const std::vector<std::string>& urls);
    // The stored photo's address in an upload answer: its `result` when that is a non-empty text.
    static std::optional<std::string> uploadedAddress(const foundation::Json& answer);
    // Sends the feedback with the photos' addresses.
    void submitFeedbackTaskWithUrls(const std::vector<std::string>& urls);

private:
    std::shared_ptr<LumoFeedbackTaskViewController> self();
    LumoTaskImages& photoList();
    FeedbackTaskItemUserVoJSONModel* feedback() const;
    // The camera's picture joins the photos.
    void didFinishPicking(kit::ImagePickerController& picker, const kit::ImagePickerMediaInfo& info);
    std::shared_ptr<kit::TableViewCell> makeCell(const kit::IndexPath& indexPath);
    // One answer of the upload round `round`.
    void uploadAnswered(std::uint64_t round, const foundation::Json& answer);
    // Drops the running round: its requests stop and its answers are ignored.
    void abandonUploadRound();
    void uploadFailed(std::uint64_t round);

    foundation::Value itemById_;
    foundation::Value taskId_;
    std::shared_ptr<LumoFeedbackTaskJSONModel> feedbackTaskModel_;
    long long completions_ = 0;
    std::vector<graphics::Image> uploadCaches_;
    bool isUploadCompletion_ = false;
    bool isReadOnly_ = false;

    // The upload round under way: its number (0 for none), the addresses so far (stored ones
    // first), the answers counted and its requests.
    std::uint64_t uploadRound_ = 0;
    std::uint64_t lastRound_ = 0;
    std::vector<std::string> roundUrls_;
    std::size_t roundAnswers_ = 0;
    std::vector<Transfer> roundTransfers_;
};
