#pragma once

// The row of a photo field of a form (field type 8) and the photo row of a feedback task: under
// the title band a strip with the add button and the thumbnails of the row's photos, each with
// a delete mark. The row keeps no photos of its own: it shows what its screen hands it
// (addMediaDatas) and reports every tap to its delegate, which picks photos, keeps the list,
// enforces the limit and uploads. A deleted thumbnail fades out and leaves the strip before the
// delegate hears of it.
//
// A row that may no longer change (the form timed out, the field is read-only, the feedback is
// complete) shows its thumbnails without delete marks and without the add button once it has
// been handed its photos; pictures still open. For a display report (workbench report type 14)
// received as reviewer the row adds the score button under the strip. Main thread only.
#include "foundations/form/LumoBaseMixTaskCell.h"

#include "media/photos/LumoMediaScrollView.h"
#include "media/photos/LumoMixTaskShowImageView.h"
#include "media/sharing/LumoMediaObject.h"

#include <memory>
#include <string>
#include <vector>

class LumoTaskMediaTypeCell;

class LumoTaskMediaTypeCellDelegate {
public:
    virtual ~LumoTaskMediaTypeCellDelegate() = default;
    // The add button was tapped.
    virtual void selectAddImageButtonForObject(LumoTaskMediaTypeCell& cell) = 0;
    // A thumbnail's delete mark was tapped; sent once the thumbnail has left the strip.
    virtual void cancelImageForTaskImageView(LumoMixTaskShowImageView& /*imageView*/, LumoTaskMediaTypeCell& /*cell*/)
    {
    }
    // A thumbnail's picture was tapped.
    virtual void selectImageForTaskImageView(LumoMixTaskShowImageView& /*imageView*/) {}
};

class LumoTaskMediaTypeCell : public LumoBaseMixTaskCell {
public:
    // The strip's height (the side of the add button and of every thumbnail).
    static constexpr double kStripHeight = 75;
    // Above and below the strip.
    static constexpr double kStripGap = 20;
    static constexpr double kFadeDuration = 0.3;
    static constexpr double kFadeAlpha = 0.2;
    // The workbench's display report, whose reviewer scores photo fields.
    static constexpr unsigned long kDisplayReportType = 14;
    static constexpr const char* kFeedbackTitle = "照片";

    using LumoBaseMixTaskCell::LumoBaseMixTaskCell;

    // A form's photo field: locked when the form timed out or the field is read-only; the
    // required mark last.
    void initWithTaskContainersType(unsigned long containerType,
        const std::shared_ptr<MixTaskContainersJSONModel>& container, bool isTimeOut);
    // The photo row of a feedback task (a LumoFeedbackTaskJSONModel): "照片", locked once the
    // feedback is complete, no required mark. The record is read by name here, as the task
    // records stand above this folder.
    template <class FeedbackTask>
    void initWithTaskContainersType(unsigned long containerType, const std::shared_ptr<FeedbackTask>& feedbackTask)
    {
        const auto* user = feedbackTask && feedbackTask->result ? feedbackTask->result->taskItemUserVo.get() : nullptr;
        initWithFeedbackCompleted(containerType, user && user->isCompleted());
    }

    // The title band; answers its bottom edge.
    double addTitleLabelForText(const std::string& title);
    // Builds and wires the strip under the band and sizes the row to the strip + 20.
    void setupFeedbackTaskLayoutForTitleHeight(double titleHeight);
    // Shows the items (addresses and images) and then the locked state.
    void addMediaDatas(const std::vector<LumoMediaObject>& items);
    // The score button of a received display report.
    void updateUIConstraint() override;

    const std::shared_ptr<LumoMediaScrollView>& mediaView() const { return mediaView_; }
    bool isCompleted() const { return isCompleted_; }
    bool isScored() const { return isScored_; }
    void setIsScored(bool scored) { isScored_ = scored; }
    std::shared_ptr<LumoTaskMediaTypeCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoTaskMediaTypeCellDelegate>& delegate) { delegate_ = delegate; }

private:
    void initWithFeedbackCompleted(unsigned long containerType, bool isCompleted);
    std::shared_ptr<LumoTaskMediaTypeCell> self();
    // The strip's delete mark: fades the thumbnail, removes it, then tells the delegate.
    void fadeOutThumbnail(LumoMixTaskShowImageView& imageView);

    std::shared_ptr<LumoMediaScrollView> mediaView_;
    std::weak_ptr<LumoTaskMediaTypeCellDelegate> delegate_;
    bool isCompleted_ = false;
    bool isScored_ = false;
};
