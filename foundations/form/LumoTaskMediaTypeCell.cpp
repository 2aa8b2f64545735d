/*
 * Builds a photo row from a title band and a media strip, and turns the strip's callbacks into
 * delegate calls. Both inits fix the locked and scored flags first, then add the title, whose
 * bottom edge positions the strip. Photos arrive later through addMediaDatas, and
 * updateUIConstraint adds the score button for one report type. The callbacks hold the cell weakly
 * and tell no delegate once the cell is gone.
 */
#include "foundations/form/LumoTaskMediaTypeCell.h"

#include "foundations/form/ElementsItemsRecordVo.h"
#include "foundations/form/MixTaskContainersJSONModel.h"

#include "ui/views/UIViewFrame.h"

#include "app/helpers/LumoLocalizedString.h"

void LumoTaskMediaTypeCell::initWithTaskContainersType(
    unsigned long containerType, const std::shared_ptr<MixTaskContainersJSONModel>& container, bool isTimeOut)
{
    LumoBaseMixTaskCell::initWithTaskContainersType(containerType, container);
    setContainerType(containerType);
    const auto& field = container ? container->field : nullptr;
    // Timeout and read-only are folded into one flag here, so addMediaDatas needs to pass on only
    // isCompleted_.
    isCompleted_ = isTimeOut || isReadOnly();
    isScored_ = field && field->formElementsItemsRecordVo && field->formElementsItemsRecordVo->isScored();
    setupFeedbackTaskLayoutForTitleHeight(addTitleLabelForText(field ? field->label.str() : std::string()));
    required(field && field->getRequired());
}

void LumoTaskMediaTypeCell::initWithFeedbackCompleted(unsigned long containerType, bool isCompleted)
{
    LumoBaseMixTaskCell::initWithTaskContainersType(containerType, std::shared_ptr<LumoFeedbackTaskJSONModel>());
    setContainerType(containerType);
    isCompleted_ = isCompleted;
    isScored_ = false;
    setupFeedbackTaskLayoutForTitleHeight(addTitleLabelForText(LumoLocalizedString::localized(kFeedbackTitle)));
}

std::shared_ptr<LumoTaskMediaTypeCell> LumoTaskMediaTypeCell::self()
{
    return std::static_pointer_cast<LumoTaskMediaTypeCell>(shared_from_this());
}

double LumoTaskMediaTypeCell::addTitleLabelForText(const std::string& title)
{
    return addTitleLabelWithText(title).bottom;
}

void LumoTaskMediaTypeCell::setupFeedbackTaskLayoutForTitleHeight(double titleHeight)
{
    mediaView_ = LumoMediaScrollView::initWithFrame(
        {0, titleHeight + kStripGap, screenWidth(), kStripHeight});
    // The cell owns the strip and the strip keeps these callbacks, so a shared pointer captured in
    // them would form a cycle and keep the cell alive.
    std::weak_ptr<LumoTaskMediaTypeCell> weak = self();
    mediaView_->setAddImage([weak](kit::Control&) {
        auto cell = weak.lock();
        if (!cell)
            return;
        if (auto delegate = cell->delegate())
            delegate->selectAddImageButtonForObject(*cell);
    });
    mediaView_->setDidSelectCancel(
        [weak](LumoMixTaskShowImageView& imageView, const std::vector<std::shared_ptr<kit::View>>& subviews,
            LumoMediaScrollView&) {
            auto cell = weak.lock();
            if (!cell)
                return;
            // Only a thumbnail found among the views handed in is faded; for another one nothing
            // happens and the delegate isn't told.
            for (const auto& subview : subviews)
                if (subview.get() == &imageView)
                    cell->fadeOutThumbnail(imageView);
        });
    mediaView_->setDidSelectContent([weak](LumoMixTaskShowImageView& imageView, LumoMediaScrollView&) {
        auto cell = weak.lock();
        if (!cell)
            return;
        if (auto delegate = cell->delegate())
            delegate->selectImageForTaskImageView(imageView);
    });
    contentView()->addSubview(mediaView_);
    // A title bottom of 37 puts the strip at 57, its bottom at 132 and the cell's height at 152.
    UIViewFrame::setSize(*this, {UIViewFrame::width(*this), UIViewFrame::bottom(*mediaView_) + kStripGap});
}

void LumoTaskMediaTypeCell::fadeOutThumbnail(LumoMixTaskShowImageView& imageView)
{
    // The thumbnail is kept alive until it has left the strip and the delegate has heard of it.
    auto thumbnail = std::static_pointer_cast<LumoMixTaskShowImageView>(imageView.shared_from_this());
    std::weak_ptr<LumoTaskMediaTypeCell> weak = self();
    kit::View::animate(
        kFadeDuration, [thumbnail] { thumbnail->setAlpha(kFadeAlpha); },
        [weak, thumbnail](bool) {
            // The removal comes before the cell check, so the thumbnail leaves the strip even when
            // the cell has gone during the fade.
            thumbnail->removeFromSuperview();
            auto cell = weak.lock();
            if (!cell)
                return;
            if (auto delegate = cell->delegate())
                delegate->cancelImageForTaskImageView(*thumbnail, *cell);
        });
}

void LumoTaskMediaTypeCell::addMediaDatas(const std::vector<LumoMediaObject>& items)
{
    if (!mediaView_)
        return;
    mediaView_->addSubviewForObjects(items);
    // Comes after the items, so that the locked state is applied with the new thumbnails in place.
    mediaView_->completed(isCompleted_);
}

void LumoTaskMediaTypeCell::updateUIConstraint()
{
    if (taskType() != kDisplayReportType)
        return;
    // Below a strip that ends at 132 the button stands at 152; a cell without a photo strip gets
    // it at 20.
    const double buttonY
        = containerType() == kTypePhotos && mediaView_ ? UIViewFrame::bottom(*mediaView_) + kStripGap : kStripGap;
    std::weak_ptr<LumoTaskMediaTypeCell> weak = self();
    addScoreButtonForButtonY(buttonY, isScored_, [weak](kit::Button&) {
        if (auto cell = weak.lock())
            cell->didSelectedScoreButton();
    });
}
